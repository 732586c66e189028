#pragma once
// How fast the window draws: at once, to watch (a default rest-source picture,
// t from 0 to about 12.7, in about 3 seconds) or slowly (about 12 seconds).
// Every engine with a time follows the same rate, so pictures can be compared
// by eye. The pace never changes what is drawn.
#include "core/Context.h"

namespace tolvane {

struct Pace {
    enum : int16_t { AtOnce = 0, Watch = 1, Slowly = 2 };
};

// Engine time per second of wall time; 0 for as fast as possible.
double paceRate(int16_t pace);

void DrawAtOnce_Click(Context& ctx);
void DrawToWatch_Click(Context& ctx);
void DrawSlowly_Click(Context& ctx);

// Sets the pace and remembers it for the next start.
void choosePace(Context& ctx, int16_t pace);

} // namespace tolvane

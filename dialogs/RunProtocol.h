#pragma once
// The run protocol around every picture command: its opening steps, and the
// parameter step (FormIn2, then the summary at the top of the surface).
#include "core/Context.h"

namespace tolvane {

// Which option radius and time step a command copies into rmax and dt.
// A command that leaves one as it is names none.
struct ProtocolOptions {
    double State::*radius = nullptr;   // &State::rmax1, rmax2 or rmax3
    double State::*timeStep = nullptr; // one of the time-step options
};

// rmax and dt from the options, then the title (Captions); a command without
// a title only clears the surface. The command's simKind is set by the
// command table before the command runs. False, with the user told and
// `engine` reported as refused, when the options file left the radius or
// time step unset: the command then ends.
bool protocolStart(Context& ctx, ProtocolOptions opts, const QString& engine,
                   const QString& title, double col, double row);

// IM 1: source at rest, 2: moving source. nonrel != 0: gamma is 1.
void Input_P(Context& ctx, int16_t IM, int16_t nonrel);

// The propagation fronts' parameter step: FormIn1 for the command's
// inputMode and commentText, then the summary. nonrel != 0: gamma is 1.
void ParaInput(Context& ctx, const int16_t& nonrel);

} // namespace tolvane

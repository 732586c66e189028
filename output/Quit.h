#pragma once
// Quit: ends the application at once; a run in progress stops first.
#include "core/Context.h"

namespace tolvane {

void M_quit_Click(Context& ctx);

} // namespace tolvane

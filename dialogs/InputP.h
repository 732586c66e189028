#pragma once
// The parameter step of the run protocol: FormIn2, then the summary.
#include "engines/Context.h"

namespace tolvane {

// IM 1: source at rest, 2: moving source. nonrel != 0: gamma is 1.
void Input_P(Context& ctx, int16_t IM, int16_t nonrel);

// The Lorentz factor for v/c, when it has one (|vc| < 1).
bool lorentzFactor(double vc, double& gamma);

} // namespace tolvane

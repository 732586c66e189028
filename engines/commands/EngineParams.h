#pragma once
// Each engine's parameters as the commands take them from the shared State,
// and the values a run leaves that go back into it.
#include "core/State.h"
#include "engines/Coulomb.h"
#include "engines/LinePulse.h"
#include "engines/PropagationFront.h"
#include "engines/Trajectory.h"

namespace tolvane {

TrajectoryParams trajectoryParams(const State& st, int16_t mode);
CoulombParams coulombParams(const State& st);
FrontParams frontParams(const State& st);
FrontTrace frontTrace(const WindowValues& w);
void keepFrontTrace(const FrontTrace& trace, WindowValues& w);
SpiralParams spiralParams(const State& st);
LinePulseParams linePulseParams(const State& st);

} // namespace tolvane

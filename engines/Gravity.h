#pragma once
// Nodal flux under gravitation: the flux of a node pointing in direction theta
// covers r = c (exp(a s t) - 1) / (a s), s = sin theta, a = accel (c t when
// |a s| < 1e-6): upward flux speeds up, downward flux approaches c / (a |s|).
// The run ends when the last node is rmax or more from the centre line.
#include "engines/Trajectory.h"

namespace tolvane {

// The trajectory parameters with accel, the acceleration constant.
EngineOutcome GrTrj(const TrajectoryParams& p, TrajectoryMotion& motion, Canvas& s, EngineRun& run);

} // namespace tolvane

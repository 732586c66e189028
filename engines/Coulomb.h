#pragma once
// Coulomb distribution of the nodal flux: knode nodes at equal angles on a
// circle of radius r = clight*t turning at theta = omega2*t, whose plane turns
// about the y axis by phix = rxz*theta and then about the x axis by
// phiy = ryz*theta; the x coordinate is Lorentz-transformed:
//   xq = r cos phi, yq = r sin phi, a = xq cos phix, b = xq sin phix,
//   X = x0 + gamma*(a - v t), Y = y0 + yq cos phiy - b sin phiy,
//   Z = yq sin phiy + b cos phiy.
// A point is drawn at (X, -Y) when Z >= 0 (Z+ mode) or X <= 0 (X- mode); the
// run ends at the first step whose last node has Y >= rmax. The axis modes
// are Z+ (the start-up mode) and X-.
#include "core/EngineRun.h"

namespace tolvane {

// Prints the source's labels, then draws; x0 and y0 become 0, gamma that of
// v/c, and xq, yq the last node's in-plane position.
EngineOutcome CLTrj(State& st, Canvas& s, EngineRun& run);

} // namespace tolvane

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

struct CoulombParams {
    double x0 = 0, y0 = 0;
    double vc = 0;
    double clight = 0;
    double dt = 0;
    double rmax = 0;
    double omega2 = 0;
    double rxz = 0, ryz = 0;
    int16_t knode = 0;
    int16_t inputMode = 0; // InputMode: a rest source takes the colours from entry 3
    int16_t axisMode = 0;  // AxisMode
    ColorTable colors{};
};

// What a run leaves: gamma that of v/c, and xq, yq the last node's in-plane
// position.
struct CoulombLeft {
    double gamma = 0;
    double xq = 0, yq = 0;
};

// Prints the source's labels, then draws.
EngineOutcome CLTrj(const CoulombParams& p, CoulombLeft& left, Canvas& s, EngineRun& run);

} // namespace tolvane

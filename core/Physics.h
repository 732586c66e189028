#pragma once
// What several engines share: the program's pi, the Lorentz factor, the yield
// test, the plot coordinates and the linear velocity profile.
#include "surface/Canvas.h"

#include <cmath>

namespace tolvane {

// The program's pi and two pi, used in every calculation (never a library pi).
constexpr double kPi = 3.141592;
constexpr double kTwoPi = 6.283184;

// gamma = 1 / sqrt(1 - (v/c)^2). False, with gamma untouched, when v/c has
// no factor (|v/c| >= 1, or not a number).
inline bool lorentzFactor(double vc, double& gamma) {
    const double q = 1 - vc * vc;
    if (!(q > 0)) return false;
    gamma = 1 / std::sqrt(q);
    return true;
}

// True on the steps where the engines yield: the turned angle W, in whole
// degrees, is a multiple of 360.
inline bool yieldStep(double W) {
    // floor(...) mod 360 == 0, without fmod's cost on every step.
    const double d = std::floor(W * 180 / kPi);
    return std::isfinite(d) && d == 360 * std::floor(d / 360);
}

// The engines' plot coordinates, y growing downward.
constexpr double kPlotLeft = -319, kPlotTop = -199, kPlotRight = 319, kPlotBottom = 199;
inline void setPlotCoordinates(Canvas& s) {
    s.setCoordinates(kPlotLeft, kPlotTop, kPlotRight, kPlotBottom);
}

// The linear velocity mode: with the coefficients A and B, the source's
// relative velocity is beta(t) = A + B (rmax / c - t): it starts at
// A + B rmax / c and falls to A when the flux has had the time rmax / c to
// reach the plotting radius. Expanded, beta(t) = K + S t with
//   K = A + B rmax / c,  S = -B.
struct LinearVelocity {
    double K = 0, S = 0;
    LinearVelocity() = default;
    LinearVelocity(double A, double B, double rmax, double c) : K(A + B * rmax / c), S(-B) {}
    double at(double t) const { return K + S * t; }
};

} // namespace tolvane

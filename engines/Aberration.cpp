#include "engines/Aberration.h"

#include "core/Physics.h"

#include <cmath>
#include <limits>

namespace tolvane {

namespace {

constexpr double kHalfPi = 1.570796;      // 3.141592 / 2
constexpr double kThreeHalfPi = 4.712388; // 3 * 3.141592 / 2
// Stands in for 1 - q^2 when |sin ph| exceeds the Doppler factor.
constexpr double kFloorOneMinusQ2 = 0.00001;
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

} // namespace

int16_t truncInt16(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 32767) return 32767;
    if (value <= -32768) return -32768;
    return int16_t(value); // in range: the conversion truncates toward zero
}

double Fphi(double vcos, double ph) {
    if (vcos == 0) return kNoValue;
    const double q = std::sin(ph) / vcos;
    double w = 1 - q * q;
    if (w < 0) w = kFloorOneMinusQ2;
    // |q| exactly 1: the arctangent of an infinite quotient, without the division.
    const double a = w == 0 ? std::atan(std::copysign(HUGE_VAL, q)) : std::atan(q / std::sqrt(w));
    const double phm = ph - kTwoPi * std::floor(ph / kTwoPi);
    if (phm < kHalfPi) return a;
    if (phm < kThreeHalfPi) return kPi - a;
    if (phm < kTwoPi) return kTwoPi + a;
    return 0; // reachable only through rounding
}

double DeltaR(const SpiralParams& sp, double v, double rs, double ph) {
    const double c = sp.clight, om = sp.omega1;
    if (c == 0 || om == 0 || sp.knode == 0) return kNoValue;
    const double vcos = sp.gamma * (1 + v * std::cos(ph) / c);
    if (vcos == 0) return kNoValue;
    const double F = Fphi(vcos, ph);
    // The arm spacing per node, in single precision as the program always had it.
    const float s = float(sp.wavelen) / float(sp.knode);
    const int16_t n = truncInt16((rs + s) * om * vcos / kTwoPi / c - F / kTwoPi);
    return c * (F + kTwoPi * n) / om / vcos - rs;
}

double Aberr(const SpiralParams& sp, double v, double ph) {
    const double c = sp.clight, g = sp.gamma;
    if (c == 0) return kNoValue;
    // The spiral's tangent; T below is its slope and cannot be 0 or infinite.
    const double X = std::cos(ph) - ph * std::sin(ph);
    const double Y = std::sin(ph) + ph * std::cos(ph);
    if (X == 0 || Y == 0) return kNoValue;
    const double T = Y / X;
    const double root = std::sqrt(1 + (1 / T) / T);
    double ux, uy;
    if (Y >= 0) {
        ux = (-1 / T) / root;
        uy = 1 / root;
    } else {
        ux = (1 / T) / root;
        uy = -1 / root;
    }
    if (ux == 0) return kNoValue; // a slope so steep that 1/T underflowed
    const double P = g * (uy + v / c);
    const double Q = std::sqrt(ux * ux + P * P);
    if (Q == 0) return kNoValue;
    const double K = ph * ((g - 1) * uy + g * v / c);
    const double S = ux + g * (uy + v / c) * uy / ux;
    return (ux / Q) * (S + K) / std::sqrt(ph * ph + 1);
}

} // namespace tolvane

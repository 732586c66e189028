#pragma once
// The delay and aberration functions that decide how many points the
// line-pulse pictures plot per node and step. Pure: they read the spiral's
// clight, gamma, omega1, knode and wavelen and change nothing.
//
//   Fphi(vcos, ph)    the emission angle ph aberrated by the Doppler factor
//                     vcos = gamma (1 + v cos ph / c): asin(sin ph / vcos),
//                     folded into the part of the turn that ph lies in.
//   DeltaR(v, rs, ph) the distance from the front radius rs to the nearest
//                     arm of the Doppler-compressed spiral,
//                     (lambda / vcos) (n + F / 2pi) - rs, lambda = 2pi c / omega1.
//   Aberr(v, ph)      the aberration weight of the spiral (ph cos ph, ph sin ph)
//                     at angle ph, for a source moving along x at speed v.
//
// Pi is the program's 3.141592. Where a divisor is zero (vcos, clight,
// omega1, knode, or the spiral's tangent in Aberr) the result is NaN: a
// weight that is not a number plots nothing.
#include <cstdint>

namespace tolvane {

struct SpiralParams {
    double clight = 0;
    double gamma = 0;
    double omega1 = 0;
    int16_t knode = 0;
    int16_t wavelen = 0; // 2pi c / omega1 as the window rounded it
};

double Fphi(double vcos, double ph);
double DeltaR(const SpiralParams& sp, double v, double rs, double ph);
double Aberr(const SpiralParams& sp, double v, double ph);

// Truncation toward zero into 16 bits, saturating at the limits instead of
// wrapping; NaN gives 0.
int16_t truncInt16(double value);

} // namespace tolvane

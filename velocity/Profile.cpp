#include "velocity/Profile.h"

#include <cmath>

namespace tolvane {

double FinterP(const VelocityTable& table, const double& x, const int16_t& count) {
    const auto& t = table.timeData;
    const auto& b = table.betaData;
    const int n = count;
    if (x <= t[1]) return b[1];
    if (x >= t[n]) return b[n];
    for (int i = 2; i <= n; ++i) {
        if (x < t[i]) {
            const double v = b[i - 1] + (b[i] - b[i - 1]) * (x - t[i - 1]) / (t[i] - t[i - 1]);
            if (std::isfinite(v)) return v;
            // Rows near the double range overflow the product; the share of
            // the interval in [0, 1] keeps the value between the two rows.
            double f = (x - t[i - 1]) / (t[i] - t[i - 1]);
            if (!std::isfinite(f)) f = (x / 2 - t[i - 1] / 2) / (t[i] / 2 - t[i - 1] / 2);
            return b[i - 1] * (1 - f) + b[i] * f;
        }
        if (x == t[i]) return b[i];
    }
    return b[n]; // not reached: t(1) < x < t(n) stops the scan by row n
}

} // namespace tolvane

#include "velocity/Profile.h"

namespace tolvane {

double FinterP(const State& st, const double& x, const int16_t& count) {
    const auto& t = st.timeData;
    const auto& b = st.betaData;
    const int n = count;
    if (x <= t[1]) return b[1];
    if (x >= t[n]) return b[n];
    for (int i = 2; i <= n; ++i) {
        if (x < t[i]) return b[i - 1] + (b[i] - b[i - 1]) * (x - t[i - 1]) / (t[i] - t[i - 1]);
        if (x == t[i]) return b[i];
    }
    return b[n]; // not reached: t(1) < x < t(n) stops the scan by row n
}

} // namespace tolvane

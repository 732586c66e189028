#include "velocity/Profile.h"

#include "surface/NumberFormat.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(Profile)
};
} // namespace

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

std::optional<QString> profileOrderProblem(const VelocityTable& table) {
    const auto& t = table.timeData;
    const auto& b = table.betaData;
    for (int n = 2; n <= kProfileRows; ++n) {
        if (!(t[n] < t[n - 1])) continue;
        // FinterP: at or before t(1) the velocity of row 1, past t(17) (or
        // t(1), when that is later) the velocity of row 17.
        const double from = std::max(t[1], t[kProfileRows]);
        return Txt::tr("The time of row %1 (t =%2) is smaller than the time of row %3 "
                       "(t =%4).\r\nThe engines read rows 1 to %5 as times that do not "
                       "decrease: after t =%6 they use the velocity of row %5 (v/c =%7).")
            .arg(n)
            .arg(numfmt::numberText(t[n]))
            .arg(n - 1)
            .arg(numfmt::numberText(t[n - 1]))
            .arg(kProfileRows)
            .arg(numfmt::numberText(from), numfmt::numberText(b[kProfileRows]));
    }
    return std::nullopt;
}

} // namespace tolvane

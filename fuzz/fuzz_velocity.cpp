// The velocity data file reader, its writer's round trip, and the profile
// it fills, on any bytes.
#include "surface/NumberFormat.h"
#include "velocity/DataFile.h"
#include "velocity/Profile.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList cells = tolvane::velocityCells(bytes);
    if (cells.size() != 40) std::abort();
    // A cell that holds something but no number is always told.
    const QString warning = tolvane::velocityFileWarning(bytes, true, QStringLiteral("f"));
    for (const QString& c : cells)
        if (!c.trimmed().isEmpty() && !tolvane::numfmt::beginsWithNumber(c) && warning.isEmpty())
            std::abort();
    // What "Data Save" writes of the cells reads back as the same cells.
    if (tolvane::velocityCells(tolvane::velocityFileBytes(cells)) != cells) std::abort();
    tolvane::State st;
    tolvane::setProfileFromCells(st, cells);
    // Decreasing times in rows 2..17 are told, and only they.
    bool decreases = false;
    for (int n = 2; n <= 17; ++n)
        decreases = decreases || st.timeData[n] < st.timeData[n - 1];
    if (tolvane::profileOrderProblem({st.timeData, st.betaData}).has_value() != decreases)
        std::abort();
    const int16_t count = 17;
    for (double t : {-1.0, 0.0, 0.5, 3.0, 12.7, 1e300}) {
        const double b = tolvane::FinterP(st, t, count);
        // Interpolation between finite table values stays between them.
        bool finite = true;
        for (int n = 1; n <= 17; ++n)
            finite = finite && std::isfinite(st.timeData[n]) && std::isfinite(st.betaData[n]);
        if (finite && !std::isfinite(b)) {
            bool spread = false; // huge values can overflow the slope
            for (int n = 1; n <= 17; ++n)
                spread = spread || std::fabs(st.betaData[n]) > 1e300 ||
                         std::fabs(st.timeData[n]) > 1e300;
            if (!spread) std::abort();
        }
    }
    return 0;
}

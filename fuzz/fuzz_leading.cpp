// The leading-number rule, and the 16-bit rounding after it, on any text.
#include "surface/NumberFormat.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tolvane::numfmt;
    const QString text =
        QString::fromLocal8Bit(reinterpret_cast<const char*>(data), qsizetype(size));
    const double v = leadingNumber(text);
    if (std::isnan(v)) std::abort();
    if (!beginsWithNumber(text) && v != 0) std::abort();
    const auto k = toInt16(v);
    if (k && std::fabs(double(*k) - v) > 0.5) std::abort();
    toInt16Saturated(v);
    // What a dialog shows reads back as a number.
    if (std::isfinite(v) && !beginsWithNumber(numberText(v))) std::abort();
    return 0;
}

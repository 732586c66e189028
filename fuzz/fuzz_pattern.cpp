// Pattern formatting, number text and the print form. Input: a number's
// text, a '|' and a pattern ("1.15470054|#.#####").
#include "surface/NumberFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tolvane::numfmt;
    const std::string in(reinterpret_cast<const char*>(data), size);
    const auto bar = in.find('|');
    const std::string number = in.substr(0, bar);
    const QString pattern =
        bar == std::string::npos ? QString() : QString::fromLocal8Bit(in.substr(bar + 1));
    const double v = std::strtod(number.c_str(), nullptr);
    const QString out = formatPattern(v, pattern);
    // The text around the digit places is copied, so the result is never
    // shorter than the pattern less its digit places.
    qsizetype places = 0;
    for (QChar c : pattern)
        places += c == '#' || c == '0' || c == '.';
    if (out.size() < pattern.size() - places) std::abort();
    if (numberText(v).isEmpty() || printForm(v).isEmpty()) std::abort();
    return 0;
}

// The options file reader on any bytes.
#include "core/Options.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tolvane::State st;
    const tolvane::OptionLoad r = tolvane::readOptions(
        st, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), size < (1u << 20));
    if (r.fields < 0 || r.fields > 11) std::abort();
    // A problem is said only when reading stopped before the eleventh field.
    if (!r.problem.isEmpty() && r.fields == 11) std::abort();
    return 0;
}

// The options file reader on any bytes.
#include "core/Options.h"
#include "core/Parameters.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tolvane::State st;
    const tolvane::OptionLoad r = tolvane::readOptions(
        st, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), size < (1u << 20));
    if (r.fields < 0 || r.fields > 11) std::abort();
    // A problem is said when reading stopped before the eleventh field or a
    // field is not a finite number, and a field that is not is always said.
    bool unusable = false;
    for (const tolvane::Parameter* p : tolvane::numericOptions())
        unusable = unusable || !std::isfinite(st.*p->number);
    if (!r.problem.isEmpty() && r.fields == 11 && !unusable) std::abort();
    if (unusable && r.problem.isEmpty()) std::abort();
    return 0;
}

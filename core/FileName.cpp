/*
 * Splits the raw name bytes at the last slash and tests a case-blind ending.
 */
#include "core/FileName.h"

namespace tolvane {

FileName FileName::folder() const {
    const qsizetype slash = bytes_.lastIndexOf('/');
    if (slash < 0) return FileName(QByteArrayLiteral("."));
    if (slash == 0) return FileName(QByteArrayLiteral("/"));
    return FileName(bytes_.left(slash));
}

bool FileName::endsWithAscii(QByteArrayView ending) const {
    // The size test keeps last() within the name's bytes.
    return bytes_.size() >= ending.size() &&
           QByteArrayView(bytes_).last(ending.size()).compare(ending, Qt::CaseInsensitive) == 0;
}

} // namespace tolvane

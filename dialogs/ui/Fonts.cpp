#include "dialogs/ui/Fonts.h"

namespace tolvane {

QFont gothicFont(bool proportional, double pointSize) {
    QFont f(proportional ? QStringLiteral("IPAPGothic") : QStringLiteral("IPAGothic"));
    f.setPointSizeF(pointSize);
    f.setStyleHint(proportional ? QFont::SansSerif : QFont::Monospace);
    return f;
}

} // namespace tolvane

/*
 * Builds the dialogs' fonts at a given point size, each with a style hint so that the font matcher
 * falls back to a face of the same kind when the named family is absent.
 */
#include "dialogs/ui/Fonts.h"

#include <QStringList>

namespace tolvane {

QFont gothicFont(bool proportional, double pointSize) {
    QFont f(proportional ? QStringLiteral("IPAPGothic") : QStringLiteral("IPAGothic"));
    f.setPointSizeF(pointSize);
    f.setStyleHint(proportional ? QFont::SansSerif : QFont::Monospace);
    return f;
}

QFont centuryFont(double pointSize, bool bold) {
    QFont f;
    // Several families, tried in order of preference.
    f.setFamilies(QStringList{QStringLiteral("Century"), QStringLiteral("C059"),
                              QStringLiteral("Century Schoolbook L")});
    f.setStyleHint(QFont::Serif);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

QFont arialFont(double pointSize) {
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pointSize);
    return f;
}

} // namespace tolvane

#pragma once
// The Japanese Gothic faces of the dialogs' design map to IPA Gothic (fixed
// pitch) and IPA PGothic (proportional), which also carry Greek and katakana.
// Century maps to its URW clone C059, Arial to its metric twin.
#include <QFont>

namespace tolvane {

QFont gothicFont(bool proportional, double pointSize);
QFont centuryFont(double pointSize, bool bold = false);
QFont arialFont(double pointSize);

} // namespace tolvane

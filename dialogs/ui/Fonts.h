#pragma once
// The Japanese Gothic faces of the dialogs' design map to IPA Gothic (fixed
// pitch) and IPA PGothic (proportional), which also carry Greek and katakana.
#include <QFont>

namespace tolvane {

QFont gothicFont(bool proportional, double pointSize);

} // namespace tolvane

#pragma once
#include <QIcon>

namespace tolvane {

// 32 x 32: a green wire-frame cube on black beside a white strip of blue squares.
QIcon appIcon();

} // namespace tolvane

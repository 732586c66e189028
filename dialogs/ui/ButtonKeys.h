#pragma once
// For dialogs without a default button: Enter on a focused button presses
// it, as Space does; Enter anywhere else does nothing.
#include <QWidget>

namespace tolvane {

void enterPressesFocusedButton(QWidget& dialog);

} // namespace tolvane

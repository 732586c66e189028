/*
 * Makes Enter or Return click an enabled button that has the focus. One filter, owned by the
 * dialog, goes on each button that exists when the call runs, so the call must come after the
 * dialog's controls are built.
 */
#include "dialogs/ui/ButtonKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace tolvane {

namespace {

class EnterPresses : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (auto* b = qobject_cast<QAbstractButton*>(obj); b && b->isEnabled()) {
                    b->click();
                    // Consumed, so nothing else acts on this Enter.
                    return true;
                }
            }
        }
        return QObject::eventFilter(obj, e);
    }
};

} // namespace

void enterPressesFocusedButton(QWidget& dialog) {
    auto* filter = new EnterPresses(&dialog);
    for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
        b->installEventFilter(filter);
}

} // namespace tolvane

/*
 * Watches key presses for the whole application so that a run can be stopped or paused wherever
 * the focus is. During an active run, Escape asks the run to stop and plain Space calls the pause
 * callback. Outside a run, plain Space goes to the idle callback unless the focused control uses
 * Space itself. Both cases step aside while a modal dialog or popup is active.
 */
#include "app/ui/RunKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace tolvane {

namespace {
// A control Space means something to of its own.
bool takesSpace(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QComboBox*>(w);
}
} // namespace

RunKeys::RunKeys(RunControl& run, std::function<void()> pause, std::function<bool()> idleSpace)
    : run_(run), pause_(std::move(pause)), idleSpace_(std::move(idleSpace)) {
    // Filtering on the application object means every widget's key press passes through here
    // before it reaches the widget.
    qApp->installEventFilter(this);
}

RunKeys::~RunKeys() {
    qApp->removeEventFilter(this);
}

bool RunKeys::eventFilter(QObject* obj, QEvent* e) {
    // With a modal dialog or popup up, the keys go to it, so Escape closes that instead of
    // stopping the run.
    if (e->type() == QEvent::KeyPress && run_.active() && !QApplication::activeModalWidget() &&
        !QApplication::activePopupWidget()) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            run_.requestStop();
            return true;
        }
        // Only Space with no modifier pauses; Shift+Space and similar combinations go on to the
        // widget.
        if (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier) {
            pause_();
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress && !run_.active() && idleSpace_ &&
        !QApplication::activeModalWidget() && !QApplication::activePopupWidget()) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Auto-repeat is ignored so that holding Space does not toggle again and again. The key is
        // swallowed only when idleSpace_ reports that it took it; otherwise it reaches the focused
        // widget.
        if (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier && !k->isAutoRepeat() &&
            !takesSpace(QApplication::focusWidget()) && idleSpace_())
            return true;
    }
    return QObject::eventFilter(obj, e);
}

} // namespace tolvane

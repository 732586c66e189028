#include "app/ui/RunKeys.h"

#include <QApplication>
#include <QKeyEvent>

namespace tolvane {

RunKeys::RunKeys(RunControl& run, std::function<void()> pause)
    : run_(run), pause_(std::move(pause)) {
    qApp->installEventFilter(this);
}

RunKeys::~RunKeys() {
    qApp->removeEventFilter(this);
}

bool RunKeys::eventFilter(QObject* obj, QEvent* e) {
    if (e->type() == QEvent::KeyPress && run_.active() && !QApplication::activeModalWidget() &&
        !QApplication::activePopupWidget()) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            run_.requestStop();
            return true;
        }
        if (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier) {
            pause_();
            return true;
        }
    }
    return QObject::eventFilter(obj, e);
}

} // namespace tolvane

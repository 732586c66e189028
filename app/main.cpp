/*
 * Creates the application, shows one main window over the shared state, and runs the event loop.
 */
#include "app/State.h"
#include "app/frmTolvane.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvane"));
    tolvane::frmTolvane w(tolvane::state());
    w.show();
    return QApplication::exec();
}

#include "app/ui/frmTolvane.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvane"));
    QApplication::setOrganizationName(QStringLiteral("Tolvane"));
    tolvane::State state;
    tolvane::frmTolvane w(state);
    w.show();
    return QApplication::exec();
}

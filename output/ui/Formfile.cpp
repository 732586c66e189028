#include "output/ui/Formfile.h"

#include "dialogs/ui/ButtonKeys.h"

#include <QLineEdit>
#include <QPalette>

namespace tolvane {

Formfile::Formfile(FormfileModel& model, QWidget* parent, double dpi)
    : ModelView(model, parent, dpi) {
    // Fixed single border, neither minimise nor maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    build();
    if (QWidget* files = control(QStringLiteral("File1"))) {
        QPalette p = files->palette();
        p.setColor(QPalette::Text, QColor(192, 192, 192));
        files->setPalette(p);
    }
    enterPressesFocusedButton(*this);
    // The proposed name is selected: typing replaces it.
    if (auto* name = qobject_cast<QLineEdit*>(control(QStringLiteral("Text1")))) {
        name->setFocus();
        name->selectAll();
    }
    placeClientAt(4320, 3375);
}

} // namespace tolvane

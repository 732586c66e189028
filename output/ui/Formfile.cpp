#include "output/ui/Formfile.h"

#include "dialogs/ui/ButtonKeys.h"
#include "dialogs/ui/Readable.h"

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
        // Light grey, darker where it would fade into a light background.
        p.setColor(QPalette::Text, readableOn(QColor(192, 192, 192), p.color(QPalette::Base)));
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

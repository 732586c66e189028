#include "dialogs/ui/frmOptions.h"

#include "dialogs/ui/ButtonKeys.h"
#include "dialogs/ui/Fonts.h"

#include <QLabel>

namespace tolvane {

frmOptions::frmOptions(frmOptionsModel& model, QWidget* parent, double dpi)
    : ModelView(model, parent, dpi) {
    // Fixed dialog frame, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    build();
    // The headings of the calculation page take two lines.
    for (int i = 1; i <= 4; ++i)
        if (auto* head = qobject_cast<QLabel*>(control(QStringLiteral("lblHead%1").arg(i))))
            head->setWordWrap(true);
    enterPressesFocusedButton(*this);
    // A window manager offers to maximise and resize whatever does not say
    // its size is fixed.
    setFixedSize(size());
    centreOnScreen();
}

QFont frmOptions::fontFor(const DialogControl& c) const {
    // The design's proportional Gothic at the classic 8.25 points: the long
    // labels fit their pages.
    if (c.kind == DialogControl::Kind::Label) return gothicFont(true, 8.25);
    return font();
}

} // namespace tolvane

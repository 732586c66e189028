#include "dialogs/ui/frmOptions.h"

#include "dialogs/ui/ButtonKeys.h"
#include "dialogs/ui/Fonts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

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
    // Open in the first field of the page shown, its text selected, as the
    // other dialogs do: the tab bar shows no focus mark.
    const QList<DialogControl> controls = model.controls();
    QString page;
    int pages = 0;
    for (const DialogControl& c : controls)
        if (c.kind == DialogControl::Kind::Panel && pages++ == model.selectedTab()) page = c.name;
    for (const DialogControl& c : controls) {
        if (c.kind != DialogControl::Kind::Text || c.parent != page) continue;
        if (auto* edit = qobject_cast<QLineEdit*>(control(c.name))) {
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
            break;
        }
    }
    // A window manager offers to maximise and resize whatever does not say
    // its size is fixed.
    setFixedSize(size());
    centreOnScreen();
}

void frmOptions::keyPressEvent(QKeyEvent* e) {
    // Enter accepts from any control that has no use for it (the tab bar, a
    // check box); text boxes and buttons answer it themselves.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        press(model().defaultButton());
        return;
    }
    ModelView::keyPressEvent(e);
}

QFont frmOptions::fontFor(const DialogControl& c) const {
    // The design's proportional Gothic at the classic 8.25 points: the long
    // labels fit their pages.
    if (c.kind == DialogControl::Kind::Label) return gothicFont(true, 8.25);
    return font();
}

} // namespace tolvane

/*
 * Builds the Parameter Input view, installs its own filter on each direct child widget, and places
 * the client area at 5700, 3780 twips, clamped to the screen. In that filter, Enter presses
 * Command1 whatever has the focus, and Esc is dropped. Every other event goes on to ModelView's
 * filter.
 */
#include "dialogs/ui/FormIn2.h"

#include "dialogs/ui/Fonts.h"

#include <QKeyEvent>

namespace tolvane {

FormIn2::FormIn2(FormIn2Model& model, QWidget* parent, double dpi) : ModelView(model, parent, dpi) {
    build();
    for (QObject* child : children())
        if (child->isWidgetType()) child->installEventFilter(this);
    placeClientAt(5700, 3780);
}

QFont FormIn2::fontFor(const DialogControl& c) const {
    using K = DialogControl::Kind;
    const QString& n = c.name;
    if (c.kind == K::Label) {
        // Label10 and Label11 keep the dialog font; other labels take proportional Gothic at one
        // of three sizes.
        if (n == QLatin1String("Label10") || n == QLatin1String("Label11")) return font();
        if (n == QLatin1String("Label13")) return gothicFont(true, 9.75);
        if (n == QLatin1String("Label8")) return gothicFont(true, 10.5);
        return gothicFont(true, 11.25);
    }
    if (c.kind == K::Text) {
        static const QStringList fixed = {QStringLiteral("Text1"), QStringLiteral("Text2"),
                                          QStringLiteral("Text3"), QStringLiteral("Text4")};
        if (fixed.contains(n)) return gothicFont(false, 10.5);
    }
    return font();
}

bool FormIn2::eventFilter(QObject* obj, QEvent* e) {
    // The dialog sees Enter before any control, buttons included.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            press(QStringLiteral("Command1"));
            return true;
        }
        // Consumed here, so the ModelView filter never turns this Esc into a cancel press.
        if (k->key() == Qt::Key_Escape) return true;
    }
    return ModelView::eventFilter(obj, e);
}

} // namespace tolvane

/*
 * Builds the Data Input view, then restyles Label6 as a boxed, centred, wrapping comment whose
 * dark blue is adjusted by readableOn against the label's window colour.
 */
#include "dialogs/ui/FormIn1.h"

#include "dialogs/ui/ButtonKeys.h"
#include "dialogs/ui/Fonts.h"
#include "dialogs/ui/Readable.h"

#include <QLabel>
#include <QPalette>

namespace tolvane {

FormIn1::FormIn1(FormIn1Model& model, QWidget* parent, double dpi) : ModelView(model, parent, dpi) {
    build();
    if (auto* comment = qobject_cast<QLabel*>(control(QStringLiteral("Label6")))) {
        comment->setFrameStyle(QFrame::Box | QFrame::Plain);
        comment->setAlignment(Qt::AlignCenter);
        comment->setWordWrap(true);
        // Dark blue, lighter where the theme's background is dark.
        QPalette p = comment->palette();
        p.setColor(QPalette::WindowText, readableOn(QColor(0, 0, 192), p.color(QPalette::Window)));
        comment->setPalette(p);
    }
    // Called after build(), so every button already exists to take the filter.
    enterPressesFocusedButton(*this);
    // Placed where the window system puts a new dialog.
}

QFont FormIn1::fontFor(const DialogControl& c) const {
    using K = DialogControl::Kind;
    // Labels get the serif face, bold only for Label6; edits get the fixed-pitch Gothic face.
    if (c.kind == K::Label) return centuryFont(11.25, c.name == QLatin1String("Label6"));
    if (c.kind == K::Text) return gothicFont(false, 9.75);
    return font();
}

} // namespace tolvane

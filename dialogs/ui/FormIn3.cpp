/*
 * Builds the Coulomb Parameter Input view with proportional Gothic as the dialog font. The font is
 * set before build() so that controls falling back to font() inherit it. Enter presses the focused
 * button, and the client area goes to 6090, 4350 twips.
 */
#include "dialogs/ui/FormIn3.h"

#include "dialogs/ui/ButtonKeys.h"
#include "dialogs/ui/Fonts.h"

namespace tolvane {

FormIn3::FormIn3(FormIn3Model& model, QWidget* parent, double dpi) : ModelView(model, parent, dpi) {
    setFont(gothicFont(true, 10.5));
    build();
    enterPressesFocusedButton(*this);
    placeClientAt(6090, 4350);
}

QFont FormIn3::fontFor(const DialogControl& c) const {
    using K = DialogControl::Kind;
    const QString& n = c.name;
    switch (c.kind) {
    case K::Label:
        return gothicFont(
            false, n == QLatin1String("Label1") || n == QLatin1String("Label2") ? 11.25 : 10.5);
    case K::Text:
        // Text5 and Text6 take the sans-serif face; other edits take fixed-pitch Gothic.
        if (n == QLatin1String("Text5") || n == QLatin1String("Text6")) return arialFont(11.25);
        return gothicFont(false, 10.5);
    case K::Button:
        return gothicFont(true, 9.75);
    default:
        break;
    }
    return font();
}

} // namespace tolvane

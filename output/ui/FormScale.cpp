/*
 * Shows the scale settings without blocking the window. The control named Label1 gets
 * gothicFont(true, 11.25), and every other control keeps the dialog's font.
 */
#include "output/ui/FormScale.h"

#include "dialogs/ui/ButtonKeys.h"
#include "dialogs/ui/Fonts.h"

namespace tolvane {

FormScale::FormScale(FormScaleModel& model, QWidget* parent, double dpi)
    : ModelView(model, parent, dpi) {
    setModal(false);
    build();
    enterPressesFocusedButton(*this);
}

QFont FormScale::fontFor(const DialogControl& c) const {
    if (c.name == QLatin1String("Label1")) return gothicFont(true, 11.25);
    return font();
}

} // namespace tolvane

/*
 * Builds the view from its model, then makes Enter press whichever button has the focus.
 */
#include "output/ui/ExportAnimation.h"

#include "dialogs/ui/ButtonKeys.h"

namespace tolvane {

ExportAnimation::ExportAnimation(ExportAnimationModel& model, QWidget* parent, double dpi)
    : ModelView(model, parent, dpi) {
    build();
    enterPressesFocusedButton(*this);
}

} // namespace tolvane

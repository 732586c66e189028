/*
 * Picks the view class for a dialog model by the model's dynamic type and creates it with the
 * given parent.
 */
#include "app/ui/Views.h"

#include "dialogs/ui/FormIn1.h"
#include "dialogs/ui/FormIn2.h"
#include "dialogs/ui/FormIn3.h"
#include "dialogs/ui/frmOptions.h"
#include "output/ui/ExportAnimation.h"
#include "output/ui/FormScale.h"
#include "output/ui/Formfile.h"
#include "velocity/ui/FormGrid.h"

namespace tolvane {

std::unique_ptr<ModelView> makeView(DialogModel& model, QWidget* parent) {
    // The first cast that succeeds decides the view, so a model type derived from another listed
    // type must be tested before it.
    if (auto* m = dynamic_cast<FormIn2Model*>(&model)) return std::make_unique<FormIn2>(*m, parent);
    if (auto* m = dynamic_cast<FormIn1Model*>(&model)) return std::make_unique<FormIn1>(*m, parent);
    if (auto* m = dynamic_cast<FormIn3Model*>(&model)) return std::make_unique<FormIn3>(*m, parent);
    if (auto* m = dynamic_cast<frmOptionsModel*>(&model))
        return std::make_unique<frmOptions>(*m, parent);
    if (auto* m = dynamic_cast<FormfileModel*>(&model))
        return std::make_unique<Formfile>(*m, parent);
    if (auto* m = dynamic_cast<FormScaleModel*>(&model))
        return std::make_unique<FormScale>(*m, parent);
    if (auto* m = dynamic_cast<ExportAnimationModel*>(&model))
        return std::make_unique<ExportAnimation>(*m, parent);
    if (auto* m = dynamic_cast<FormGridModel*>(&model))
        return std::make_unique<FormGrid>(*m, parent);
    // No listed type matched; callers get no view and must handle that.
    return nullptr;
}

} // namespace tolvane

/*
 * Chooses the view for a dialog model by its runtime type. A model of none of the three known
 * types gets a null pointer, which callers must check.
 */
#include "dialogs/ui/Views.h"

#include "dialogs/ui/FormIn1.h"
#include "dialogs/ui/FormIn2.h"
#include "dialogs/ui/FormIn3.h"

namespace tolvane {

std::unique_ptr<ModelView> makeView(DialogModel& model, QWidget* parent) {
    if (auto* m = dynamic_cast<FormIn2Model*>(&model)) return std::make_unique<FormIn2>(*m, parent);
    if (auto* m = dynamic_cast<FormIn1Model*>(&model)) return std::make_unique<FormIn1>(*m, parent);
    if (auto* m = dynamic_cast<FormIn3Model*>(&model)) return std::make_unique<FormIn3>(*m, parent);
    return nullptr;
}

} // namespace tolvane

#include "dialogs/ui/Views.h"

#include "dialogs/ui/FormIn2.h"

namespace tolvane {

std::unique_ptr<ModelView> makeView(DialogModel& model, QWidget* parent) {
    if (auto* m = dynamic_cast<FormIn2Model*>(&model)) return std::make_unique<FormIn2>(*m, parent);
    return nullptr;
}

} // namespace tolvane

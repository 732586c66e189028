#pragma once
// The view that shows a dialog model in the window.
#include "dialogs/ui/ModelView.h"

#include <memory>

namespace tolvane {

std::unique_ptr<ModelView> makeView(DialogModel& model, QWidget* parent);

} // namespace tolvane

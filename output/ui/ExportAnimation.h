#pragma once
// The view of "Export Animation".
#include "dialogs/ui/ModelView.h"
#include "output/ExportAnimationModel.h"

namespace tolvane {

class ExportAnimation : public ModelView {
    Q_OBJECT
  public:
    explicit ExportAnimation(ExportAnimationModel& model, QWidget* parent = nullptr,
                             double dpi = 0);
};

} // namespace tolvane

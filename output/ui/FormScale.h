#pragma once
// The view of "Graphic Scale Setting", shown without blocking the window.
#include "dialogs/ui/ModelView.h"
#include "output/FormScaleModel.h"

namespace tolvane {

class FormScale : public ModelView {
    Q_OBJECT
  public:
    explicit FormScale(FormScaleModel& model, QWidget* parent = nullptr, double dpi = 0);

  protected:
    QFont fontFor(const DialogControl& c) const override;
};

} // namespace tolvane

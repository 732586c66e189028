#pragma once
// The view of the Coulomb "Parameter Input": the design's Gothic and Arial
// faces; Enter or Space presses the focused button, nothing else answers a
// key.
#include "dialogs/FormIn3Model.h"
#include "dialogs/ui/ModelView.h"

namespace tolvane {

class FormIn3 : public ModelView {
    Q_OBJECT
  public:
    explicit FormIn3(FormIn3Model& model, QWidget* parent = nullptr, double dpi = 0);

  protected:
    QFont fontFor(const DialogControl& c) const override;
};

} // namespace tolvane

#pragma once
// The view of "Data Input": the comment in a framed, centred, dark-blue
// Century label; Enter or Space presses the focused button, nothing else
// answers a key.
#include "dialogs/FormIn1Model.h"
#include "dialogs/ui/ModelView.h"

namespace tolvane {

class FormIn1 : public ModelView {
    Q_OBJECT
  public:
    explicit FormIn1(FormIn1Model& model, QWidget* parent = nullptr, double dpi = 0);

  protected:
    QFont fontFor(const DialogControl& c) const override;
};

} // namespace tolvane

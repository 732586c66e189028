#pragma once
// The view of "Parameter Input": the design's Gothic faces, and Enter seen by
// the dialog before any control, so that it accepts whatever has the focus.
#include "dialogs/FormIn2Model.h"
#include "dialogs/ui/ModelView.h"

namespace tolvane {

class FormIn2 : public ModelView {
    Q_OBJECT
  public:
    explicit FormIn2(FormIn2Model& model, QWidget* parent = nullptr, double dpi = 0);

  protected:
    QFont fontFor(const DialogControl& c) const override;
    bool eventFilter(QObject* obj, QEvent* e) override;
};

} // namespace tolvane

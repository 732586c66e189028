#pragma once
// The view of the options dialog: three tab pages, centred on the screen.
#include "dialogs/frmOptionsModel.h"
#include "dialogs/ui/ModelView.h"

namespace tolvane {

class frmOptions : public ModelView {
    Q_OBJECT
  public:
    explicit frmOptions(frmOptionsModel& model, QWidget* parent = nullptr, double dpi = 0);

  protected:
    QFont fontFor(const DialogControl& c) const override;
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace tolvane

#pragma once
// The view of "Save As": drive list, folder list and file list; a click on a
// folder opens it, a click on a file copies its name into the name box.
#include "dialogs/ui/ModelView.h"
#include "output/FormfileModel.h"

namespace tolvane {

class Formfile : public ModelView {
    Q_OBJECT
  public:
    explicit Formfile(FormfileModel& model, QWidget* parent = nullptr, double dpi = 0);
};

} // namespace tolvane

#pragma once
// The keys of a run, wherever the focus is: Escape stops the run in
// progress and Space pauses or resumes it, unless a dialog, a message box or
// a menu has the keyboard (there Escape closes the menu).
#include "core/RunControl.h"

#include <QObject>

#include <functional>

namespace tolvane {

class RunKeys : public QObject {
  public:
    // Filters the application's keys while it lives.
    RunKeys(RunControl& run, std::function<void()> pause);
    ~RunKeys() override;

  protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

  private:
    RunControl& run_;
    std::function<void()> pause_;
};

} // namespace tolvane

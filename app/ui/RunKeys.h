#pragma once
// The keys of a run, wherever the focus is: Escape stops the run in
// progress and Space pauses or resumes it, unless a dialog, a message box or
// a menu has the keyboard (there Escape closes the menu). Outside a run,
// Space goes to `idleSpace` (the timeline) unless a text field, a list or a
// button has the focus, which Space types into or presses.
#include "core/RunControl.h"

#include <QObject>

#include <functional>

namespace tolvane {

class RunKeys : public QObject {
  public:
    // Filters the application's keys while it lives.
    // `idleSpace` says whether it took the key.
    RunKeys(RunControl& run, std::function<void()> pause,
            std::function<bool()> idleSpace = nullptr);
    ~RunKeys() override;

  protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

  private:
    RunControl& run_;
    std::function<void()> pause_;
    std::function<bool()> idleSpace_;
};

} // namespace tolvane

#pragma once
// The window's title: the program's name, and whether the run is paused, the
// zoom and the pin, as they stand.
#include "app/PictureView.h"
#include "core/RunControl.h"
#include "core/State.h"

#include <QString>

#include <functional>

namespace tolvane {

class WindowTitle {
  public:
    WindowTitle(RunControl& run, const State& st, const PictureView& view)
        : run_(run), st_(st), view_(view) {}

    // Shows a title (the window's).
    std::function<void(const QString&)> show;

    // Pauses or resumes the run (Space) and shows it.
    void setPaused(bool paused);
    // Shows the title the states give now.
    void update();
    QString text() const;

  private:
    RunControl& run_;
    const State& st_;
    const PictureView& view_;
};

} // namespace tolvane

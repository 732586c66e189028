#pragma once
// The parameter panel docked at the main window's right: its view, its
// width (a share of the screen in full screen), and the command line under
// its values, set once they have rested.
#include "app/ParameterPanel.h"

#include <QDockWidget>
#include <QTimer>

#include <functional>

class QMainWindow;

namespace tolvane {

class ParameterPanelView;

class PanelDock : public QDockWidget {
  public:
    // Docked at the right of `window`, hidden; `commandLine` gives the line
    // for the picture shown.
    PanelDock(ParameterPanel& panel, QMainWindow* window, std::function<QString()> commandLine);

    ParameterPanelView* view() const { return view_; }
    // Its width: its own, or in full screen a fifth of the screen (at least
    // its own), the picture drawn in what is left.
    int panelWidth(bool fullScreen) const;
    // Sets the command line once the values rest, not at each step of a
    // slider dragged.
    void valuesChanged() { rest_.start(); }
    void showCommandLine();

  private:
    ParameterPanelView* view_;
    std::function<QString()> commandLine_;
    QTimer rest_;
};

} // namespace tolvane

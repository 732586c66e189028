#pragma once
// What a command works with: the shared state, the surface, the run
// controller, and a host that shows dialogs and messages (the main window, or
// the command-line renderer answering them itself).
#include "app/State.h"
#include "engines/RunControl.h"
#include "surface/Surface.h"

#include <QString>

namespace tolvane {

inline const QString kAppTitle = QStringLiteral("Tolvane");

class CommandHost : public SurfaceHost {
  public:
    enum class Icon { None, Exclamation };
    // Message box with an OK button only.
    virtual void message(const QString& text, const QString& title = kAppTitle,
                         Icon icon = Icon::None) = 0;
    // Message box with OK and Cancel; true for OK.
    virtual bool confirm(const QString& text, const QString& title) = 0;
    // The parameter dialog FormIn2, modal; returns when it has closed.
    virtual void showFormIn2() = 0;
    // Called now and then during long stretches without a yield so that the
    // window can repaint and see a request to stop. Menus are off meanwhile.
    virtual void keepAlive() {}
};

struct Context {
    State& st;
    Surface& surf;
    CommandHost& host;
    RunControl& run;
};

} // namespace tolvane

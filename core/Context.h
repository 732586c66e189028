#pragma once
// What a command works with: the shared state, the surface and the canvas
// it draws through, the run controller, the random source, and a host that shows dialogs and
// messages and reaches the desktop (the main window, or the command-line renderer and the tests
// answering for themselves).
#include "core/DialogModel.h"
#include "core/Options.h"
#include "core/Random.h"
#include "core/RunControl.h"
#include "core/State.h"
#include "surface/Surface.h"
#include "surface/VectorCanvas.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

namespace tolvane {

class CanvasRecorder;
struct LabelBand;

inline const QString kAppTitle = QStringLiteral("Tolvane");

// Run control and pace: what a run needs of the front end while it draws.
class RunHost {
  public:
    virtual ~RunHost() = default;
    virtual void setBusyPointer(bool busy) = 0;
    // Let the window system handle pending events, repainting included.
    virtual void yieldEvents() = 0;
    // Show at once what has been drawn (an engine has ended; a dialog may
    // follow and would otherwise cover a picture not yet on screen).
    virtual void showDrawn() {}
    // Called now and then during long stretches without a yield so that the
    // window can repaint and see a request to stop. Menus are off meanwhile.
    virtual void keepAlive() {}
    // A paced or paused run waits here: handle events for at most `ns`
    // nanoseconds (a test's host moves its clock instead).
    virtual void waitPaced(int64_t ns) { (void)ns; }
};

// Messages and dialogs: what a command asks the user.
class AskHost {
  public:
    virtual ~AskHost() = default;
    enum class Icon { None, Exclamation };
    // Message box with an OK button only.
    virtual void message(const QString& text, const QString& title = kAppTitle,
                         Icon icon = Icon::None) = 0;
    // Message box with OK and Cancel; true for OK.
    virtual bool confirm(const QString& text, const QString& title, Icon icon = Icon::None) = 0;
    // A question with Yes and No, No the default (and Esc); true for Yes.
    virtual bool askYesNo(const QString& text, const QString& title) = 0;
    // Runs a dialog modally; returns when it has closed (through the model's
    // accept, cancel or close).
    virtual void runDialog(DialogModel& dialog) = 0;
    // Shows a dialog without blocking and keeps it until it closes. While a
    // dialog of the same name is open, that one comes to the front instead.
    virtual void showModeless(std::unique_ptr<DialogModel>) {}
};

// The desktop: clipboard, printer, programs, settings, the window's size.
// Each action says whether it could be done.
class DesktopHost {
  public:
    virtual ~DesktopHost() = default;
    // The options file that start-up read and the options dialog writes.
    virtual QString optionPath() const { return kOptionFile; }
    // The main window's outer size, in twips; the window keeps it usable
    // and on the screen.
    virtual void setWindowOuterSize(double /*widthTwips*/, double /*heightTwips*/) {}
    virtual bool copyToClipboard(const QImage&) { return false; }
    virtual bool printImage(const QImage&) { return false; }
    // Starts a program without waiting for it and without a shell.
    virtual bool startProgram(const QString&, const QStringList&) { return false; }
    // Opens a local file with the desktop's default program for its type.
    virtual bool openWithDesktop(const QString& /*path*/) { return false; }
    // Ends the application at once.
    virtual void quit() {}
    // Remembers a choice across starts (not in the options file).
    virtual void saveSetting(const QString& key, int value) {
        (void)key;
        (void)value;
    }
    virtual void saveTextSetting(const QString& key, const QString& value) {
        (void)key;
        (void)value;
    }
    // A text remembered by saveTextSetting, or empty.
    virtual QString textSetting(const QString& key) const {
        (void)key;
        return {};
    }
};

// Everything a command may need of its front end, in one.
class CommandHost : public RunHost, public AskHost, public DesktopHost {};

struct Context {
    State& st;
    Surface& surf; // the picture as an image: saved, copied, printed
    CommandHost& host;
    RunControl& run;
    RandomSource& random;
    // What commands draw on: the surface unless another canvas (a recorder
    // in front of it) is set.
    Canvas* drawOn = nullptr;

    // The drawing calls of the picture shown, where the front end keeps them
    // (the vector formats are drawn from them).
    const CanvasRecorder* recording = nullptr;
    // The picture shown at the left of this one (side by side; its image at
    // the surface's resolution), taken along when it is saved, copied or
    // printed; null, or a null image: none.
    const VectorPanel* left = nullptr;
    // The labels under the picture while they are shown: saved, copied and
    // printed with it.
    const LabelBand* band = nullptr;

    Canvas& canvas() const { return drawOn ? *drawOn : surf; }
};

} // namespace tolvane

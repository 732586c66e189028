#pragma once
// The main window's side of a command: real message boxes, dialogs shown
// through their views, the hourglass pointer, yields that repaint what
// changed, and the desktop (file chooser, clipboard, printer, programs).
#include "core/Context.h"

#include <QElapsedTimer>
#include <QPointer>
#include <functional>
#include <vector>

class QWidget;

namespace tolvane {

class DrawingArea;
class ModelView;

class WindowHost : public CommandHost {
  public:
    WindowHost(QWidget* window, DrawingArea* area, QString optionPath);
    ~WindowHost() override;

    void message(const QString& text, const QString& title, Icon icon) override;
    bool confirm(const QString& text, const QString& title, Icon icon) override;
    bool askYesNo(const QString& text, const QString& title) override;
    void runDialog(DialogModel& dialog) override;
    void showModeless(std::unique_ptr<DialogModel> dialog) override;
    QString optionPath() const override { return optionPath_; }
    void setWindowOuterSize(double widthTwips, double heightTwips) override;
    void setBusyPointer(bool busy) override;
    void yieldEvents() override;
    void showDrawn() override;
    void keepAlive() override;
    bool copyToClipboard(const QImage& image) override;
    bool printImage(const QImage& image) override;
    bool startProgram(const QString& program, const QStringList& args) override;
    bool openWithDesktop(const QString& path) override;
    void quit() override;
    void waitPaced(int64_t ns) override;
    void saveSetting(const QString& key, int value) override;
    void saveTextSetting(const QString& key, const QString& value) override;
    QString textSetting(const QString& key) const override;

    // Tests answer message boxes here instead of a person: gets the text and
    // title, returns true for OK.
    static std::function<bool(const QString& text, const QString& title)>& messageHook();

    // The window's side of a new outer size, in pixels.
    std::function<void(QSize)> resizeWindow;
    // A run begins, just after events were handled. `shown` is called once
    // the run has lasted long enough to be noticed, before the events it then
    // lets through, or when it asks the user something: what the user may see
    // of a run (commands disabled). A short run toggles nothing.
    void beginRun(std::function<void()> shown);
    void endRun() { runShown_ = nullptr; }
    // Modeless dialogs still open.
    std::vector<ModelView*> modeless() const;
    // Closes them at once, as the end of the program does.
    void closeModeless();

  private:
    QWidget* ownerNow() const;
    int showBox(int icon, const QString& title, const QString& text, int buttons);
    void beforeEvents(bool asking);

    QWidget* window_;
    DrawingArea* area_;
    QString optionPath_;
    std::vector<QPointer<ModelView>> modeless_;
    bool busy_ = false, busyWanted_ = false;
    std::function<void()> runShown_;
    QElapsedTimer sincePaint_, sinceYield_, sinceRun_, sinceBusy_;
};

} // namespace tolvane

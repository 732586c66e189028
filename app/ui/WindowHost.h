#pragma once
// The main window's side of a command: real message boxes, dialogs shown
// through their views, the hourglass pointer, yields that repaint what
// changed, and the desktop (file chooser, clipboard, printer, programs).
#include "core/Context.h"

#include <QElapsedTimer>
#include <functional>

class QWidget;

namespace tolvane {

class DrawingArea;

class WindowHost : public CommandHost {
  public:
    WindowHost(QWidget* window, DrawingArea* area);

    void message(const QString& text, const QString& title, Icon icon) override;
    bool confirm(const QString& text, const QString& title) override;
    void runDialog(DialogModel& dialog) override;
    void setBusyPointer(bool busy) override;
    void yieldEvents() override;
    void showDrawn() override;
    void keepAlive() override;
    QString chooseFile(const FileRequest& request) override;
    bool copyToClipboard(const QImage& image) override;
    bool printImage(const QImage& image) override;
    bool startProgram(const QString& program, const QStringList& args) override;
    void quit() override;
    void waitPaced(int64_t ns) override;
    void saveSetting(const QString& key, int value) override;

    // Tests answer message boxes here instead of a person: gets the text and
    // title, returns true for OK.
    static std::function<bool(const QString& text, const QString& title)>& messageHook();

  private:
    int showBox(int icon, const QString& title, const QString& text, int buttons);

    QWidget* window_;
    DrawingArea* area_;
    bool busy_ = false;
    QElapsedTimer sincePaint_, sinceYield_;
};

} // namespace tolvane

#pragma once
// The main window's side of a command: real message boxes, the modal
// parameter dialog, the hourglass pointer and yields that repaint.
#include "engines/Context.h"

#include <QElapsedTimer>
#include <functional>

class QWidget;

namespace tolvane {

class WindowHost : public CommandHost {
  public:
    WindowHost(State& st, QWidget* window, QWidget* area);

    void message(const QString& text, const QString& title, Icon icon) override;
    bool confirm(const QString& text, const QString& title) override;
    void showFormIn2() override;
    void setBusyPointer(bool busy) override;
    void yieldEvents() override;
    void keepAlive() override;

    // Tests answer message boxes here instead of a person: gets the text and
    // title, returns true for OK.
    static std::function<bool(const QString& text, const QString& title)>& messageHook();

  private:
    State& st_;
    QWidget* window_;
    QWidget* area_;
    bool busy_ = false;
    QElapsedTimer sincePaint_, sinceYield_;
};

} // namespace tolvane

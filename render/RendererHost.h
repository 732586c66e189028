#pragma once
// The host of the renderer's runs: messages go to standard error (and, in a
// sweep, onto the picture's last text row), questions are answered yes, and
// no dialog is asked but through the scene.
#include "core/Context.h"

#include <QTextStream>

#include <functional>

namespace tolvane {

class RendererHost : public CommandHost {
  public:
    explicit RendererHost(QTextStream& err) : err_(err) {}

    Canvas* surface = nullptr; // in a sweep, messages also go onto the picture

    void message(const QString& text, const QString&, Icon) override;
    bool confirm(const QString&, const QString&, Icon) override { return true; }
    // A long step keeps the host alive: a vector recording past its bound
    // stops the run here too, not only between steps.
    void keepAlive() override {
        if (onKeepAlive) onKeepAlive();
    }
    std::function<void()> onKeepAlive;
    // Command-line tools replace what they are told to write.
    bool askYesNo(const QString&, const QString&) override { return true; }
    void setBusyPointer(bool) override {}
    void yieldEvents() override {}

    // The picture's dialogs are answered from its scene (drawScene); no
    // other dialog is asked.
    void runDialog(DialogModel& dialog) override;

  private:
    QTextStream& err_;
};

} // namespace tolvane

#pragma once
// The parameter panel's runs: changes coalesced on a zero timer (a slider
// dragged redraws with its newest value), a run in progress stopped for the
// newest values, values changed during a command from the menu drawn when it
// ends, and a refused value's picture put back with the refusal shown where
// it was said.
#include "app/ParameterPanel.h"
#include "app/PictureView.h"
#include "core/Context.h"
#include "surface/CanvasRecorder.h"

#include <functional>

namespace tolvane {

class PanelRuns {
  public:
    using Later = std::function<void(std::function<void()>)>;
    PanelRuns(Context& ctx, ParameterPanel& panel, PictureRecorder& picture, PictureView& view,
              Later later);

    // A panel run begins (the window shows it busy once it is noticed).
    std::function<void()> begins;
    // A panel run has ended, as every run ends.
    std::function<void()> ended;
    // The panel's picture was drawn (not refused): the scene drawn.
    std::function<void(Scene)> drawn;
    // The panel's view: its values are the old picture's while a new
    // picture is drawn (busy), and its fields follow once it is (filled).
    std::function<void()> busy, filled;

    // A value was changed in the panel: drawn once pending events are handled.
    void edited(int group, int field);
    // Runs the panel's command again with its values now (no dialog), Repeat
    // (`paced`) at the pace chosen. A run in progress is stopped first and
    // the newest values drawn after it.
    void run(bool paced = false);
    // Asks for a run once pending events are handled.
    void schedule();
    // A picture command or a scene is drawn from elsewhere: the panel takes
    // the values its dialogs are answered with.
    void pictureStarts(const Command& cmd, uint64_t seed);
    // It ended: true when the panel took it.
    bool pictureEnds();
    // The options dialog changed the options: a panel in view draws with them.
    void optionsChanged(const std::vector<double>& before);
    // Any run ended: values changed meanwhile are drawn now.
    void afterRun();

    // The last panel run was refused (its picture is the one before).
    bool refused() const { return shownRefused_; }
    // The command line under the values for a picture of `size`; empty
    // after a refusal.
    QString commandLine(QSize size) const;

  private:
    Context& ctx_;
    ParameterPanel& panel_;
    PictureRecorder& picture_;
    PictureView& view_;
    Later later_;
    bool scheduled_ = false, pending_ = false, pendingPaced_ = false, running_ = false;
    int lastGroup_ = -1, lastField_ = -1; // the value changed last
    bool shownRefused_ = false;           // the last panel run was refused
    // The refusal said last, and where.
    struct Said {
        int group = -1, field = -1;
        QString why;
    } said_;
};

} // namespace tolvane

#pragma once
// The window's scenes: the pictures drawn in this run for Back and Forward,
// a scene drawn again without a dialog, and scene files saved and opened with
// the five recent ones remembered in the settings.
#include "app/PanelRuns.h"
#include "app/PictureView.h"
#include "app/SceneHistory.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace tolvane {

class WindowScenes {
  public:
    WindowScenes(Context& ctx, ParameterPanel& panel, PanelRuns& runs, PictureView& view)
        : ctx_(ctx), panel_(panel), runs_(runs), view_(view) {}

    // The picture shown is described so (for a screen reader).
    std::function<void(const QString&)> described;
    // The recent scene files changed.
    std::function<void()> recentChanged;

    const SceneHistory& history() const { return history_; }
    // The scene of the picture shown, in the size, view and theme it is
    // shown in now; none before a picture was drawn.
    std::optional<Scene> shown() const;
    // The picture just drawn joins the history: the panel's scene, or the
    // scene drawn (in the window's size and view).
    void remember();
    void remember(Scene drawn);
    // Draws a scene as its command would, without a dialog (the window
    // keeps its size), within a command's run; false for a scene of no
    // picture command.
    bool draw(const Scene& scene);
    void back();
    void forward();
    void save();
    // Opens the scene file at `path`, or one chosen when `path` is empty.
    void open(const QString& path = {});
    QStringList recent() const;

  private:
    void addRecent(const QString& path);

    Context& ctx_;
    ParameterPanel& panel_;
    PanelRuns& runs_;
    PictureView& view_;
    SceneHistory history_;
};

} // namespace tolvane

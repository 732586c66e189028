#pragma once
// Runs the command table's items for the window: one command at a time with
// the others off meanwhile, a picture command's dialog answers handed to the
// parameter panel, and the window's own items (panel, Repeat, pin, scenes,
// Back and Forward, the light background, the labels, full screen and
// zoom), which no
// command of core sees.
#include "app/CommandTable.h"
#include "app/PanelRuns.h"
#include "app/PictureView.h"
#include "app/PinnedPicture.h"
#include "app/WindowScenes.h"
#include "app/WindowTitle.h"

#include <functional>

namespace tolvane {

class WindowCommands {
  public:
    struct Parts {
        Context& ctx;
        PictureRecorder& picture;
        ParameterPanel& panel;
        PinnedPicture& pin;
        PictureView& view;
        WindowTitle& title;
        PanelRuns& runs;
        WindowScenes& scenes;
    };
    explicit WindowCommands(Parts parts) : p_(parts) {}

    // The window's side: its commands that may not run during a run on or
    // off, its check marks and items brought up to date, what every run's
    // end shows, and its panel and full screen shown or hidden.
    std::function<void(bool)> enableCommands;
    std::function<void()> updateChecks, runEnds, togglePanel, toggleFullScreen, toggleTimeline,
        exportAnimation;
    // The labels were shown or hidden.
    std::function<void()> labelsChanged;
    // The area's size changed (side by side on or off); the print preview.
    std::function<void()> shownSizeChanged, printPreview;

    // The start: the options file read (what is wrong with it told), the
    // drawing pace and the background of the last start, the area blank in
    // its text grid.
    void start(const QString& optionPath);
    void run(const Command& cmd);
    // Opens a recent scene file, as Open Scene opens a chosen one.
    void openRecent(const QString& path);
    // What follows every command and panel run: the items on again, the
    // picture shown, values changed meanwhile drawn.
    void endRun();

  private:
    bool begin();
    void windowItem(WindowItem item);
    void toggleLight();
    void toggleLabels();
    void setSideBySide(bool on);

    Parts p_;
};

} // namespace tolvane

#pragma once
// The main window: fixed 3:2 frame, the menu tree built from the command
// table, the drawing area, the parameter panel docked at its right. What it
// shows is decided in app/ (PictureView, PanelRuns, WindowScenes, ...); the
// window holds the widgets and wires them to those.
#include "app/AnimationExport.h"
#include "app/PictureLabels.h"
#include "app/Timeline.h"
#include "app/WindowCommands.h"
#include "app/ui/PanelDock.h"
#include "app/ui/RunKeys.h"
#include "app/ui/WindowHost.h"
#include "app/ui/WindowMenus.h"

#include <QMainWindow>

class QProgressDialog;

namespace tolvane {

class DrawingArea;
class TimelineStrip;
class ZoomNote;

class frmTolvane : public QMainWindow {
    Q_OBJECT
  public:
    explicit frmTolvane(State& st, const QString& optionPath = kOptionFile,
                        QWidget* parent = nullptr);
    ~frmTolvane() override;

    State& state() { return st_; }
    Surface& surface() { return surface_; }
    Context& context() { return ctx_; }
    RunControl& runControl() { return run_; }
    WindowHost& host() { return host_; }
    DrawingArea* drawingArea() const { return area_; }
    // Menu item by its name ("M_file", "RS_start", ...).
    QAction* item(const QString& name) const { return menus_->item(name); }
    QMenu* menu(const QString& name) const { return menus_->menu(name); }
    ParameterPanel& parameterPanel() { return panel_; }
    ParameterPanelView* panelView() const { return panelView_; }
    PanelDock* panelDock() const { return dock_; }
    ZoomNote* zoomNote() const { return zoomNote_; }
    Timeline& timeline() { return timeline_; }
    TimelineStrip* timelineStrip() const { return strip_; }
    // Export Animation's progress while it runs, else null.
    QProgressDialog* exportProgress() const { return exportProgress_; }
    PanelRuns& panelRuns() { return runs_; }
    WindowScenes& scenes() { return scenes_; }
    bool isFullScreenView() const { return view_.fullScreen(); }
    // The picture's logical size (the graph scale's), whatever the window.
    QSize pictureSize() const { return view_.pictureSize(); }
    // The labels shown under the picture; null while they are hidden.
    const LabelBand* labels() const { return ctx_.band; }

    // Runs a command of the table. A picture command disables every command
    // that may not run meanwhile, until it ends.
    void runCommand(const Command& cmd) { commands_.run(cmd); }
    // The place and the panel of the last session, from the settings, and
    // kept there from now on when the window goes. Only the program's own
    // window remembers (tests open many).
    void restoreState();
    void saveState() const;
    // Gives the window this outer size in pixels (the graph scale): the
    // drawing area takes what the frame and the menu bar leave, and the
    // persistent image follows it, keeping what was drawn at its top left.
    void setOuterSize(QSize outer);

  protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    void Form_Load(const QString& optionPath);
    void wire();
    void fitWindow();
    void fitDrawingArea(QSize area);
    void fixFrame(bool fixed);
    void togglePanel();
    void toggleFullScreen();
    void toggleTimeline();
    void exportAnimation();
    // The strip's height while it shows.
    int stripHeight() const;
    void updateChecks();
    // The labels made again from the panel, the surface and the pin, where
    // what they show may have changed; the window follows their height.
    void refreshBand();

    State& st_;
    Surface surface_;
    PictureRecorder picture_; // every command draws through it
    RunControl run_;
    RandomSource random_;
    DrawingArea* area_;
    WindowHost host_;
    Context ctx_;
    ParameterPanel panel_;
    PinnedPicture pin_;
    PictureView view_;
    WindowTitle title_;
    PanelRuns runs_;
    WindowScenes scenes_;
    WindowCommands commands_;
    Timeline timeline_;
    WindowMenus* menus_ = nullptr;
    PanelDock* dock_ = nullptr;
    ZoomNote* zoomNote_ = nullptr;
    TimelineStrip* strip_ = nullptr;
    std::unique_ptr<AnimationExport> export_;
    QProgressDialog* exportProgress_ = nullptr;
    ParameterPanelView* panelView_ = nullptr;
    LabelBand band_, leftBand_; // the picture's labels, and the pinned one's beside it
    int bandHeight_ = 0;        // of the labels shown, in the picture's logical pixels
    bool fitted_ = false;
    bool remembers_ = false;    // saveState when the window goes
    bool panelAtStart_ = false; // restoreState found the panel shown
    QRect normalGeometry_;
    QSize normalFrame_;
    std::unique_ptr<RunKeys> keys_; // first to go
};

} // namespace tolvane

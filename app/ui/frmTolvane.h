#pragma once
// The main window: fixed 3:2 frame, the menu tree built from the command
// table, the drawing area.
#include "app/CommandTable.h"
#include "app/ParameterPanel.h"
#include "app/SceneHistory.h"
#include "app/ui/WindowHost.h"
#include "core/Options.h"
#include "core/View.h"
#include "surface/CanvasRecorder.h"
#include "surface/Surface.h"

#include <QHash>
#include <QMainWindow>
#include <QTimer>

#include <optional>
#include <utility>

class QAction;
class QDockWidget;
class QMenu;
class QMenuBar;

namespace tolvane {

class DrawingArea;
class ParameterPanelView;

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
    DrawingArea* drawingArea() const { return area_; }
    // Menu item by its name ("M_file", "RS_start", ...).
    QAction* item(const QString& name) const { return items_.value(name); }
    QMenu* menu(const QString& name) const { return menus_.value(name); }

    // Runs a command of the table. A picture command disables every command
    // that may not run meanwhile, until it ends.
    void runCommand(const Command& cmd);

    // The place and the panel of the last session, from the settings, and
    // kept there from now on when the window goes. Only the program's own
    // window remembers (tests open many).
    void restoreState();
    void saveState() const;

    static void styleMenuBar(QMenuBar* bar);

    // Gives the window this outer size in pixels (the graph scale): the
    // drawing area takes what the frame and the menu bar leave, and the
    // persistent image follows it, keeping what was drawn at its top left.
    void setOuterSize(QSize outer);
    WindowHost& host() { return host_; }

    // Full screen, zoom: the picture drawn again from what was recorded.
    void changeView(CommandHost::ViewChange change);
    bool isFullScreenView() const { return fullScreen_; }
    const PlotView& plotView() const { return view_; }
    // The picture's logical size (the graph scale's), whatever the window.
    QSize pictureSize() const { return pictureSize_; }

    // The parameter panel (F9), Repeat (F5) and Pin (Ctrl+Shift+P).
    void panelAction(CommandHost::PanelAction action);
    ParameterPanel& parameterPanel() { return panel_; }
    ParameterPanelView* panelView() const { return panelView_; }
    QDockWidget* panelDock() const { return dock_; }
    // Runs the panel's command again with its values now (no dialog). A run
    // in progress is stopped first and the newest values drawn after it.
    void runPanel(bool paced = false);

    // Scenes: the picture shown as one value, drawn again from one, saved
    // and opened; Back and Forward through the pictures of this run.
    const SceneHistory& history() const { return history_; }
    // Draws a scene as its command would, without a dialog (the window
    // keeps its size), within a command's run (runCommand begins it); false
    // for a scene of no picture command.
    bool drawSceneNow(const Scene& scene);
    void goBack();
    void goForward();
    void saveScene();
    // Opens the scene file at `path`, or one chosen when `path` is empty.
    void openScene(const QString& path = {});
    QStringList recentScenes() const;

  protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

  private:
    void Form_Load(const QString& optionPath);
    void buildMenus();
    void fitWindow();
    void fitDrawingArea(QSize area);
    void setCommandsEnabled(bool on);
    void updateChecks();
    void setPaused(bool paused);
    void updateTitle();
    void setPlotView(const PlotView& v);
    // Places the picture for the window as it is now and draws it again
    // when its size, resolution or view changed (or always, when `force`).
    void applyView(bool force = false);
    // Tells the user that the picture cannot be had at the picture size and
    // this device pixel ratio.
    void tellNoPixels(double ratio);
    void scheduleView();
    void toggleFullScreen();
    void fixFrame(bool fixed);
    int panelWidth() const;
    void togglePanel();
    void togglePin();
    void schedulePanel();
    // What follows every command and panel run: the items on again, the
    // picture shown, values changed meanwhile drawn.
    void endRun();
    void showCommandLine();
    // The picture just drawn joins the history: the panel's scene, or the
    // scene drawn.
    void remember();
    void remember(Scene drawn);
    void addRecent(const QString& path);
    void buildRecentMenu();

    State& st_;
    Surface surface_;
    PictureRecorder picture_; // every command draws through it
    RunControl run_;
    RandomSource random_;
    DrawingArea* area_;
    WindowHost host_;
    Context ctx_;
    QHash<QString, QAction*> items_;
    QHash<QString, QMenu*> menus_;
    bool fitted_ = false;
    bool remembers_ = false;    // saveState when the window goes
    bool panelAtStart_ = false; // restoreState found the panel shown
    QSize pictureSize_;
    // The size and ratio whose pixels could not be had, last told.
    std::optional<std::pair<QSize, double>> refusedView_;
    PlotView view_;
    bool fullScreen_ = false;
    bool viewPending_ = false;
    QRect normalGeometry_;
    QSize normalFrame_;

    ParameterPanel panel_;
    QDockWidget* dock_ = nullptr;
    ParameterPanelView* panelView_ = nullptr;
    bool panelScheduled_ = false;
    QTimer commandLineTimer_;
    bool panelPending_ = false, pendingPaced_ = false;
    int lastGroup_ = -1, lastField_ = -1; // the value changed last
    // The pinned picture, drawn dimmed under the next ones.
    CanvasOps pinnedOps_;
    bool pinnedComplete_ = false;
    QImage pinnedImage_; // dimmed, as it was pinned
    bool panelRunning_ = false;
    bool commandsEnabled_ = true;
    SceneHistory history_;
    QList<QAction*> recentItems_;
    bool shownRefused_ = false; // the last panel run was refused
    // The refusal said last, and where.
    struct Said {
        int group = -1, field = -1;
        QString why;
    } said_;
};

} // namespace tolvane

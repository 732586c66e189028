#pragma once
// The main window: fixed 3:2 frame, the menu tree, the drawing area.
#include "app/Options.h"
#include "app/WindowHost.h"
#include "engines/Context.h"
#include "surface/Surface.h"

#include <QHash>
#include <QMainWindow>

class QAction;
class QMenu;
class QMenuBar;

namespace tolvane {

class DrawingArea;

class frmTolvane : public QMainWindow {
    Q_OBJECT
  public:
    explicit frmTolvane(State& st, const QString& optionPath = kOptionFile,
                        QWidget* parent = nullptr);
    ~frmTolvane() override;

    Surface& surface() { return surface_; }
    Context& context() { return ctx_; }
    RunControl& runControl() { return run_; }
    DrawingArea* drawingArea() const { return area_; }
    // Menu item by its name ("M_file", "RS_start", ...).
    QAction* item(const QString& name) const { return items_.value(name); }
    QMenu* menu(const QString& name) const { return menus_.value(name); }

    // Runs a command with every menu command but Quit disabled meanwhile.
    void runCommand(void (*command)(Context&));

    void Zplus_Click();
    void Xminus_Click();
    void M_quit_Click();

    // Drawing-area size for the 3:2 frame: client width from 9360 twips,
    // outer height = outer width * 400 / 600 in single precision.
    static QSize drawingAreaSize(double dpi, int frameW, int frameH, int menuH);
    // Height of a menu bar like the window's, for sizes computed without it.
    static int menuBarHeight();
    static void styleMenuBar(QMenuBar* bar);

  protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

  private:
    void Form_Load(const QString& optionPath);
    void buildMenus();
    void fitWindow();
    void setCommandsEnabled(bool on);

    State& st_;
    Surface surface_;
    RunControl run_;
    DrawingArea* area_;
    WindowHost host_;
    Context ctx_;
    QHash<QString, QAction*> items_;
    QHash<QString, QMenu*> menus_;
    bool fitted_ = false;
};

} // namespace tolvane

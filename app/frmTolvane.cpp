/*
 * Builds the main window around one surface, its drawing area, a host and the command context,
 * sizes it to a fixed 3:2 frame, and builds the menu tree with every item and submenu recorded by
 * name. Menu commands go through runCommand, which disables the other items while an engine
 * function runs on the shared context and the run control marks a command active. Escape, closing
 * the window and Quit each ask a running command to stop through that same run control. Form_Load
 * runs once from the constructor, and the frame is fitted again after the first show, once its
 * real size is known.
 */
#include "app/frmTolvane.h"

#include "app/AppIcon.h"
#include "app/DrawingArea.h"
#include "app/Startup.h"
#include "dialogs/Twips.h"
#include "engines/Commands.h"
#include "engines/Gravity.h"
#include "engines/SpinDistribution.h"
#include "engines/Trajectory.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTimer>

#include <functional>

namespace tolvane {

// Members initialise in declared order, which this list relies on: the surface exists before the
// drawing area that shows it, the area before the host given it, and run_ before the context that
// refers to it. The flags list no maximise button.
frmTolvane::frmTolvane(State& st, const QString& optionPath, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      st_(st), surface_(QSize(624, 392), screenDpi()), area_(new DrawingArea(surface_, this)),
      host_(st, this, area_), ctx_{st, surface_, host_, run_} {
    setObjectName(QStringLiteral("frmTolvane"));
    setWindowTitle(kAppTitle);
    setWindowIcon(appIcon());
    setCentralWidget(area_);
    // The surface can get its host only here, after host_ has been built from the area.
    surface_.setHost(&host_);
    surface_.setForeColor(QApplication::palette().color(QPalette::HighlightedText));
    buildMenus();
    // Installed on the application, not the window, so Escape is seen whichever widget has the
    // keyboard focus.
    qApp->installEventFilter(this);
    // Comes last: Zplus_Click looks up the ZPlus and Xminus items, so the menus must already
    // exist.
    Form_Load(optionPath);
}

// The filter sits on the application object, which in main outlives this window, so it is removed
// before the window goes.
frmTolvane::~frmTolvane() {
    qApp->removeEventFilter(this);
}

// At 96 dpi the 9360 twips (6.5 inches) give a 624-pixel client width. With frameW 16, frameH 39
// and menuH 21: outer width 640, outer height int(640 * 400 / 600) = 426 (truncated), area height
// 426 - 39 - 21 = 366. std::max keeps the height at least 1 when frame and menu exceed the outer
// height.
QSize frmTolvane::drawingAreaSize(double dpi, int frameW, int frameH, int menuH) {
    const int clientW = twipsToPx(9360, dpi);
    const int outerW = clientW + frameW;
    const int outerH = int(float(outerW) * 400.0f / 600.0f);
    return {clientW, std::max(1, outerH - frameH - menuH)};
}

void frmTolvane::styleMenuBar(QMenuBar* bar) {
    // The nine menus of the design fit the 624-pixel frame only in a compact
    // Gothic face, as the window system of the design drew them.
    bar->setStyleSheet(QStringLiteral("QMenuBar { font-family: \"IPAPGothic\"; font-size: 8.5pt; }"
                                      "QMenuBar::item { padding: 2px 4px; spacing: 0px; }"));
}

// A temporary bar, styled and captioned like the window's first menu, gives a bar height for sizes
// computed before the window or without it.
int frmTolvane::menuBarHeight() {
    QMenuBar bar;
    styleMenuBar(&bar);
    bar.addMenu(QStringLiteral("File(&F)"));
    return bar.sizeHint().height();
}

// The frame sizes are the differences between the framed and client geometries; they may be zero
// until the window is framed, which is why showEvent fits again.
void frmTolvane::fitWindow() {
    const double dpi = screenDpi();
    const int frameW = frameGeometry().width() - geometry().width();
    const int frameH = frameGeometry().height() - geometry().height();
    const int menuH = menuBar()->sizeHint().height();
    const QSize area = drawingAreaSize(dpi, frameW, frameH, menuH);
    // A fit that finds the same size leaves the surface as it is.
    if (area != surface_.size()) surface_.resize(area);
    area_->setFixedSize(area);
    // The window is fixed to exactly the area plus the menu bar, so the user cannot resize it away
    // from the 3:2 frame.
    setFixedSize(area.width(), area.height() + menuH);
}

void frmTolvane::Form_Load(const QString& optionPath) {
    // Persistent image: the surface. Fixed 3:2 frame at its first position.
    fitWindow();
    // The first position is given in twips and converted at the screen's dpi.
    move(twipsToPx(2955), twipsToPx(2430));
    // Any message text the startup produces is shown through the host, titled with the program's
    // name and with no icon.
    startupSequence(st_, surface_, optionPath, [this](const QString& text) {
        host_.message(text, kAppTitle, CommandHost::Icon::None);
    });
    // Runs after the startup, so the axis mode always begins at Z+ (1) whatever the startup left
    // in the state.
    Zplus_Click();
    surface_.setTextGrid();
}

void frmTolvane::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // fitted_ makes the deferred fit happen on the first show only, not on later shows after
    // minimising.
    if (!fitted_) {
        fitted_ = true;
        // The frame's size is known once the window manager has framed it.
        QTimer::singleShot(0, this, [this] {
            if (!run_.active()) fitWindow();
        });
    }
}

// Every menu (by its menuAction) and every action is stored in items_ under its object name, and
// menus also in menus_, so item() and setCommandsEnabled find them; a name added twice replaces
// the earlier entry.
void frmTolvane::buildMenus() {
    QMenuBar* bar = menuBar();
    styleMenuBar(bar);
    // Precondition: under is either the bar or a menu made by this lambda; any other widget is
    // treated as a QMenu.
    auto addMenu = [&](QWidget* under, const char* name, const QString& caption) {
        QMenu* m =
            under == bar ? bar->addMenu(caption) : static_cast<QMenu*>(under)->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        menus_.insert(QString::fromLatin1(name), m);
        items_.insert(QString::fromLatin1(name), m->menuAction());
        return m;
    };
    // An empty key sequence sets no shortcut, and an empty handler leaves the action unconnected,
    // so triggering it does nothing.
    auto add = [&](QMenu* m, const char* name, const QString& caption, const QKeySequence& key,
                   std::function<void()> handler) {
        QAction* a = m->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) a->setShortcut(key);
        if (handler) connect(a, &QAction::triggered, this, handler);
        items_.insert(QString::fromLatin1(name), a);
        return a;
    };
    // Wraps an engine function so the menu runs it through runCommand and its guards, never
    // directly.
    auto cmd = [this](void (*c)(Context&)) { return [this, c] { runCommand(c); }; };
    auto none = std::function<void()>();

    QMenu* file = addMenu(bar, "M_file", QStringLiteral("File(&F)"));
    add(file, "M_save", QStringLiteral("Save Window Image to File(&S)..."),
        QKeySequence(QStringLiteral("Ctrl+S")), none);
    add(file, "M_copy", QStringLiteral("Copy Window Image to Clip boad(&C)"),
        QKeySequence(QStringLiteral("Ctrl+C")), none);
    add(file, "ImagePrint", QStringLiteral("Print Out of Window Image(&P)"),
        QKeySequence(QStringLiteral("Ctrl+P")), none);
    add(file, "M_quit", QStringLiteral("Quit(&Q)"), QKeySequence(QStringLiteral("Ctrl+Q")),
        [this] { M_quit_Click(); });

    QMenu* disp = addMenu(bar, "Dist_color", QStringLiteral("Display(&L)"));
    add(disp, "Color_Set", QStringLiteral("Color mode(&N)"), QKeySequence(QStringLiteral("Ctrl+N")),
        cmd(Color_Set_Click));
    add(disp, "Mono_Set", QStringLiteral("B - W mode(&M)"), QKeySequence(QStringLiteral("Ctrl+M")),
        cmd(Mono_Set_Click));
    add(disp, "ScaleChange", QStringLiteral("Scale Change(&S)"), QKeySequence(), none);

    QMenu* fp = addMenu(bar, "FPFront", QStringLiteral("F.P.Front(&P)"));
    add(fp, "FPFStat", QStringLiteral("Static Case(&S)"), QKeySequence(QStringLiteral("Ctrl+I")),
        none);
    QMenu* fpm = addMenu(fp, "FPFMove", QStringLiteral("Moving Case(&M)"));
    add(fpm, "FPFRel", QStringLiteral("Relativitistic Case(&R)"), QKeySequence(), none);
    add(fpm, "FPFNonRel", QStringLiteral("Non-relativitistic(&N)"), QKeySequence(), none);

    QMenu* tr = addMenu(bar, "Traject", QStringLiteral("Trajectry(&R)"));
    add(tr, "RS_start", QStringLiteral("Rest Source(&R) ..."),
        QKeySequence(QStringLiteral("Ctrl+R")), cmd(RS_start_Click));
    add(tr, "MV_start", QStringLiteral("Moving Source(&M)..."),
        QKeySequence(QStringLiteral("Ctrl+T")), cmd(MV_start_Click));
    add(tr, "RM_start", QStringLiteral("Rest and Moving Source(&D)..."),
        QKeySequence(QStringLiteral("Ctrl+D")), cmd(RM_start_Click));
    add(tr, "Gravity", QStringLiteral("Gravitational Line Pulse(&G)..."),
        QKeySequence(QStringLiteral("Ctrl+G")), cmd(Gravity_Click));
    add(tr, "GandNoG", QStringLiteral("Gravitational and Non_G(&N)..."),
        QKeySequence(QStringLiteral("Ctrl+J")), cmd(GandNoG_Click));

    QMenu* q = addMenu(bar, "QDis", QStringLiteral("Coulomb(&Q)"));
    QMenu* axis = addMenu(q, "AxisMode", QStringLiteral("Axis Mode(&A)"));
    QAction* zp = add(axis, "ZPlus", QStringLiteral("Z+ Mode(&Z)"),
                      QKeySequence(QStringLiteral("Ctrl+Z")), [this] { Zplus_Click(); });
    QAction* xm = add(axis, "Xminus", QStringLiteral("X- Mode(&X)"),
                      QKeySequence(QStringLiteral("Ctrl+X")), [this] { Xminus_Click(); });
    // The two axis items are not in an action group; Zplus_Click and Xminus_Click keep exactly one
    // of them checked.
    zp->setCheckable(true);
    xm->setCheckable(true);
    zp->setChecked(true);
    add(q, "QRs_Start", QStringLiteral("Rest Source(&R)..."),
        QKeySequence(QStringLiteral("Ctrl+E")), none);
    add(q, "QMv_Start", QStringLiteral("Moving Source(&M)..."),
        QKeySequence(QStringLiteral("Ctrl+V")), none);
    add(q, "QRM_Start", QStringLiteral("Rest and Move(&D)..."),
        QKeySequence(QStringLiteral("Ctrl+U")), none);

    QMenu* mk = addMenu(bar, "MK_Thory", QStringLiteral("L.P.Dist.(&M)"));
    add(mk, "Drag_start", QStringLiteral("Dragging(&R)..."), QKeySequence(QStringLiteral("Ctrl+F")),
        none);
    add(mk, "Non_Rel_Drag", QStringLiteral("Non-Rel Dragging(&N)..."),
        QKeySequence(QStringLiteral("Ctrl+L")), none);
    add(mk, "Aber_Start", QStringLiteral("Aberration(&B)..."),
        QKeySequence(QStringLiteral("Ctrl+B")), none);
    add(mk, "SpinDis", QStringLiteral("Spin Distribution(&D)"),
        QKeySequence(QStringLiteral("Ctrl+H")), cmd(SpinDis_Click));

    QMenu* sch = addMenu(bar, "Schrdngr", QStringLiteral("Schrodinger(&S)"));
    add(sch, "SCHR_start", QStringLiteral("Schrodinger Wave(&W)..."),
        QKeySequence(QStringLiteral("Ctrl+W")), none);
    add(sch, "Non_Rel_Traj", QStringLiteral("Non Relativity Trajectry(&T)..."),
        QKeySequence(QStringLiteral("Ctrl+K")), cmd(Non_Rel_Traj_Click));

    QMenu* tools = addMenu(bar, "Tools", QStringLiteral("Tools(&T)"));
    add(tools, "Data_Set", QStringLiteral("Data(&D)..."), QKeySequence(), none);
    add(tools, "Option", QStringLiteral("Option(&O)..."), QKeySequence(QStringLiteral("Ctrl+O")),
        none);

    QMenu* help = addMenu(bar, "mnHelp", QStringLiteral("Help(&H)"));
    add(help, "mnSim", QStringLiteral("Simulation Menu(&M)"), QKeySequence(Qt::Key_F1), none);
}

// Submenu actions are skipped so menus stay openable during a run, and Quit stays enabled so a run
// can always be left.
void frmTolvane::setCommandsEnabled(bool on) {
    for (auto it = items_.cbegin(); it != items_.cend(); ++it) {
        QAction* a = it.value();
        if (a->menu() || it.key() == QLatin1String("M_quit")) continue;
        a->setEnabled(on);
    }
}

void frmTolvane::runCommand(void (*command)(Context&)) {
    // A second command while one is active is ignored, not queued.
    if (run_.active()) return; // one command at a time
    run_.beginCommand();
    setCommandsEnabled(false);
    // The command runs to its end inside this call; meanwhile Escape, closing and Quit can only
    // ask it to stop through run_.
    command(ctx_);
    // The busy pointer is cleared here whatever state the command left it in.
    host_.setBusyPointer(false);
    setCommandsEnabled(true);
    // The run ends only after the items are enabled again; the area is then repainted to show the
    // final picture.
    run_.endCommand();
    area_->update();
}

void frmTolvane::Zplus_Click() {
    item(QStringLiteral("ZPlus"))->setChecked(true);
    item(QStringLiteral("Xminus"))->setChecked(false);
    // Axis mode 1 stands for Z+; Xminus_Click sets 2.
    st_.frm.axisMode = 1;
}

void frmTolvane::Xminus_Click() {
    item(QStringLiteral("Xminus"))->setChecked(true);
    item(QStringLiteral("ZPlus"))->setChecked(false);
    st_.frm.axisMode = 2;
}

// closeAllWindows sends each window a close event, so closeEvent runs too; quit then ends the
// event loop even if a command is still returning.
void frmTolvane::M_quit_Click() {
    // A run in progress stops at its next step; the main loop then ends.
    run_.requestStop();
    QApplication::closeAllWindows();
    QApplication::quit();
}

// With no command active, accepting the close is all that is done; with one active, the run is
// asked to stop and the event loop told to quit.
void frmTolvane::closeEvent(QCloseEvent* e) {
    if (run_.active()) {
        run_.requestStop();
        QApplication::quit();
    }
    e->accept();
}

// The filter sees events of every object in the application; it consumes only Escape during a run,
// and all other events go on unchanged.
bool frmTolvane::eventFilter(QObject* obj, QEvent* e) {
    // Escape stops the run in progress, unless a dialog has the keyboard.
    if (e->type() == QEvent::KeyPress && run_.active() && !QApplication::activeModalWidget()) {
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            run_.requestStop();
            return true;
        }
    }
    return QMainWindow::eventFilter(obj, e);
}

} // namespace tolvane

#include "app/ui/frmTolvane.h"

#include "app/ui/AppIcon.h"
#include "app/ui/DrawingArea.h"
#include "app/ui/ParameterPanelView.h"
#include "core/ForwardingHost.h"
#include "core/Pace.h"
#include "core/Startup.h"
#include "core/Twips.h"
#include "core/WindowGeometry.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QTimer>
#include <string_view>

#include <cmath>

namespace tolvane {

namespace {
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(frmTolvane)
};

// Hands each dialog's answer to the parameter panel.
class AnswerRecorder : public ForwardingHost {
  public:
    AnswerRecorder(CommandHost& inner, ParameterPanel& panel, const State& st)
        : ForwardingHost(inner), panel_(panel), st_(st) {}
    void runDialog(DialogModel& dialog) override {
        ForwardingHost::runDialog(dialog);
        if (st_.cancelFlag == 0) panel_.answered(phase_, dialog, st_);
        ++phase_;
    }

  private:
    ParameterPanel& panel_;
    const State& st_;
    int phase_ = 0;
};

// The panel's width in the window, in pixels.
constexpr int kPanelWidth = 264;
// How long the panel's values rest before its command line follows them.
constexpr int kCommandLineRestMs = 200;
// What the panel's command line calls an options file holding its options.
const QString kPanelOptionsName = QStringLiteral("OPTIONS-FILE");

} // namespace

frmTolvane::frmTolvane(State& st, const QString& optionPath, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      st_(st), surface_(defaultDrawingAreaSize(screenDpi()), screenDpi()), picture_(surface_),
      area_(new DrawingArea(surface_, this)),
      host_(this, area_, optionPath), ctx_{st,      surface_,  host_,    run_,
                                           random_, &picture_, &picture_} {
    setObjectName(QStringLiteral("frmTolvane"));
    setWindowTitle(kAppTitle);
    setWindowIcon(appIcon());
    setCentralWidget(area_);
    picture_.setForeColor(QApplication::palette().color(QPalette::HighlightedText));
    buildMenus();
    buildRecentMenu();
    host_.resizeWindow = [this](QSize outer) { setOuterSize(outer); };
    host_.viewChange = [this](CommandHost::ViewChange c) { changeView(c); };
    host_.panelActions = [this](CommandHost::PanelAction a) { panelAction(a); };
    dock_ = new QDockWidget(this);
    dock_->setObjectName(QStringLiteral("ParameterPanelDock"));
    dock_->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock_->setTitleBarWidget(new QWidget(dock_)); // F9 shows and hides it
    panelView_ = new ParameterPanelView(panel_, dock_);
    dock_->setWidget(panelView_);
    addDockWidget(Qt::RightDockWidgetArea, dock_);
    dock_->hide();
    connect(panelView_, &ParameterPanelView::edited, this, [this](int group, int field) {
        lastGroup_ = group;
        lastField_ = field;
        schedulePanel();
    });
    commandLineTimer_.setSingleShot(true);
    commandLineTimer_.setInterval(kCommandLineRestMs);
    connect(&commandLineTimer_, &QTimer::timeout, this, &frmTolvane::showCommandLine);
    connect(panelView_, &ParameterPanelView::copyRequested, this, [this] {
        if (commandLineTimer_.isActive()) showCommandLine();
        panelView_->copyCommandLine();
    });
    connect(panelView_, &ParameterPanelView::saveSceneRequested, this,
            [this] { runCommand(*findCommand(QStringLiteral("M_saveScene"))); });
    connect(area_, &DrawingArea::viewChanged, this, &frmTolvane::scheduleView);
    connect(area_, &DrawingArea::zoomRequested, this, [this](double factor, QPointF at) {
        setPlotView(zoomAbout(view_, factor, at, pictureSize_));
    });
    connect(area_, &DrawingArea::panRequested, this, [this](QPointF by) {
        if (view_.zoom == 1) return; // a picture at its own size stays put
        setPlotView({view_.zoom, view_.pan + by});
    });
    qApp->installEventFilter(this);
    Form_Load(optionPath);
}

frmTolvane::~frmTolvane() {
    qApp->removeEventFilter(this);
    if (remembers_) saveState();
    // Modeless dialogs work on this window's state and surface.
    host_.closeModeless();
    // The panel's widgets work on its model, a member that goes before the
    // window's children do (a box losing the focus would still write to it).
    delete dock_;
    dock_ = nullptr;
    panelView_ = nullptr;
}

void frmTolvane::styleMenuBar(QMenuBar* bar) {
    // The nine menus of the design fit the 624-pixel frame only in a compact
    // Gothic face, as the window system of the design drew them.
    bar->setStyleSheet(QStringLiteral("QMenuBar { font-family: \"IPAPGothic\"; font-size: 8.5pt; }"
                                      "QMenuBar::item { padding: 2px 4px; spacing: 0px; }"));
    bar->setFixedHeight(menuBarHeight(screenDpi()));
}

void frmTolvane::fitWindow() {
    const int frameW = frameGeometry().width() - geometry().width();
    const int frameH = frameGeometry().height() - geometry().height();
    fitDrawingArea(drawingAreaSize(screenDpi(), frameW, frameH, menuBar()->height()));
}

void frmTolvane::fitDrawingArea(QSize area) {
    pictureSize_ = area;
    if (fullScreen_) {
        // The frame follows when full screen ends; the picture now.
        applyView(true);
        return;
    }
    fixFrame(true);
    applyView(true);
}

void frmTolvane::setOuterSize(QSize outer) {
    const int frameW =
        fullScreen_ ? normalFrame_.width() : frameGeometry().width() - geometry().width();
    const int frameH =
        fullScreen_ ? normalFrame_.height() : frameGeometry().height() - geometry().height();
    const int menuH = menuBar()->height();
    fitDrawingArea(
        QSize(outer.width() - frameW, outer.height() - frameH - menuH).expandedTo(QSize(1, 1)));
}

void frmTolvane::applyView(bool force) {
    viewPending_ = false;
    const double screenRatio = area_->devicePixelRatioF();
    QRect place(QPoint(0, 0), pictureSize_);
    double ratio = screenRatio;
    if (fullScreen_) {
        const FitPlacement fit = fitPicture(area_->size(), pictureSize_);
        place = fit.rect;
        ratio = fit.scale * screenRatio;
    }
    const bool same = surface_.size() == pictureSize_ && surface_.pixelRatio() == ratio &&
                      surface_.zoom() == view_.zoom && surface_.pan() == view_.pan;
    if (force || !same) {
        // Where the pixels of the new image cannot be had, the picture
        // shown stays as it is and the user is told.
        bool made = true;
        if (picture_.complete()) {
            const double zoom = surface_.zoom();
            const QPointF pan = surface_.pan();
            surface_.setView(view_.zoom, view_.pan);
            if (st_.frm.pinned && pinnedComplete_) {
                // The pinned picture drawn again the same way, dimmed.
                surface_.setUnderlay({});
                made = surface_.reset(pictureSize_, ratio);
                if (made) {
                    replay(pinnedOps_, surface_);
                    surface_.setUnderlay(dimmed(surface_.image()));
                }
            } else if (st_.frm.pinned) {
                // Too large a picture to keep: its pixels, scaled (none
                // when they cannot be had).
                surface_.setUnderlay(pinnedImage_.scaled(devicePixels(pictureSize_, ratio)));
            }
            made = made && surface_.reset(pictureSize_, ratio);
            if (made)
                replay(picture_.ops(), surface_);
            else
                surface_.setView(zoom, pan);
        } else {
            // Too large a picture to keep: its pixels, as they are drawn,
            // are all there is (cut off or widened at a new size, as the
            // design has it, or scaled at a new resolution).
            view_ = {surface_.zoom(), surface_.pan()};
            if (surface_.pixelRatio() == ratio) {
                if (surface_.size() != pictureSize_) made = surface_.resize(pictureSize_);
            } else {
                const QImage kept = surface_.image();
                made = surface_.reset(pictureSize_, ratio);
                if (made) surface_.drawImage(kept);
            }
        }
        if (made)
            refusedView_.reset();
        else
            tellNoPixels(ratio);
        surface_.takeDirty();
    }
    area_->setPlacement(place);
    area_->update();
    updateTitle();
}

void frmTolvane::tellNoPixels(double ratio) {
    // Said once for a size and resolution, however often the view is
    // placed again meanwhile; after the event that asked for it.
    const std::pair<QSize, double> request{pictureSize_, ratio};
    if (refusedView_ == request) return;
    refusedView_ = request;
    QString text = pictureMemoryText(pictureSize_, ratio);
    text[0] = text[0].toUpper();
    text += QStringLiteral(".\r\n") + Txt::tr("The picture shown is kept.");
    QTimer::singleShot(
        0, this, [this, text] { host_.message(text, kAppTitle, CommandHost::Icon::Exclamation); });
}

void frmTolvane::scheduleView() {
    if (viewPending_) return;
    viewPending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (viewPending_) applyView();
    });
}

void frmTolvane::setPlotView(const PlotView& v) {
    if (v == view_) return;
    if (!picture_.complete()) return; // nothing to draw again from
    view_ = v;
    scheduleView();
    updateTitle();
}

void frmTolvane::changeView(CommandHost::ViewChange change) {
    using V = CommandHost::ViewChange;
    const QPointF centre(pictureSize_.width() / 2.0, pictureSize_.height() / 2.0);
    switch (change) {
    case V::FullScreen:
        toggleFullScreen();
        break;
    case V::ZoomIn:
        setPlotView(zoomAbout(view_, 2, centre, pictureSize_));
        break;
    case V::ZoomOut:
        setPlotView(zoomAbout(view_, 0.5, centre, pictureSize_));
        break;
    case V::ZoomReset:
        setPlotView({});
        break;
    }
}

void frmTolvane::fixFrame(bool fixed) {
    if (fixed) {
        area_->setFixedSize(pictureSize_);
        // The panel widens the window; the drawing area keeps its size.
        const int panel =
            st_.frm.panelShown
                ? panelWidth() +
                      style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this)
                : 0;
        setFixedSize(pictureSize_.width() + panel, pictureSize_.height() + menuBar()->height());
    } else {
        area_->setMinimumSize(1, 1);
        area_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setMinimumSize(1, 1);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void frmTolvane::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    // The window manager may end full screen itself.
    if (e->type() == QEvent::WindowStateChange && fullScreen_ &&
        !(windowState() & Qt::WindowFullScreen))
        toggleFullScreen();
}

void frmTolvane::toggleFullScreen() {
    if (!fullScreen_) {
        normalGeometry_ = geometry();
        normalFrame_ = QSize(frameGeometry().width() - geometry().width(),
                             frameGeometry().height() - geometry().height());
        fullScreen_ = true;
        fixFrame(false);
        dock_->setFixedWidth(panelWidth());
        showFullScreen();
    } else {
        fullScreen_ = false;
        showNormal();
        dock_->setFixedWidth(panelWidth());
        fixFrame(true);
        setGeometry(QRect(normalGeometry_.topLeft(), size()));
    }
    applyView(true);
}

void frmTolvane::Form_Load(const QString& optionPath) {
    // Persistent image: the surface. Fixed 3:2 frame, its client area at its
    // first position (setGeometry places the client area, move the frame).
    fitWindow();
    setGeometry(QRect(QPoint(twipsToPx(2955), twipsToPx(2430)), size()));
    startupSequence(st_, surface_, optionPath, [this](const QString& text) {
        host_.message(text, kAppTitle, CommandHost::Icon::None);
    });
    // The drawing pace of the last start; watching is the first start's.
    const int pace = QSettings().value(QStringLiteral("pace"), int(Pace::Watch)).toInt();
    st_.frm.pace = int16_t(pace >= Pace::AtOnce && pace <= Pace::Slowly ? pace : Pace::Watch);
    run_.paceRate = paceRate(st_.frm.pace);
    updateChecks();
    surface_.setTextGrid();
    // The recorded picture starts from the blank area in its text grid.
    picture_.clear();
}

void frmTolvane::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!fitted_) {
        fitted_ = true;
        // The frame's size is known once the window manager has framed it.
        QTimer::singleShot(0, this, [this] {
            if (!run_.active()) fitWindow();
            if (panelAtStart_ && !st_.frm.panelShown) togglePanel();
            panelAtStart_ = false;
        });
    }
}

namespace {
const QString kPlaceKey = QStringLiteral("window/place");
const QString kPanelKey = QStringLiteral("window/panel");
} // namespace

void frmTolvane::restoreState() {
    remembers_ = true;
    QSettings settings;
    panelAtStart_ = settings.value(kPanelKey, false).toBool();
    const QPoint place = settings.value(kPlaceKey).toPoint();
    if (!settings.contains(kPlaceKey)) return;
    // Only where a screen still shows the top of the window (a screen may
    // have gone since); else the designed first place stays.
    const QRect top(place, QSize(std::min(width(), 200), 40));
    for (const QScreen* s : QGuiApplication::screens())
        if (s->availableGeometry().intersected(top).size() == top.size()) {
            setGeometry(QRect(place, size()));
            return;
        }
}

void frmTolvane::saveState() const {
    QSettings settings;
    settings.setValue(kPlaceKey, fullScreen_ ? normalGeometry_.topLeft() : geometry().topLeft());
    settings.setValue(kPanelKey, st_.frm.panelShown);
}

void frmTolvane::buildMenus() {
    QMenuBar* bar = menuBar();
    styleMenuBar(bar);
    for (const Command& c : commandTable()) {
        const QString name = QString::fromLatin1(c.object);
        const QString caption = QCoreApplication::translate("Menu", c.caption);
        QMenu* under = c.under ? menus_.value(QString::fromLatin1(c.under)) : nullptr;
        QAction* a = nullptr;
        if (c.kind == Command::Kind::Separator) {
            under->addSeparator()->setObjectName(name);
            continue;
        }
        if (c.kind == Command::Kind::Menu) {
            QMenu* m = under ? under->addMenu(caption) : bar->addMenu(caption);
            m->setObjectName(name);
            menus_.insert(name, m);
            a = m->menuAction();
        } else {
            a = under->addAction(caption);
            if (*c.shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(c.shortcut)));
            connect(a, &QAction::triggered, this, [this, cmd = &c] { runCommand(*cmd); });
        }
        a->setObjectName(name);
        items_.insert(name, a);
    }
}

void frmTolvane::updateChecks() {
    for (const Command& c : commandTable()) {
        if (!c.checked) continue;
        QAction* a = items_.value(QString::fromLatin1(c.object));
        // Only the checked item shows a mark; an unchecked one shows no box.
        const bool on = c.checked(st_);
        a->setCheckable(on);
        a->setChecked(on);
    }
    // Nothing to repeat before the first picture.
    items_.value(QStringLiteral("RepeatLast"))->setEnabled(panel_.command() != nullptr);
    if (!run_.active()) {
        items_.value(QStringLiteral("Back"))->setEnabled(history_.canBack());
        items_.value(QStringLiteral("Forward"))->setEnabled(history_.canForward());
        items_.value(QStringLiteral("M_saveScene"))->setEnabled(history_.current() != nullptr);
    }
}

void frmTolvane::setCommandsEnabled(bool on) {
    if (on == commandsEnabled_) return;
    commandsEnabled_ = on;
    for (const Command& c : commandTable())
        if (c.kind == Command::Kind::Item && !c.duringRun)
            items_.value(QString::fromLatin1(c.object))->setEnabled(on);
}

void frmTolvane::runCommand(const Command& cmd) {
    if (cmd.duringRun) {
        execute(ctx_, cmd);
        updateChecks();
        return;
    }
    if (run_.active()) return; // one command at a time
    run_.beginCommand();
    setCommandsEnabled(false);
    // A new picture starts at its own size.
    if (cmd.isPicture() &&
        (view_ != PlotView{} || surface_.zoom() != 1 || !surface_.pan().isNull())) {
        view_ = {};
        applyView(true);
    }
    const uint64_t seed = random_.seedFromClock();
    if (cmd.isPicture()) {
        // The panel takes the values the dialogs are answered with.
        panel_.begin(cmd, st_, seed);
        // Its values are the old picture's until the new one has its own.
        panelView_->setEnabled(false);
        shownRefused_ = false;
        said_ = {};
        AnswerRecorder answers(host_, panel_, st_);
        Context ctx{st_, surface_, answers, run_, random_, ctx_.drawOn, ctx_.recording};
        execute(ctx, cmd);
        if (panel_.end()) remember();
        lastGroup_ = lastField_ = -1;
        panelView_->rebuild();
    } else {
        const std::vector<double> options = optionsOf(st_);
        execute(ctx_, cmd);
        // The options dialog's OK: the panel shows the new options, and a
        // panel in view draws its picture with them.
        if (cmd.object == std::string_view("Option") && options != optionsOf(st_) &&
            panel_.takeOptions(st_) && st_.frm.panelShown)
            panelPending_ = true;
    }
    endRun();
}

void frmTolvane::endRun() {
    host_.endRun();
    host_.setBusyPointer(false);
    setCommandsEnabled(true);
    run_.endCommand();
    setPaused(false);
    updateChecks();
    area_->updateDrawn();
    panelView_->setEnabled(true);
    panelView_->refresh();
    // The picture first: the command line under the values follows once
    // they rest, not at each step of a slider dragged.
    commandLineTimer_.start();
    // Values changed during the run are drawn now.
    if (panelPending_) schedulePanel();
}

void frmTolvane::showCommandLine() {
    commandLineTimer_.stop();
    // A refused value left the picture of other values.
    if (shownRefused_) {
        panelView_->setCommandLine({});
        return;
    }
    QStringList view{QStringLiteral("--size"),
                     QStringLiteral("%1x%2").arg(pictureSize_.width()).arg(pictureSize_.height())};
    if (view_.zoom != 1 && view_.pan.isNull())
        view << QStringLiteral("--zoom") << QString::number(view_.zoom, 'g', 17);
    QString line = panel_.commandLine(st_, kPanelOptionsName, view);
    if (panel_.optionsChanged(st_))
        line += QStringLiteral("\n(") +
                Txt::tr("%1: an options file holding the values under Options.)")
                    .arg(kPanelOptionsName);
    panelView_->setCommandLine(line);
}

void frmTolvane::panelAction(CommandHost::PanelAction action) {
    using A = CommandHost::PanelAction;
    switch (action) {
    case A::Toggle:
        togglePanel();
        break;
    case A::Repeat:
        runPanel(true);
        break;
    case A::Pin:
        togglePin();
        break;
    case A::Back:
        goBack();
        break;
    case A::Forward:
        goForward();
        break;
    case A::SaveScene:
        saveScene();
        break;
    case A::OpenScene:
        openScene();
        break;
    }
}

int frmTolvane::panelWidth() const {
    if (!fullScreen_ || !screen()) return kPanelWidth;
    // Full screen: a share of the screen, the picture drawn in what is left.
    return std::max(kPanelWidth, screen()->geometry().width() / 5);
}

void frmTolvane::togglePanel() {
    st_.frm.panelShown = !st_.frm.panelShown;
    dock_->setFixedWidth(panelWidth());
    if (st_.frm.panelShown) {
        panelView_->rebuild();
        showCommandLine();
    }
    dock_->setVisible(st_.frm.panelShown);
    if (!fullScreen_) fixFrame(true);
    if (st_.frm.panelShown) {
        panelView_->focusFirst();
    }
    updateChecks();
}

void frmTolvane::togglePin() {
    st_.frm.pinned = !st_.frm.pinned;
    if (st_.frm.pinned) {
        pinnedOps_ = picture_.ops();
        pinnedComplete_ = picture_.complete();
        pinnedImage_ = dimmed(surface_.image());
        surface_.setUnderlay(pinnedImage_);
    } else {
        pinnedOps_ = CanvasOps();
        pinnedComplete_ = false;
        pinnedImage_ = QImage();
        surface_.setUnderlay({});
    }
    // The picture shown loses its underlay, or has its own under it.
    if (picture_.complete()) applyView(true);
    updateChecks();
    updateTitle();
}

void frmTolvane::schedulePanel() {
    if (panelScheduled_) return;
    panelScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        if (panelScheduled_) runPanel(pendingPaced_);
    });
}

void frmTolvane::runPanel(bool paced) {
    panelScheduled_ = false;
    if (!panel_.command()) return;
    if (run_.active()) {
        // A command from the menu runs on: the panel takes its values when
        // it ends.
        if (!panelRunning_) return;
        // The newest values are drawn once the run in progress has stopped;
        // values changed meanwhile are dropped, not queued.
        panelPending_ = true;
        pendingPaced_ = pendingPaced_ || paced;
        run_.requestStop();
        return;
    }
    panelPending_ = false;
    pendingPaced_ = false;
    panel_.clearRefusals();
    panelRunning_ = true;
    run_.beginCommand();
    // A new value is often drawn before any event could reach a command.
    host_.beginRun([this] { setCommandsEnabled(false); });
    // A changed value is drawn at once; Repeat at the pace chosen.
    run_.paceRate = paced ? paceRate(st_.frm.pace) : 0;
    // A refused value leaves the picture as it was.
    const bool wasComplete = picture_.complete();
    CanvasOps previous = picture_.takeOps();
    const QImage previousImage = wasComplete ? QImage() : surface_.snapshot();
    random_.seed(panel_.seed());
    const PanelOutcome out = runFromPanel(ctx_, panel_);
    shownRefused_ = out.refused;
    if (out.refused) {
        picture_.restoreOps(std::move(previous), wasComplete);
        if (wasComplete)
            applyView(true);
        else
            surface_.drawImage(previousImage);
    } else {
        // The picture shown is the panel's command's (Save proposes its name).
        st_.simKind = *panel_.command()->simKind;
        picture_.giveBack(std::move(previous));
        remember(out.scene);
    }
    if (!out.why.isEmpty()) {
        int group = out.group, field = out.field;
        if (group < 0 && out.why == said_.why) {
            // Still refused: where it was said first.
            group = said_.group;
            field = said_.field;
        } else if (group < 0) {
            // The command did not say which value: the one changed last.
            group = std::max(lastGroup_, 0);
            field = lastGroup_ >= 0 ? lastField_ : 0;
        }
        panel_.setRefusal(group, field, out.why);
        said_ = {group, field, out.why};
    } else {
        said_ = {};
    }
    run_.paceRate = paceRate(st_.frm.pace);
    panelRunning_ = false;
    endRun();
}

void frmTolvane::closeEvent(QCloseEvent* e) {
    // Closing the window ends the program, as Quit does, also while a run or
    // a modeless dialog would keep it going.
    if (run_.active() || !host_.modeless().empty()) {
        run_.requestStop();
        host_.closeModeless();
        QApplication::quit();
    }
    if (remembers_) saveState();
    e->accept();
}

void frmTolvane::setPaused(bool paused) {
    run_.paused = paused;
    updateTitle();
}

void frmTolvane::updateTitle() {
    setWindowTitle(stateTitle(run_.paused, view_.zoom, st_.frm.pinned));
}

bool frmTolvane::eventFilter(QObject* obj, QEvent* e) {
    // Escape stops the run in progress and Space pauses or resumes it, unless
    // a dialog, a message box or a menu has the keyboard (there Escape closes
    // the menu).
    if (e->type() == QEvent::KeyPress && run_.active() && !QApplication::activeModalWidget() &&
        !QApplication::activePopupWidget()) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            run_.requestStop();
            return true;
        }
        if (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier) {
            setPaused(!run_.paused);
            return true;
        }
    }
    return QMainWindow::eventFilter(obj, e);
}

} // namespace tolvane

/*
 * Builds the main window around state shared by several app objects. The member initializer list
 * creates the surface, recorder, host and context first, then the view, title, runs, scenes and
 * commands that take references to those, so member order in the class must be kept. wire() then
 * gives those objects callbacks back into the widgets. The window's size follows the picture:
 * fixFrame pins it to the shown picture, label band, panel and timeline strip, and frees it in
 * full screen. Settings restore and save the place, and closing quits the program even during a
 * run.
 */
#include "app/ui/frmTolvane.h"

#include "app/ui/AppIcon.h"
#include "app/ui/DrawingArea.h"
#include "app/ui/ParameterPanelView.h"
#include "app/ui/TimelineStrip.h"
#include "app/ui/WindowPlace.h"
#include "app/ui/ZoomNote.h"
#include "core/Twips.h"
#include "core/WindowGeometry.h"
#include "output/SideBySide.h"
#include "output/ui/PrintPreview.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QProgressDialog>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvane {

namespace {
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(ExportAnimation)
};
} // namespace

// The two lambdas given to view_ and runs_ defer work to the next event-loop turn on this window,
// so it never runs inside the caller's own call.
frmTolvane::frmTolvane(State& st, const QString& optionPath, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      st_(st), surface_(defaultDrawingAreaSize(screenDpi()), screenDpi()), picture_(surface_),
      area_(new DrawingArea(surface_, this)),
      host_(this, area_, optionPath), ctx_{st,      surface_,  host_,    run_,
                                           random_, &picture_, &picture_},
      pin_(st.frm.pinned),
      view_(surface_, picture_, pin_, host_,
            [this](std::function<void()> f) { QTimer::singleShot(0, this, std::move(f)); }),
      title_(run_, st, view_),
      runs_(ctx_, panel_, picture_, view_,
            [this](std::function<void()> f) { QTimer::singleShot(0, this, std::move(f)); }),
      scenes_(ctx_, panel_, runs_, view_),
      commands_({ctx_, picture_, panel_, pin_, view_, title_, runs_, scenes_}),
      timeline_(picture_) {
    // ctx_ is built before view_ exists, so its left pointer can only be filled in here.
    ctx_.left = &view_.left();
    setObjectName(QStringLiteral("frmTolvane"));
    setWindowTitle(kAppTitle);
    setWindowIcon(appIcon());
    // The drawing area, and the timeline's strip under it when shown.
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(area_);
    strip_ = new TimelineStrip(timeline_, central);
    strip_->hide();
    column->addWidget(strip_);
    setCentralWidget(central);
    // The foreground colour comes from the palette's highlighted-text colour.
    picture_.setForeColor(QApplication::palette().color(QPalette::HighlightedText));
    menus_ = new WindowMenus(menuBar(), [this](const Command& c) { runCommand(c); });
    dock_ = new PanelDock(panel_, this, [this] { return runs_.commandLine(pictureSize()); });
    panelView_ = dock_->view();
    zoomNote_ = new ZoomNote(area_, this);
    // wire() comes before Form_Load, which starts the commands, so every callback is already in
    // place.
    wire();
    keys_ = std::make_unique<RunKeys>(
        run_, [this] { title_.setPaused(!run_.paused); },
        [this] {
            // Space toggles timeline play only while the strip shows, the timeline is usable and
            // this window is active; the return value reports whether it acted.
            if (!st_.frm.timelineShown || !timeline_.usable() ||
                QApplication::activeWindow() != this)
                return false;
            timeline_.togglePlay();
            return true;
        });
    Form_Load(optionPath);
}

// Sets every callback the app objects use to reach the window, then connects the panel's and
// drawing area's signals to them.
void frmTolvane::wire() {
    host_.resizeWindow = [this](QSize outer) { setOuterSize(outer); };
    view_.areaSize = [this] { return area_->size(); };
    view_.screenRatio = [this] { return area_->devicePixelRatioF(); };
    view_.placed = [this](QRect place) {
        area_->setLeft(view_.left().image);
        area_->setPlacement(place);
        area_->update();
        title_.update();
        // A new placement can change the label band's content, so the band is rebuilt with it.
        refreshBand();
    };
    view_.bandHeight = [this] { return bandHeight_; };
    view_.changed = [this] {
        title_.update();
        zoomNote_->viewChanged(view_.view().zoom, view_.fullScreen(), area_->placement());
    };
    title_.show = [this](const QString& t) { setWindowTitle(t); };
    // A new value is often drawn before any event could reach a command.
    runs_.begins = [this] { host_.beginRun([this] { menus_->setCommandsEnabled(false); }); };
    runs_.ended = [this] { commands_.endRun(); };
    runs_.drawn = [this](Scene s) { scenes_.remember(std::move(s)); };
    runs_.busy = [this] { panelView_->setEnabled(false); };
    runs_.filled = [this] { panelView_->rebuild(); };
    scenes_.described = [this](const QString& d) { area_->setAccessibleDescription(d); };
    const auto open = [this](const QString& path) { commands_.openRecent(path); };
    // The lambda is called once right away, so the File menu lists the recent files from the
    // start.
    scenes_.recentChanged = [this, open] { menus_->setRecent(scenes_.recent(), open); };
    scenes_.recentChanged();
    commands_.enableCommands = [this](bool on) { menus_->setCommandsEnabled(on); };
    commands_.updateChecks = [this] { updateChecks(); };
    commands_.togglePanel = [this] { togglePanel(); };
    commands_.toggleFullScreen = [this] { toggleFullScreen(); };
    commands_.labelsChanged = [this] { refreshBand(); };
    commands_.shownSizeChanged = [this] {
        if (!view_.fullScreen()) fixFrame(true);
    };
    commands_.printPreview = [this] { showPrintPreview(this, pagePicture(ctx_)); };
    commands_.toggleTimeline = [this] { toggleTimeline(); };
    commands_.exportAnimation = [this] { exportAnimation(); };
    run_.onStep = [this](double t) { timeline_.step(t); };
    timeline_.show = [this](std::optional<size_t> calls) { view_.showCalls(calls); };
    timeline_.changed = [this] { strip_->refresh(); };
    commands_.runEnds = [this] {
        timeline_.runEnds(run_.commandTime);
        host_.endRun();
        host_.setBusyPointer(false);
        area_->updateDrawn();
        refreshBand();
        panelView_->setEnabled(true);
        panelView_->refresh();
        dock_->valuesChanged(); // the picture first, its command line after
    };
    connect(panelView_, &ParameterPanelView::edited, this,
            [this](int group, int field) { runs_.edited(group, field); });
    connect(panelView_, &ParameterPanelView::saveSceneRequested, this,
            [this] { runCommand(*findCommand(QStringLiteral("M_saveScene"))); });
    connect(area_, &DrawingArea::viewChanged, this, [this] { view_.schedule(); });
    connect(area_, &DrawingArea::zoomRequested, this,
            [this](double factor, QPointF at) { view_.zoomAt(factor, at); });
    connect(area_, &DrawingArea::panRequested, this, [this](QPointF by) { view_.panBy(by); });
}

frmTolvane::~frmTolvane() {
    // Saving comes first, while the geometry and panel state can still be read.
    if (remembers_) saveState();
    // Modeless dialogs work on this window's state and surface.
    host_.closeModeless();
    // The panel's widgets work on its model, a member that goes before the
    // window's children do (a box losing the focus would still write to it).
    delete dock_;
    dock_ = nullptr;
}

// The frame thickness is the frame size minus the client size; for example, a 640x520 frame around
// a 624x490 client gives 16 and 30.
void frmTolvane::fitWindow() {
    const int frameW = frameGeometry().width() - geometry().width();
    const int frameH = frameGeometry().height() - geometry().height();
    fitDrawingArea(drawingAreaSize(screenDpi(), frameW, frameH, menuBar()->height()));
}

void frmTolvane::fitDrawingArea(QSize area) {
    view_.setPictureSize(area);
    // Full screen: the frame follows when it ends; the picture now.
    if (!view_.fullScreen()) fixFrame(true);
    view_.apply(true);
}

void frmTolvane::setOuterSize(QSize outer) {
    const bool full = view_.fullScreen();
    // In full screen the frame is the whole screen, so the thickness saved on entering full screen
    // is used instead.
    const int frameW = full ? normalFrame_.width() : frameGeometry().width() - geometry().width();
    const int frameH =
        full ? normalFrame_.height() : frameGeometry().height() - geometry().height();
    const int menuH = menuBar()->height();
    // For example, outer 800x600 with frame 16x30 and a 20-pixel menu gives a 784x550 area; the
    // area is never smaller than 1x1.
    fitDrawingArea(
        QSize(outer.width() - frameW, outer.height() - frameH - menuH).expandedTo(QSize(1, 1)));
}

// true pins both the area and the window to the shown size, band, panel and strip; false lifts
// every limit so full screen can grow.
void frmTolvane::fixFrame(bool fixed) {
    if (fixed) {
        const QSize picture = view_.shownSize() + QSize(0, bandHeight_);
        area_->setFixedSize(picture);
        // The panel widens the window; the drawing area keeps its size.
        const int panel =
            st_.frm.panelShown
                ? dock_->panelWidth(view_.fullScreen()) +
                      style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this)
                : 0;
        // For example, shown 624x416, band 30, panel 200 plus a 6-pixel separator, menu 20 and no
        // strip give an 830x466 window.
        setFixedSize(picture.width() + panel,
                     picture.height() + menuBar()->height() + stripHeight());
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
    if (e->type() == QEvent::WindowStateChange && view_.fullScreen() &&
        !(windowState() & Qt::WindowFullScreen))
        toggleFullScreen();
}

void frmTolvane::toggleFullScreen() {
    if (!view_.fullScreen()) {
        // The client geometry and frame thickness are saved before full screen, since they cannot
        // be read back while in it.
        normalGeometry_ = geometry();
        normalFrame_ = QSize(frameGeometry().width() - geometry().width(),
                             frameGeometry().height() - geometry().height());
        view_.setFullScreen(true);
        // Size limits are lifted before showFullScreen; a fixed size would keep the window from
        // filling the screen.
        fixFrame(false);
        dock_->setFixedWidth(dock_->panelWidth(view_.fullScreen()));
        showFullScreen();
    } else {
        view_.setFullScreen(false);
        showNormal();
        dock_->setFixedWidth(dock_->panelWidth(view_.fullScreen()));
        fixFrame(true);
        // Only the saved top-left is restored; the size comes from fixFrame.
        setGeometry(QRect(normalGeometry_.topLeft(), size()));
    }
    // The note is told here too, because out of full screen it must hide.
    zoomNote_->viewChanged(view_.view().zoom, view_.fullScreen(), area_->placement());
    view_.apply(true);
}

void frmTolvane::refreshBand() {
    int height = 0;
    const bool beside = view_.sideBySide() && !view_.left().image.isNull();
    // The left band is cleared first and set again only while two pictures are shown side by side.
    view_.setLeftBand(nullptr);
    // Before any picture there is nothing to label.
    if (st_.frm.labels && panel_.command()) {
        std::optional<Comparison> comparison;
        // A comparison is made only when a pinned picture has a description.
        if (pin_.pinned() && !pin_.described().isEmpty())
            comparison = Comparison{pin_.described(), describeScene(panel_.scene(st_))};
        band_ = pictureBand(panel_, surface_, comparison);
        const int width = surface_.size().width();
        const double ratio = surface_.pixelRatio();
        height = bandHeight(band_, width);
        ctx_.band = &band_;
        QImage shown = bandImage(band_, width, ratio);
        if (beside) {
            // The pinned picture's values and legend, in the colours, view
            // and background shown now.
            leftBand_ = pin_.labels();
            leftBand_.keys.clear();
            for (const LegendEntry& e : pin_.legend())
                leftBand_.keys.push_back({surface_.shownColour(e.palette), e.meaning});
            leftBand_.barPixels = band_.barPixels;
            leftBand_.back = band_.back;
            leftBand_.fore = band_.fore;
            view_.setLeftBand(&leftBand_);
            // The taller of the two bands sets the height, so both fit.
            height = std::max(height, bandHeight(leftBand_, width));
            shown = sideBySide(bandImage(leftBand_, width, ratio), shown, band_.back);
        }
        area_->setBand(shown);
    } else {
        ctx_.band = nullptr;
        area_->setBand({});
    }
    // An unchanged height needs no refit, so the window is not resized on every refresh.
    if (height == bandHeight_) return;
    bandHeight_ = height;
    if (view_.fullScreen())
        view_.apply();
    else
        fixFrame(true);
}

void frmTolvane::exportAnimation() {
    // Only one export runs at a time; a second request while one runs does nothing.
    if (export_ && export_->running()) return;
    const std::optional<Scene> scene = scenes_.shown();
    if (!scene) {
        host_.message(Txt::tr("Draw a picture first: its build-up is what is exported."), kAppTitle,
                      AskHost::Icon::Exclamation);
        return;
    }
    const std::optional<AnimationRequest> asked = askAnimation(ctx_, view_.pictureSize());
    if (!asked) return;
    AnimationRequest request = *asked;
    // Labels follow the window's current setting, whatever the request held.
    request.labels = st_.frm.labels;
    const QString path = request.path;

    export_ = std::make_unique<AnimationExport>(AnimationExport::rendererProgram());
    auto* progress = new QProgressDialog(Txt::tr("Writing %1 ...").arg(QFileInfo(path).fileName()),
                                         Txt::tr("Cancel"), 0, request.frames, this);
    progress->setObjectName(QStringLiteral("exportProgress"));
    progress->setWindowTitle(Txt::tr("Export Animation"));
    progress->setAccessibleName(Txt::tr("Export progress"));
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(0);
    progress->setAutoClose(false);
    // With autoClose and autoReset off, reaching the last frame neither hides nor resets the
    // dialog; finished removes it.
    progress->setAutoReset(false);
    progress->setValue(0);
    exportProgress_ = progress;
    export_->progressed = [progress](int done, int frames) {
        progress->setLabelText(Txt::tr("%1 of %2 frames").arg(done).arg(frames));
        progress->setValue(done);
    };
    // The dialog is released with deleteLater and exportProgress_ cleared, so exportProgress() is
    // null once the export ends.
    export_->finished = [this, progress, path](bool ok, const QString& why) {
        exportProgress_ = nullptr;
        progress->deleteLater();
        // A failure without a reason shows no message.
        if (!ok && !why.isEmpty())
            host_.message(Txt::tr("The animation could not be written to %1:\r\n%2")
                              .arg(QDir::toNativeSeparators(path), why),
                          kAppTitle, AskHost::Icon::Exclamation);
    };
    connect(progress, &QProgressDialog::canceled, this, [this] {
        if (export_) export_->cancel();
    });
    QString why;
    // If start fails, the dialog made for it is deleted here and the reason is shown at once.
    if (!export_->start(*scene, request, timeline_.total(), &why)) {
        exportProgress_ = nullptr;
        delete progress;
        host_.message(Txt::tr("The animation could not be written to %1:\r\n%2")
                          .arg(QDir::toNativeSeparators(path), why),
                      kAppTitle, AskHost::Icon::Exclamation);
        return;
    }
    progress->show();
}

int frmTolvane::stripHeight() const {
    // The height counts only while the strip shows, so a hidden strip adds nothing to the frame.
    return st_.frm.timelineShown ? strip_->sizeHint().height() : 0;
}

void frmTolvane::toggleTimeline() {
    st_.frm.timelineShown = !st_.frm.timelineShown;
    if (!st_.frm.timelineShown) {
        // Hiding the timeline pauses play, so nothing keeps stepping while it is hidden.
        timeline_.pause();
        // The picture shown whole again.
        timeline_.setPosition(Timeline::kPositions);
    }
    strip_->refresh();
    strip_->setVisible(st_.frm.timelineShown);
    // The window is refitted to add or drop the strip's height.
    if (!view_.fullScreen()) fixFrame(true);
    updateChecks();
}

void frmTolvane::togglePanel() {
    st_.frm.panelShown = !st_.frm.panelShown;
    // The width is set before the dock shows, and the panel is rebuilt first, so it opens at its
    // full size with current content.
    dock_->setFixedWidth(dock_->panelWidth(view_.fullScreen()));
    if (st_.frm.panelShown) {
        panelView_->rebuild();
        dock_->showCommandLine();
    }
    dock_->setVisible(st_.frm.panelShown);
    if (!view_.fullScreen()) fixFrame(true);
    // Focus moves to the panel only after the frame has been fixed around it.
    if (st_.frm.panelShown) panelView_->focusFirst();
    updateChecks();
}

void frmTolvane::updateChecks() {
    // Repeat is allowed once the panel holds a command, that is, after the first picture.
    menus_->updateChecks(st_, panel_.command() != nullptr, scenes_.history(), run_.active());
}

void frmTolvane::Form_Load(const QString& optionPath) {
    // Persistent image: the surface. Fixed 3:2 frame, its client area at its
    // first position (setGeometry places the client area, move the frame).
    fitWindow();
    // The window is fitted before it is placed, so size() already has its final value.
    setGeometry(QRect(QPoint(twipsToPx(2955), twipsToPx(2430)), size()));
    commands_.start(optionPath);
}

void frmTolvane::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // fitted_ limits this to the first show.
    if (fitted_) return;
    fitted_ = true;
    // The frame's size is known once the window manager has framed it.
    QTimer::singleShot(0, this, [this] {
        // The window is not refitted while a run is active, and the panel is reopened only after
        // the fit.
        if (!run_.active()) fitWindow();
        if (panelAtStart_ && !st_.frm.panelShown) togglePanel();
        panelAtStart_ = false;
    });
}

void frmTolvane::restoreState() {
    // remembers_ makes close and destruction save the place and the panel from now on.
    remembers_ = true;
    panelAtStart_ = WindowPlace::panelShown();
    // Else the designed first place stays.
    if (const auto place = WindowPlace::restored(width())) setGeometry(QRect(*place, size()));
}

void frmTolvane::saveState() const {
    // In full screen the current geometry is the screen's, so the top-left saved on entering full
    // screen is kept instead.
    WindowPlace::save(view_.fullScreen() ? normalGeometry_.topLeft() : geometry().topLeft(),
                      st_.frm.panelShown);
}

void frmTolvane::closeEvent(QCloseEvent* e) {
    // Closing the window ends the program, as Quit does, also while a run or
    // a modeless dialog would keep it going.
    if (run_.active() || !host_.modeless().empty()) {
        // The run is asked to stop and the modeless dialogs are closed before the quit.
        run_.requestStop();
        host_.closeModeless();
        QApplication::quit();
    }
    if (remembers_) saveState();
    e->accept();
}

} // namespace tolvane

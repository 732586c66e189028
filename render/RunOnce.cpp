/*
 * Runs one drawing of a scene from start to written files, and turns a usage error thrown on the
 * way into kStatusUsage. OneRun::run goes through prepare, watch, the drawing and finish in that
 * order; watch needs prepare first, since the hooks it installs depend on whether a recorder was
 * made. Every step shares ctx_, which binds the run's state, surface, host, control and random
 * source. When recorder_ exists, the drawing goes through it and it draws onto surface_. finish
 * hands the results to the caller's RunWants pointers, and writeOutputs then writes the files.
 */
#include "render/RunOnce.h"

#include "app/ParameterPanel.h"
#include "app/PictureLabels.h"
#include "core/Random.h"
#include "core/RunControl.h"
#include "output/PictureFormats.h"
#include "render/BuildUp.h"
#include "render/Outputs.h"
#include "render/RendererHost.h"
#include "render/Usage.h"
#include "render/VideoOut.h"
#include "surface/CanvasRecorder.h"
#include "surface/Surface.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPalette>

#include <optional>

namespace tolvane {

namespace {

// One run's state, made and used once by runOnce, holding references to the caller's job, scene,
// streams and wants, which must outlive it.
class OneRun {
  public:
    // The surface is made at 96 dpi and the job's scale; if it could not be allocated, its image
    // is null, and prepare reports that.
    OneRun(const RenderJob& job, const State& start, const Scene& scene, QTextStream& out,
           QTextStream& err, const RunWants& wants)
        : job_(job), scene_(scene), out_(out), err_(err), wants_(wants), st_(start), host_(err),
          surface_(scene.size, 96, job.scale) {}

    int run();

  private:
    bool prepare();
    void pinUnder(const CanvasOps& pinned);
    void watch();
    int finish(double total);
    int writeOutputs(double total);
    // True only when a recorder exists and has stopped taking calls before the picture was
    // complete.
    bool recordingLost() const { return recorder_ && !recorder_->complete(); }

    const RenderJob& job_;
    const Scene& scene_;
    QTextStream &out_, &err_;
    const RunWants& wants_;
    // A copy of the start state, so the drawing changes this one and not the caller's.
    State st_;
    RendererHost host_;
    Surface surface_;
    RunControl control_;
    RandomSource random_;
    // Declared after every member it binds, so they are already constructed when it takes them;
    // moving it earlier would bind members that do not yet exist.
    Context ctx_{st_, surface_, host_, control_, random_};
    // The vector formats are drawn from the calls that drew the picture.
    std::optional<PictureRecorder> recorder_;
    // Made only when the job names a points file.
    std::optional<PointsFile> points_;
    // --labels: the values as the dialogs took them, and the band made of them.
    ParameterPanel panel_;
    std::optional<LabelBand> band_;
    bool stopped_ = false; // a refusal or no node ended an engine run
    // --progress: a line at most every kProgressMs.
    static constexpr qint64 kProgressMs = 100;
    QElapsedTimer progressClock_;
};

// The pinned picture under this one, as the window's pin draws it: its
// calls at this picture's size, view and theme, without its text, dimmed.
void OneRun::pinUnder(const CanvasOps& pinned) {
    // Same dpi and scale as surface_, so the replayed calls land at the same pixel sizes.
    Surface under(scene_.size, surface_.dpi(), job_.scale);
    under.setView(scene_.zoom, scene_.pan);
    under.setTheme(scene_.theme);
    under.setForeColor(surface_.foreColor());
    under.setTextGrid();
    replay(pinned, under, ReplayText::Skipped);
    surface_.setUnderlay(dimmed(under.image(), scene_.theme));
}

// The surface as the window shows a picture, the bounds, the random source,
// the recorder of a vector --out and the points file.
bool OneRun::prepare() {
    // A null image means the surface's pixels for this size and scale could not be allocated; run
    // turns false into kStatusFile.
    if (surface_.image().isNull()) {
        err_ << kProgram << ": " << pictureMemoryText(scene_.size, job_.scale) << Qt::endl;
        return false;
    }
    surface_.setView(scene_.zoom, scene_.pan);
    surface_.setTheme(scene_.theme);
    surface_.setForeColor(QGuiApplication::palette().color(QPalette::HighlightedText));
    surface_.setTextGrid();
    // The step and point bounds replace the control's own only when the job gives them.
    if (job_.maxSteps) control_.maxSteps = *job_.maxSteps;
    if (job_.maxPoints) control_.maxPoints = *job_.maxPoints;
    // Without a seed the source is seeded from the clock, so two unseeded runs need not match.
    if (!scene_.seed) random_.seedFromClock();
    if (wants_.pinned) pinUnder(*wants_.pinned);
    // A recorder for a vector --out or when the caller wants the calls; drawing then goes through
    // it, so its calls are kept and also reach surface_.
    if (isVectorPicture(job_.out) || wants_.record) {
        recorder_.emplace(surface_, kVectorCallsLimit);
        ctx_.drawOn = &*recorder_;
        ctx_.recording = &*recorder_;
    }
    if (job_.points.isEmpty()) return true;
    points_.emplace(job_.points);
    // The run goes on only if the points file opened.
    return points_->open(surface_, err_);
}

// Each engine run's report printed; the build-up's snapshots, and a stop
// once the recording passes its bound (no vector file can be written of it).
void OneRun::watch() {
    control_.onReport = [this](const EngineReport& r) {
        out_ << "engine=" << r.engine << " steps=" << r.steps << " points=" << r.points
             << " t=" << formatNumber(r.t);
        if (r.hasLastY) out_ << " last_y=" << formatNumber(r.lastY);
        out_ << " end=" << runEndName(r.end) << Qt::endl;
        if (r.end == RunEnd::Empty)
            err_ << r.engine << " drew nothing: the node number knode is 0 or less." << Qt::endl;
        // Stays true once set, so a later engine that ends normally does not clear an earlier
        // refusal or empty run.
        stopped_ = stopped_ || r.end == RunEnd::Refused || r.end == RunEnd::Empty;
    };
    const auto checkRecording = [this] {
        if (recordingLost()) control_.requestStop();
    };
    // The keep-alive also checks the bound, for long stretches with no step callback.
    if (recorder_) host_.onKeepAlive = checkRecording;
    // Progress lines come only from onStep, which prints them only for a build-up or a video.
    const bool progress = job_.progress && (wants_.buildUp || wants_.video);
    if (progress) progressClock_.start();
    if (wants_.buildUp || wants_.video || recorder_)
        control_.onStep = [this, checkRecording, progress](double t) {
            if (wants_.buildUp) wants_.buildUp->step(t, surface_.image());
            if (wants_.video)
                wants_.video->step(t, surface_.image(), surface_.shownBackColor().rgb());
            checkRecording();
            // At most one line per 100 ms: the clock restarts on each line printed.
            if (progress && progressClock_.hasExpired(kProgressMs)) {
                out_ << "progress t=" << formatNumber(t) << Qt::endl;
                progressClock_.start();
            }
        };
    // In a sweep the host gets the context's canvas, which the header says also takes a refusal's
    // message on the last text row.
    if (wants_.sweep) host_.surface = &ctx_.canvas();
}

int OneRun::run() {
    // prepare has already printed why it failed.
    if (!prepare()) return kStatusFile;
    watch();
    control_.beginCommand();
    SceneDrawing how;
    how.cancelFirst = job_.cancel;
    how.cancelled = [this](int) { out_ << "cancelled" << Qt::endl; };
    if (job_.labels) {
        // The panel starts only if the scene has a picture command; a missing seed is given as 0.
        if (const Command* cmd = scene_.picture()) panel_.begin(*cmd, st_, scene_.seed.value_or(0));
        how.answered = [this](int phase, const DialogModel& dialog, const State& st) {
            panel_.answered(phase, dialog, st);
        };
    }
    const SceneOutcome drawn = drawScene(ctx_, scene_, how);
    if (job_.labels) {
        panel_.end();
        std::optional<Comparison> comparison;
        if (wants_.pinnedScene)
            comparison = Comparison{describeScene(*wants_.pinnedScene), describeScene(scene_)};
        band_ = pictureBand(panel_, surface_, comparison);
    }
    // A refusal at a dialog phase (0 or more) is thrown as a usage error, so finish and the
    // outputs are skipped; runOnce prints it.
    if (drawn.refused && drawn.phase >= 0) throw UsageError(drawn.why);
    // The engine time is read before endCommand closes the command.
    const double total = control_.commandTime;
    if (wants_.commandTime) *wants_.commandTime = total;
    control_.endCommand();
    return finish(total);
}

// What the caller keeps of the finished picture, then the run's files.
int OneRun::finish(double total) {
    // A recording that passed its bound gives no file at all, not even a raster one; kBytesLimit
    // >> 20 is its byte bound in MB.
    if (recordingLost()) {
        err_ << kProgram << ": the picture needs more than " << kVectorCallsLimit
             << " drawing calls (or " << (CanvasRecorder::kBytesLimit >> 20)
             << " MB of them), the bound of the vector formats; nothing was written "
                "(draw it as .png or .bmp, or with fewer nodes)"
             << Qt::endl;
        return kStatusStopped;
    }
    if (wants_.finished) {
        *wants_.finished = surface_.snapshot();
        // The snapshot's own allocation can fail even though the surface's did not.
        if (wants_.finished->isNull()) {
            err_ << kProgram << ": " << pictureMemoryText(surface_.size(), job_.scale) << Qt::endl;
            return kStatusFile;
        }
    }
    if (wants_.finishedOps && recorder_) *wants_.finishedOps = recorder_->ops();
    if (wants_.band && band_) *wants_.band = *band_;
    if (wants_.background) *wants_.background = surface_.shownBackColor().rgb();
    return writeOutputs(total);
}

int OneRun::writeOutputs(double total) {
    // Starts at kStatusStopped if an engine was refused or drew nothing; each failed write sets
    // kStatusFile, and later writes are still tried.
    int status = stopped_ ? kStatusStopped : 0;
    const LabelBand* band = band_ ? &*band_ : nullptr;
    if (wants_.buildUp && !writeBuildUpGif(wants_.buildUp->pick(total, surface_.image()), job_,
                                           surface_.shownBackColor().rgb(), err_, band))
        status = kStatusFile;
    if (wants_.video &&
        !wants_.video->finishBuildUp(surface_.image(), surface_.shownBackColor().rgb()))
        status = kStatusFile;
    // In a sweep --out is written by the sweep, not here.
    if (!job_.out.isEmpty() && !wants_.sweep &&
        !writeOutPicture(surface_.image(), recorder_ ? &recorder_->ops() : nullptr, surface_.dpi(),
                         scene_, job_.out, err_, wants_.left, surface_.shownBackColor().rgb(),
                         band))
        status = kStatusFile;
    if (points_ && !points_->finish(surface_, err_)) status = kStatusFile;
    return status;
}

} // namespace

int runOnce(const RenderJob& job, const State& start, const Scene& scene, QTextStream& out,
            QTextStream& err, const RunWants& wants) {
    try {
        OneRun run(job, start, scene, out, err, wants);
        return run.run();
    } catch (const UsageError& e) {
        err << kProgram << ": " << e.what() << Qt::endl;
        return kStatusUsage;
    }
}

} // namespace tolvane

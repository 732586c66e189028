// The request into runs: one run, or a sweep's runs on as many threads as
// the memory budget allows, their output and pictures taken in value order.
#include "render/BuildUp.h"
#include "render/JobScene.h"
#include "render/MemoryBudget.h"
#include "render/Outputs.h"
#include "render/Renderer.h"
#include "render/RunOnce.h"
#include "render/SweepPool.h"
#include "render/Usage.h"
#include "render/VideoOut.h"
#include "surface/CanvasRecorder.h"
#include "surface/LabelBand.h"

#include <QRandomGenerator>
#include <QThread>

#include <algorithm>

namespace tolvane {

namespace {

// 1 (a file failed) outweighs 3 (a run refused), which outweighs 0.
int worse(int a, int b) {
    if (a == kStatusFile || b == kStatusFile) return kStatusFile;
    return std::max(a, b);
}

// The picture of --pin or --beside: its scene drawn alone, at its own size
// (the picture's where it has none) and the picture's scale, its engines'
// reports not printed, its calls kept.
struct Compared {
    QImage image;
    CanvasOps ops;
    Scene scene;
    LabelBand band; // with --labels
};

int drawCompared(const RenderJob& job, const State& start, const Scene& scene, Compared& c,
                 QTextStream& err) {
    RenderJob alone = job;
    alone.out = alone.points = alone.gif = alone.video = alone.saveScene = FileName();
    alone.cancel = alone.cancelSecond = false;
    alone.pin.reset();
    alone.beside.reset();
    c.scene = scene;
    if (!c.scene.size.isValid()) c.scene.size = pictureSize(job);
    // Shown in the picture's colours, as the window shows its pinned one.
    c.scene.theme = job.shownTheme();
    QString ignored;
    QTextStream quiet(&ignored);
    return runOnce(alone, start, c.scene, quiet, err,
                   {.finished = &c.image, .finishedOps = &c.ops, .band = &c.band, .record = true});
}

// A video's frames are encoded as the run reaches their times, which needs
// the command's whole time first: the scene is drawn once without output to
// learn it (with the seed of the second drawing, so both draw alike).
int runVideo(const RenderJob& job, const State& start, Scene scene, QTextStream& out,
             QTextStream& err, const CanvasOps* pinned) {
    if (!scene.seed) scene.seed = QRandomGenerator::system()->generate64();
    RenderJob measure = job;
    measure.out = measure.points = measure.gif = measure.video = measure.saveScene = FileName();
    QString ignored;
    QTextStream quiet(&ignored);
    double total = 0;
    LabelBand band;
    runOnce(measure, start, scene, quiet, quiet, {.commandTime = &total, .band = &band});
    VideoOut video(job, err, total);
    if (job.labels) video.setBand(&band);
    return runOnce(job, start, scene, out, err, {.video = &video, .pinned = pinned});
}

int runSingle(const RenderJob& job, const State& start, QTextStream& out, QTextStream& err,
              const Compared& compared) {
    Scene scene;
    try {
        scene = jobScene(job, start);
    } catch (const UsageError& e) {
        err << kProgram << ": " << e.what() << Qt::endl;
        return kStatusUsage;
    }
    if (!job.saveScene.isEmpty()) {
        if (!writeJobScene(scene, job.saveScene, err)) return kStatusFile;
        if (job.out.isEmpty() && job.points.isEmpty() && job.gif.isEmpty() && job.video.isEmpty())
            return 0;
    }
    const VectorPanel left{.ops = &compared.ops,
                           .image = compared.image,
                           .logical = compared.scene.size,
                           .zoom = compared.scene.zoom,
                           .pan = compared.scene.pan,
                           .band = job.labels ? &compared.band : nullptr};
    const CanvasOps* pinned = job.pin ? &compared.ops : nullptr;
    if (!job.video.isEmpty()) return runVideo(job, start, scene, out, err, pinned);
    std::optional<BuildUp> buildUp;
    if (!job.gif.isEmpty()) buildUp.emplace(job.frames, scene.theme);
    return runOnce(job, start, scene, out, err,
                   {.buildUp = buildUp ? &*buildUp : nullptr,
                    .pinned = pinned,
                    .left = job.beside ? &left : nullptr,
                    .pinnedScene = job.pin ? &compared.scene : nullptr});
}

// Value `i` of a sweep, its picture written to `path` (when there is one)
// as soon as it is made.
SweepRun sweepRun(const RenderJob& job, const State& start, int i, const FileName& path,
                  const CanvasOps* pinned) {
    SweepRun r;
    QTextStream out(&r.out), err(&r.err);
    CanvasOps ops;
    LabelBand band;
    const Scene scene = sweepScene(job, start, i);
    r.status = runOnce(job, start, scene, out, err,
                       {.finished = &r.picture,
                        .finishedOps = &ops,
                        .background = &r.background,
                        .band = &band,
                        .sweep = true,
                        .pinned = pinned});
    if (r.status != kStatusUsage && !r.picture.isNull() && !path.isEmpty() &&
        !writeOutPicture(r.picture, &ops, 96, scene, path, err, nullptr, 0xff000000,
                         job.labels ? &band : nullptr))
        r.status = kStatusFile;
    out.flush();
    err.flush();
    return r;
}

// How many values of a sweep run at once: --jobs, else the processors, as
// many as the memory budget allows.
int sweepJobs(const RenderJob& job, QTextStream& err) {
    const int n = job.jobs > 0 ? job.jobs : QThread::idealThreadCount();
    const int wanted = std::clamp(n, 1, int(std::max<qsizetype>(1, job.sweepValues.size())));
    const int jobs = jobsWithinBudget(job, wanted);
    if (jobs < wanted && job.jobs > 0)
        err << kProgram << ": --jobs " << job.jobs << " lowered to " << jobs
            << ": the pictures of more jobs would not fit in 1 GiB at once (" << jobs + 1
            << " jobs: " << heldMemory(job, jobs + 1).bytes << " bytes)" << Qt::endl;
    return jobs;
}

// One process for every value: the start-up of Qt and its fonts once.
int runSweep(const RenderJob& job, const State& start, QTextStream& out, QTextStream& err,
             const CanvasOps* pinned) {
    const QList<FileName> names = job.out.isEmpty() ? QList<FileName>() : sweepOutNames(job);
    if (names.size() != (job.out.isEmpty() ? 0 : job.sweepValues.size())) {
        err << kProgram << ": --sweep: --out " << job.out.display() << " is no %d pattern"
            << Qt::endl;
        return kStatusUsage;
    }
    SweepGif gif(job, err);
    std::optional<VideoOut> video;
    if (!job.video.isEmpty()) video.emplace(job, err);
    const int jobs = sweepJobs(job, err);
    const int count = int(job.sweepValues.size());
    SweepPool pool(count, jobs, 4 * jobs, [&](int i) {
        return sweepRun(job, start, i, names.isEmpty() ? FileName() : names[i], pinned);
    });
    int status = 0;
    for (int i = 0; i < count; ++i) {
        const SweepRun r = pool.take(i);
        out << "run=" << i + 1 << ' ' << job.sweepField << '=' << job.sweepValues[i] << Qt::endl;
        out << r.out;
        err << r.err;
        out.flush();
        err.flush();
        if (r.status == kStatusUsage) return kStatusUsage; // the runs in flight end first
        status = worse(status, r.status);
        if (!r.picture.isNull()) gif.add(r.picture, r.background, i + 1 == count);
        if (!r.picture.isNull() && video) video->add(r.picture, r.background, i + 1 == count);
    }
    return worse(worse(status, gif.finish()), video ? video->finish() : 0);
}

} // namespace

int runRenderJob(const RenderJob& job, QTextStream& out, QTextStream& err) {
    if (!job.sceneUnread.isEmpty()) {
        err << "cannot read " << job.sceneUnread << Qt::endl;
        return kStatusFile;
    }
    State start;
    if (!startState(job, start, err)) return kStatusFile;
    Compared compared;
    if (const std::optional<Scene>& other = job.pin ? job.pin : job.beside) {
        if (const int status = drawCompared(job, start, *other, compared, err); status != 0)
            return status;
    }
    return job.sweepField.isEmpty()
               ? runSingle(job, start, out, err, compared)
               : runSweep(job, start, out, err, job.pin ? &compared.ops : nullptr);
}

} // namespace tolvane

#include "python/Drawing.h"

#include "app/CommandTable.h"
#include "core/RuntimeFolder.h"
#include "core/Startup.h"
#include "output/ImageFile.h"
#include "surface/Surface.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPalette>

#include <chrono>
#include <clocale>
#include <memory>
#include <mutex>
#include <string>

namespace tolvane::py {

namespace {

// The renderer's foreground, read once: the threads that draw must not
// make the palette themselves.
QColor foreground;

// Answers the command as tolvane-render does, keeping its messages; the
// dialogs are answered from the scene by drawScene.
class QuietHost : public CommandHost {
  public:
    QuietHost(QStringList& said, const std::function<bool()>& stop, RunControl& run)
        : said_(said), stop_(stop), run_(run) {}

    void message(const QString& text, const QString&, Icon) override {
        QString t = text;
        said_ << t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    }
    bool confirm(const QString&, const QString&, Icon) override { return true; }
    bool askYesNo(const QString&, const QString&) override { return true; }
    void runDialog(DialogModel& dialog) override { dialog.cancel(); }
    void setBusyPointer(bool) override {}
    // The run asks these now and then: the moments to hear a stop.
    void yieldEvents() override { poll(); }
    void keepAlive() override { poll(); }
    bool stopped = false;

  private:
    void poll() {
        if (!stop_ || stopped) return;
        if (stop_()) {
            stopped = true;
            run_.requestStop();
        }
    }
    QStringList& said_;
    const std::function<bool()>& stop_;
    RunControl& run_;
};

// Lists of points and drawing calls that pictures no longer need, kept for
// the next ones (at most a few: a picture grows its own beyond them).
struct Lists {
    std::vector<PlotPoint> points;
    CanvasOps ops;
};
std::mutex listsLock;
std::vector<Lists>& spareLists() {
    static auto* lists = new std::vector<Lists>; // outlives every picture
    return *lists;
}
constexpr size_t kSpareLists = 8;

Lists takeLists() {
    const std::lock_guard held(listsLock);
    std::vector<Lists>& spare = spareLists();
    if (spare.empty()) return {};
    Lists l = std::move(spare.back());
    spare.pop_back();
    l.points.clear();
    l.ops.clear();
    return l;
}

} // namespace

Drawing::~Drawing() {
    // A drawing moved from holds none.
    if (points.capacity() == 0 || !ops || ops->capacity() == 0) return;
    const std::lock_guard held(listsLock);
    std::vector<Lists>& spare = spareLists();
    if (spare.size() < kSpareLists) spare.push_back({std::move(points), std::move(*ops)});
}

QString ensureApplication() {
    static std::mutex made;
    const std::lock_guard held(made);
    if (auto* app = QCoreApplication::instance()) {
        if (!qobject_cast<QGuiApplication*>(app))
            return QStringLiteral("the process has a Qt application object without Qt Gui, "
                                  "which the pictures need");
    } else {
        // As tolvane-render: no display needed, unless the caller names a
        // platform; a private runtime folder when the session has none.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static std::unique_ptr<QTemporaryDir> runtime = privateRuntimeFolder();
        static int argc = 1;
        static char name[] = "tolvane";
        static char* argv[] = {name, nullptr};
        // Qt takes the user's locale for the whole process; Python and what
        // it loads expect theirs as they set it.
        const std::string locale = std::setlocale(LC_ALL, nullptr);
        // Kept for the life of the process: pictures may be drawn until its
        // end, and Qt's own globals go down after it.
        new QGuiApplication(argc, argv);
        std::setlocale(LC_ALL, locale.c_str());
    }
    if (!foreground.isValid())
        foreground = QGuiApplication::palette().color(QPalette::HighlightedText);
    return {};
}

State startedWith(const FileName& optionsFile, QStringList* told) {
    State st;
    Surface scratch(QSize(1, 1), 96);
    startupSequence(st, scratch, optionsFile, [told](const QString& text) {
        if (told) *told << text;
    });
    return st;
}

Drawing drawPicture(const Scene& scene, const DrawLimits& limits,
                    const std::function<bool()>& stop) {
    Drawing d;
    d.scene = scene;
    d.scale = limits.scale;
    // A scene holds its options: start-up reads no options file.
    static const State start = startedWith(FileName(), nullptr);
    State st = start;
    Surface surface(scene.size, 96, limits.scale);
    if (surface.image().isNull()) return d;
    surface.setView(scene.zoom, scene.pan);
    surface.setTheme(scene.theme);
    surface.setForeColor(foreground);
    surface.setTextGrid();
    RunControl run;
    if (limits.maxSteps) run.maxSteps = *limits.maxSteps;
    if (limits.maxPoints) run.maxPoints = *limits.maxPoints;
    QuietHost host(d.messages, stop, run);
    RandomSource random;
    if (!scene.seed) d.scene.seed = random.seedFromClock();
    Context ctx{st, surface, host, run, random};
    // As the window draws: through a recorder, whose calls the vector
    // formats are written from.
    PictureRecorder recorder(surface, PictureRecorder::kDefaultLimit);
    Lists lists = takeLists();
    // The recorder goes on in a list of a picture gone, with its first calls.
    for (const CanvasOp& op : recorder.takeOps())
        lists.ops.push_back(op);
    recorder.restoreOps(std::move(lists.ops), true);
    d.points = std::move(lists.points);
    ctx.drawOn = &recorder;
    ctx.recording = &recorder;
    surface.setRecorder(&d.points);
    run.onReport = [&d](const EngineReport& r) { d.reports.push_back(r); };
    run.beginCommand();
    d.outcome = drawScene(ctx, scene);
    run.endCommand();
    surface.setRecorder(nullptr);
    d.stopped = host.stopped;
    if (recorder.complete()) d.ops = recorder.takeOps();
    d.image = surface.image();
    return d;
}

bool savePicture(const Drawing& d, const FileName& path, QString* why) {
    const Picture picture{.image = d.image,
                          .ops = d.ops ? &*d.ops : nullptr,
                          .dpi = 96,
                          .title = path.lastPart().display(),
                          .zoom = d.scene.zoom,
                          .pan = d.scene.pan,
                          .theme = d.scene.theme};
    return writePicture(picture, path, why);
}

QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

} // namespace tolvane::py

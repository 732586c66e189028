// The arguments into a request (RenderJob): each option read where its kind
// of value is, in the order the checks have always been made, then the
// request checked as a whole.
#include "app/CommandTable.h"
#include "core/FileRead.h"
#include "core/Parameters.h"
#include "core/View.h"
#include "output/PictureFormats.h"
#include "output/VideoWriter.h"
#include "render/CheckRequest.h"
#include "render/CommandLine.h"
#include "render/Help.h"
#include "render/Renderer.h"
#include "render/Usage.h"

#include <QRegularExpression>

#include <cmath>

namespace tolvane {

namespace {

uint64_t wholeNumber(const QString& text, const char* option, bool allowZero) {
    bool ok = false;
    const qulonglong v = text.toULongLong(&ok);
    if (!ok || (!allowZero && v == 0))
        throw UsageError(QStringLiteral("--%1 takes a whole number").arg(QLatin1String(option)));
    return v;
}

// A whole number of --option from 1 to `most`.
int countOf(const CommandLine& cl, const char* option, uint64_t most) {
    const uint64_t n = wholeNumber(cl.value(option), option, false);
    if (n > most)
        throw UsageError(QStringLiteral("--%1 takes 1 to %2").arg(QLatin1String(option)).arg(most));
    return int(n);
}

// A number ("2", "1.5") or a fraction of two ("1008/400") from `low` to
// `high`.
double ratioValue(const QString& text, const char* option, double low, double high) {
    const QStringList parts = text.split(QLatin1Char('/'));
    bool ok = parts.size() <= 2;
    double v = ok ? parts[0].toDouble(&ok) : 0;
    if (ok && parts.size() == 2) {
        const double d = parts[1].toDouble(&ok);
        v = ok && d != 0 ? v / d : 0;
    }
    if (!ok || !std::isfinite(v) || !(v >= low * (1 - 1e-12) && v <= high * (1 + 1e-12)))
        throw UsageError(
            QStringLiteral("--%1 takes a number or a fraction such as 3/2 from %2 to %3")
                .arg(QLatin1String(option), formatNumber(low), formatNumber(high)));
    return v;
}

// --help, --list, --list-parameters, --list-formats and --version: the text
// to print instead of a run.
std::optional<ParseResult> answerQuery(const CommandLine& cl, QString& message) {
    if (cl.isSet("help")) {
        message = helpText(cl.parser());
        return ParseResult::Help;
    }
    if (cl.isSet("list")) {
        message = pictureList();
        return ParseResult::List;
    }
    if (cl.isSet("list-parameters")) {
        const QString name = cl.value("list-parameters");
        const Command* listed = findPicture(name);
        if (!listed) throw UsageError(QStringLiteral("unknown command ") + name, true);
        message = parameterList(*listed);
        return ParseResult::List;
    }
    if (cl.isSet("list-formats")) {
        message = pictureFormatList();
        return ParseResult::List;
    }
    if (cl.isSet("version") || cl.isSet("v")) {
        message =
            QStringLiteral("%1 %2\n").arg(QLatin1String(kProgram), QStringLiteral(TOLVANE_VERSION));
        return ParseResult::Version;
    }
    return std::nullopt;
}

void checkShape(const CommandLine& cl) {
    // A value that looks like the next option was most likely forgotten.
    for (const QString& name : cl.parser().optionNames())
        for (const QString& v : cl.parser().values(name))
            if (v.startsWith(QLatin1String("--")))
                throw UsageError(QStringLiteral("--%1 needs a value").arg(name), true);
    if (cl.parser().positionalArguments().size() > 1)
        throw UsageError(QStringLiteral("only one COMMAND may be given"), true);
    // The walk over the bytes must agree with the parser on every value.
    if (const QString name = cl.disagreeingFileOption(); !name.isEmpty())
        throw UsageError(QStringLiteral("--%1: its file name could not be told").arg(name));
}

// The scene file of an option (--scene, --pin, --beside): refused (usage)
// when it is no scene, kept for the run (status 1) when it cannot be read.
std::optional<Scene> readSceneOption(const CommandLine& cl, const char* option, RenderJob& job) {
    const FileName path = cl.file(option);
    const QString name = QStringLiteral("--") + QLatin1String(option);
    if (path.isEmpty()) throw UsageError(name + QStringLiteral(" needs a file name"));
    // Only a regular file is read: opening a pipe would wait for a writer.
    const FileRead file = readFileStart(path, kSceneFileLimit + 1);
    if (!file.read()) {
        if (job.sceneUnread.isEmpty())
            job.sceneUnread =
                path.display() + QStringLiteral(": ") +
                (file.status == FileRead::Status::Folder ? QStringLiteral("it is a folder")
                 : file.status == FileRead::Status::NotRegular
                     ? QStringLiteral("it is not a regular file")
                     : file.reason);
        return std::nullopt;
    }
    QString why;
    std::optional<Scene> scene = parseScene(file.bytes, path.lastPart().display(), &why);
    if (!scene) throw UsageError(name + QLatin1Char(' ') + why);
    return scene;
}

// --pin and --beside: the picture compared with the one drawn.
void readCompared(const CommandLine& cl, RenderJob& job) {
    if (cl.isSet("pin")) job.pin = readSceneOption(cl, "pin", job);
    if (cl.isSet("beside")) job.beside = readSceneOption(cl, "beside", job);
    if (!cl.isSet("beside")) return;
    if (cl.isSet("pin"))
        throw UsageError(QStringLiteral("--beside and --pin: a picture is compared either beside "
                                        "or under the other"));
    if (cl.isSet("gif") || cl.isSet("video") || cl.isSet("sweep"))
        throw UsageError(
            QStringLiteral("--beside draws one picture; it takes no --gif, --video or --sweep"));
}

// The command, from COMMAND or the scene; false when the scene could not be
// read: that is said with status 1 at the run, and nothing else is checked.
bool readCommand(const CommandLine& cl, RenderJob& job) {
    const QStringList pos = cl.parser().positionalArguments();
    if (cl.isSet("scene")) job.scene = readSceneOption(cl, "scene", job);
    if (pos.isEmpty() && !job.scene && job.sceneUnread.isEmpty())
        throw UsageError(QStringLiteral("no COMMAND given"), true);
    if (pos.isEmpty()) {
        if (job.scene) job.command = job.scene->picture();
        return job.scene.has_value();
    }
    job.command = findPicture(pos.first());
    if (!job.command) throw UsageError(QStringLiteral("unknown command ") + pos.first(), true);
    if (job.scene && job.scene->command != pos.first())
        throw UsageError(QStringLiteral("the scene draws ") + job.scene->command +
                         QStringLiteral(", not ") + pos.first());
    return true;
}

void readSaveScene(const CommandLine& cl, RenderJob& job) {
    job.saveScene = cl.file("save-scene");
    if (cl.isSet("save-scene") && job.saveScene.isEmpty())
        throw UsageError(QStringLiteral("--save-scene needs a file name"));
    if (!job.saveScene.isEmpty() && cl.isSet("sweep"))
        throw UsageError(QStringLiteral("--save-scene saves one scene; it takes no --sweep"));
    // A scene always answers its first dialog: one saved with --cancel
    // would draw what the command line did not.
    if (!job.saveScene.isEmpty() && cl.isSet("cancel"))
        throw UsageError(
            QStringLiteral("--save-scene saves a picture's scene; it takes no --cancel"));
}

// What the dialogs are answered with, the options and velocity files read,
// and the files of the picture and its points.
void readDialogsAndFiles(const CommandLine& cl, RenderJob& job) {
    job.first = cl.values("set");
    job.second = cl.values("second");
    job.cancel = cl.isSet("cancel");
    job.cancelSecond = cl.isSet("cancel-second");
    job.mono = cl.isSet("mono");
    job.labels = cl.isSet("labels");
    if (cl.isSet("options")) {
        job.options = cl.file("options");
        job.optionsGiven = true;
    }
    job.velocity = cl.file("velocity");
    job.out = cl.file("out");
    job.points = cl.file("points");
    for (const char* o : {"out", "points", "options", "velocity"})
        if (cl.isSet(o) && cl.file(o).isEmpty())
            throw UsageError(QStringLiteral("--%1 needs a file name").arg(QLatin1String(o)));
}

// How the picture is shown: the Coulomb axis, the device pixel ratio, the
// plot's magnification and the theme.
void readView(const CommandLine& cl, RenderJob& job) {
    if (cl.isSet("axis")) {
        const QString v = cl.value("axis");
        job.axisGiven = true;
        if (v == QLatin1String("z"))
            job.axis = AxisMode::ZPlus;
        else if (v == QLatin1String("x"))
            job.axis = AxisMode::XMinus;
        else
            throw UsageError(QStringLiteral("--axis takes z or x"));
    }
    if (cl.isSet("scale")) job.scale = ratioValue(cl.value("scale"), "scale", kMinScale, kMaxScale);
    job.zoomGiven = cl.isSet("zoom");
    if (job.zoomGiven) job.zoom = ratioValue(cl.value("zoom"), "zoom", kMinZoom, kMaxZoom);
    if (cl.isSet("theme")) {
        const QString v = cl.value("theme");
        if (v == QLatin1String("light"))
            job.theme = Theme::Light;
        else if (v == QLatin1String("dark"))
            job.theme = Theme::Dark;
        else
            throw UsageError(QStringLiteral("--theme takes light or dark"));
    }
}

// WxH, each from `least` to 20000 pixels.
QSize sizeValue(const CommandLine& cl, const char* option, int least) {
    static const QRegularExpression re(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
    const auto m = re.match(cl.value(option));
    const int w = m.hasMatch() ? m.captured(1).toInt() : 0;
    const int h = m.hasMatch() ? m.captured(2).toInt() : 0;
    if (w < least || h < least || w > 20000 || h > 20000)
        throw UsageError(QStringLiteral("--%1 takes WxH, each %2 to 20000 pixels")
                             .arg(QLatin1String(option), QString::number(least)));
    return {w, h};
}

// The threads, the random numbers, the runs' bounds and the picture's size.
void readRunBounds(const CommandLine& cl, RenderJob& job) {
    if (cl.isSet("jobs")) job.jobs = countOf(cl, "jobs", 64);
    if (cl.isSet("seed")) job.seed = wholeNumber(cl.value("seed"), "seed", true);
    if (cl.isSet("max-steps"))
        job.maxSteps = int64_t(std::min<uint64_t>(
            wholeNumber(cl.value("max-steps"), "max-steps", false), uint64_t(INT64_MAX)));
    if (cl.isSet("max-points"))
        job.maxPoints = wholeNumber(cl.value("max-points"), "max-points", false);
    if (cl.isSet("size")) job.size = sizeValue(cl, "size", 1);
}

// --gif and --video: one animation, its frames, rate, hold and frame.
void readAnimation(const CommandLine& cl, RenderJob& job) {
    job.gif = cl.file("gif");
    if (cl.isSet("gif") && job.gif.isEmpty())
        throw UsageError(QStringLiteral("--gif needs a file name"));
    if (cl.isSet("video")) {
        const FileName video = cl.file("video");
        if (video.isEmpty()) throw UsageError(QStringLiteral("--video needs a file name"));
        if (!job.gif.isEmpty())
            throw UsageError(QStringLiteral("--gif and --video make one animation; give one"));
        if (video.endsWithAscii(".gif"))
            job.gif = video;
        else if (videoFormatOf(video))
            job.video = video;
        else
            throw UsageError(QStringLiteral("--video ") + video.display() +
                             QStringLiteral(" must end in .mp4, .webm or .gif"));
    }
    if (cl.isSet("frames")) job.frames = countOf(cl, "frames", animation::kMaxFrames);
    if (cl.isSet("fps")) {
        bool ok = false;
        job.fps = cl.value("fps").toDouble(&ok);
        if (!ok || !(job.fps >= animation::kMinFps && job.fps <= animation::kMaxFps))
            throw UsageError(QStringLiteral("--fps takes a number from %1 to %2")
                                 .arg(animation::kMinFps)
                                 .arg(animation::kMaxFps));
    }
    if (cl.isSet("hold")) {
        const std::optional<double> hold = strictNumber(cl.value("hold"));
        if (!hold || !(*hold >= 0 && *hold <= animation::kMaxHold))
            throw UsageError(QStringLiteral("--hold takes a number of seconds from 0 to %1")
                                 .arg(animation::kMaxHold));
        job.hold = *hold;
    }
    job.progress = cl.isSet("progress");
    const bool animation = !job.gif.isEmpty() || !job.video.isEmpty();
    if ((cl.isSet("frames") || cl.isSet("fps") || cl.isSet("hold")) && !animation)
        throw UsageError(QStringLiteral("--frames, --fps and --hold go with --gif or --video"));
    if (cl.isSet("frame")) {
        if (!animation) throw UsageError(QStringLiteral("--frame goes with --gif or --video"));
        if (cl.isSet("scale"))
            throw UsageError(
                QStringLiteral("--frame chooses the scale that fits; it takes no --scale"));
        job.frame = sizeValue(cl, "frame", 2);
    }
}

// --frame: the picture at the largest scale whose pixels fit the frame,
// within --scale's range.
void fitIntoFrame(RenderJob& job) {
    const QSize picture = pictureSize(job);
    job.scale = fitPicture(job.frame, picture).scale;
    if (job.scale < 0.25 * (1 - 1e-12) || job.scale > 16 * (1 + 1e-12))
        throw UsageError(QStringLiteral("--frame %1x%2 would draw the picture of %3 x %4 at scale "
                                        "%5; it takes a frame that fits it at 1/4 to 16")
                             .arg(QString::number(job.frame.width()),
                                  QString::number(job.frame.height()),
                                  QString::number(picture.width()),
                                  QString::number(picture.height()), formatNumber(job.scale)));
}

// NAME=FROM:TO:COUNT into the field and its COUNT values.
void parseSweep(const QString& text, RenderJob& job) {
    static const QRegularExpression re(QStringLiteral("^([^=]+)=([^:]+):([^:]+):(\\d+)$"));
    const auto m = re.match(text);
    const std::optional<double> fromValue =
        m.hasMatch() ? strictNumber(m.captured(2)) : std::nullopt;
    const std::optional<double> toValue = m.hasMatch() ? strictNumber(m.captured(3)) : std::nullopt;
    const bool okFrom = fromValue.has_value(), okTo = toValue.has_value();
    const double from = fromValue.value_or(0), to = toValue.value_or(0);
    const int count = m.hasMatch() ? m.captured(4).toInt() : 0;
    // Text that is no number is named with its field.
    const QString notNumber = m.hasMatch() && (!okFrom || !okTo)
                                  ? QStringLiteral(": %1 must be a decimal number, not \"%2\"")
                                        .arg(m.captured(1), okFrom ? m.captured(3) : m.captured(2))
                                  : QString();
    if (!m.hasMatch() || !okFrom || !okTo || !std::isfinite(from) || !std::isfinite(to) ||
        count < 2 || count > 1000)
        throw UsageError(QStringLiteral("--sweep takes NAME=FROM:TO:COUNT with two numbers and a "
                                        "COUNT from 2 to 1000") +
                         notNumber);
    job.sweepField = m.captured(1);
    // std::lerp, not from + (to - from) * t: TO - FROM overflows for ends of
    // opposite sign near the largest double, which typed "nan" and "-inf".
    for (int i = 0; i < count; ++i)
        job.sweepValues << QString::number(std::lerp(from, to, double(i) / (count - 1)), 'g', 12);
}

void readSweep(const CommandLine& cl, RenderJob& job) {
    if (cl.isSet("sweep")) parseSweep(cl.value("sweep"), job);
    if (cl.isSet("jobs") && job.sweepField.isEmpty())
        throw UsageError(QStringLiteral("--jobs goes with --sweep"));
}

ParseResult parse(const QList<QByteArray>& argv, RenderJob& job, QString& message) {
    CommandLine cl;
    if (!cl.parse(argv)) throw UsageError(cl.errorText(), true);
    if (const auto answered = answerQuery(cl, message)) return *answered;
    checkShape(cl);
    if (!readCommand(cl, job)) return ParseResult::Run;
    readSaveScene(cl, job);
    readCompared(cl, job);
    readDialogsAndFiles(cl, job);
    readView(cl, job);
    readRunBounds(cl, job);
    readAnimation(cl, job);
    readSweep(cl, job);
    if (job.frame.isValid()) fitIntoFrame(job);
    checkRequest(job);
    return ParseResult::Run;
}

} // namespace

ParseResult parseRenderArgv(const QList<QByteArray>& argv, RenderJob& job, QString& message) {
    try {
        return parse(argv, job, message);
    } catch (const UsageError& e) {
        message = QString::fromStdString(e.what());
        if (e.pointToHelp) message += QLatin1Char('\n') + tryHelpLine();
        return ParseResult::Error;
    }
}

} // namespace tolvane

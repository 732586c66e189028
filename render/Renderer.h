#pragma once
// tolvane-render: runs one menu command as the window does, with the dialogs
// answered from the command line, and writes the picture and its points.
#include "app/Scene.h"
#include "core/FileName.h"
#include "output/AnimationLimits.h"

#include <QSize>
#include <QStringList>
#include <QTextStream>

#include <cstdint>
#include <optional>

namespace tolvane {

struct RenderJob {
    const Command* command = nullptr;
    QStringList first, second; // NAME=TEXT for the first and the second dialog
    bool cancel = false, cancelSecond = false, mono = false;
    // File names are bytes, as given: a name need not be text.
    FileName options{QByteArrayLiteral("Option.dat")}, velocity, out, points;
    bool optionsGiven = false; // --options, rather than the working folder's
    int16_t axis = 1;
    bool axisGiven = false, zoomGiven = false; // over a scene's
    QSize size;
    double scale = 1;           // device pixel ratio of the picture
    double zoom = 1;            // magnification of the plot
    std::optional<Theme> theme; // over a scene's
    bool labels = false;        // the band of labels under every picture
    std::optional<uint64_t> seed;
    std::optional<int64_t> maxSteps;
    std::optional<uint64_t> maxPoints;
    // The build-up as an animated GIF of `frames` frames at `fps`.
    FileName gif;
    int frames = animation::kFrames;
    double fps = animation::kFps;
    // The build-up as a video (.mp4 or .webm; --video of a .gif is `gif`),
    // the finished picture held for `hold` seconds at the end, and the frame
    // of --frame the picture is fitted into (invalid: the picture's size).
    FileName video;
    double hold = animation::kHold;
    QSize frame;
    // Prints the engine time reached as the build-up is recorded ("progress
    // t=T" lines, a few a second), for the window's Export Animation.
    bool progress = false;
    // A parameter sweep: the first dialog's field `sweepField` typed as each
    // of the values, one run each.
    QString sweepField;
    QStringList sweepValues;
    int jobs = 0; // values drawn at once; 0: the number of processors
    // --scene: the scene read (the arguments above override it); a scene
    // file that could not be read is said at the run (status 1).
    std::optional<Scene> scene;
    QString sceneUnread; // also of --pin or --beside
    // --pin FILE: the scene drawn dimmed under the picture, as the window's
    // pin shows it; --beside FILE: the scene drawn at its left.
    std::optional<Scene> pin, beside;
    FileName saveScene; // --save-scene FILE

    // The theme the pictures are shown in: --theme's, else the scene's.
    Theme shownTheme() const { return theme ? *theme : scene ? scene->theme : Theme::Dark; }
};

// List: --list or --list-parameters, whose text is empty for a command
// without a dialog.
enum class ParseResult { Run, Help, List, Version, Error };

// Parses the arguments (without the program name) into `job`. Needs no
// application object. On Help, List and Version `message` holds the text to
// print, on Error the reason (and, for an error in the command line's shape,
// a second line that points to --help). The file names of `argv` are its
// bytes as given; the other arguments are read as text in the locale's
// encoding.
ParseResult parseRenderArgv(const QList<QByteArray>& argv, RenderJob& job, QString& message);
// The same for arguments as text, each encoded as Qt encodes file names.
ParseResult parseRenderArgs(const QStringList& args, RenderJob& job, QString& message);

// The picture's logical size: --size, else the scene's, else the default.
QSize pictureSize(const RenderJob& job);

// The file names --out gives the runs of a sweep, numbered from 1; none
// when --out is no %d pattern.
QList<FileName> sweepOutNames(const RenderJob& job);

// The most that the pictures of a GIF or a sweep may take at once.
constexpr uint64_t kHeldPicturesLimit = uint64_t(1) << 30;

// The most drawing calls kept for a vector picture (--out .svg or .pdf), as
// many as the window keeps (a point takes 12 bytes): a picture of more is
// stopped rather than exhausting memory or writing a file few could open.
constexpr size_t kVectorCallsLimit = 2'000'000;

// The exit statuses besides 0 (done, a cancel included).
constexpr int kStatusFile = 1;    // a file could not be read or written
constexpr int kStatusUsage = 2;   // a usage error (one line on err)
constexpr int kStatusStopped = 3; // a run was refused or had no node to draw

// The default options installed with the programs: <prefix>/share/tolvane
// beside <prefix>/bin, or share/tolvane inside the build tree, whose programs
// lie at its top. Empty when neither is there.
QString defaultOptionsFile(const QString& programDir);

// Without --options and without an Option.dat in the working folder, points
// the job at the default options and says so in one line on err.
void useDefaultOptions(RenderJob& job, const QString& programDir, QTextStream& err);

// Runs a parsed job; needs a QGuiApplication. Returns the exit status. In a
// sweep a file that failed outweighs a refused run.
int runRenderJob(const RenderJob& job, QTextStream& out, QTextStream& err);

// Both of the above, printing as the program does.
int runRendererArgv(const QList<QByteArray>& argv, QTextStream& out, QTextStream& err);
int runRenderer(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace tolvane

// The renderer's entry points; the work is done by job: the arguments into a
// request (ParseArgs, CommandLine, CheckRequest, Help), the request into runs
// (RunJob, JobScene, SweepPool, RunOnce, MemoryBudget) and the outputs
// written (Outputs, BuildUp, OutputFiles).
#include "render/Renderer.h"

#include "core/WindowGeometry.h"
#include "render/RunPattern.h"
#include "render/Usage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace tolvane {

namespace {

// Arguments given as text, as the system would have passed them.
QList<QByteArray> encodedArguments(const QStringList& args) {
    QList<QByteArray> argv;
    for (const QString& arg : args)
        argv << QFile::encodeName(arg);
    return argv;
}

} // namespace

QSize pictureSize(const RenderJob& job) {
    if (job.size.isValid()) return job.size;
    if (job.scene && job.scene->size.isValid()) return job.scene->size;
    return defaultDrawingAreaSize(96);
}

QList<FileName> sweepOutNames(const RenderJob& job) {
    const std::optional<RunPattern> pattern = parseRunPattern(job.out.bytes());
    QList<FileName> names;
    if (!pattern) return names;
    for (int i = 0; i < job.sweepValues.size(); ++i)
        names << FileName(runFileName(*pattern, i + 1));
    return names;
}

ParseResult parseRenderArgs(const QStringList& args, RenderJob& job, QString& message) {
    return parseRenderArgv(encodedArguments(args), job, message);
}

QString defaultOptionsFile(const QString& programDir) {
    const QDir dir(programDir);
    for (const QString& rel : {QStringLiteral(TOLVANE_DATA_FROM_BIN "/Option.dat"),
                               QStringLiteral("share/tolvane/Option.dat")}) {
        const QFileInfo fi(dir.filePath(rel));
        if (fi.isFile()) return QDir::cleanPath(fi.absoluteFilePath());
    }
    return {};
}

void useDefaultOptions(RenderJob& job, const QString& programDir, QTextStream& err) {
    struct stat st {};
    if (job.optionsGiven || job.scene || ::stat(job.options.c_str(), &st) == 0) return;
    const QString defaults = defaultOptionsFile(programDir);
    if (defaults.isEmpty()) return; // start-up tells of the missing file
    job.options = FileName::fromQString(defaults);
    err << kProgram << ": no Option.dat here; using the default options from " << defaults
        << Qt::endl;
}

int runRenderer(const QStringList& args, QTextStream& out, QTextStream& err) {
    return runRendererArgv(encodedArguments(args), out, err);
}

int runRendererArgv(const QList<QByteArray>& argv, QTextStream& out, QTextStream& err) {
    RenderJob job;
    QString message;
    switch (parseRenderArgv(argv, job, message)) {
    case ParseResult::Help:
    case ParseResult::List:
    case ParseResult::Version:
        out << message;
        return 0;
    case ParseResult::Error:
        err << kProgram << ": " << message << Qt::endl;
        return kStatusUsage;
    case ParseResult::Run:
        break;
    }
    return runRenderJob(job, out, err);
}

} // namespace tolvane

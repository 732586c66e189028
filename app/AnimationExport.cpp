/*
 * Exports the shown picture as a video. askAnimation proposes an .mp4 name from the picture's
 * default image name and gathers the file and the settings, and AnimationExport runs the renderer
 * as a separate process. start writes the scene into a fresh temporary folder and launches the
 * renderer. Its standard output lines become frame counts for progressed, and its standard error
 * is kept for the failure message. Exit, crash, kill and a failed start all lead to ended, which
 * deletes the folder and reports through finished when that callback is set.
 */
#include "app/AnimationExport.h"

#include "app/CommandTable.h"
#include "output/FormfileModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(ExportAnimation)
};
const QString kRenderer = QStringLiteral("tolvane-render");
} // namespace

std::optional<AnimationRequest> askAnimation(Context& ctx, QSize picture) {
    const QString image = defaultImageName(ctx.st.simKind, ctx.st.frm.axisMode);
    // Example: "restsrce.bmp" gives "restsrce.mp4"; when no picture command sets the simKind, the
    // name is empty and "animation.mp4" is proposed.
    const QString proposed =
        (image.isEmpty() ? QStringLiteral("animation") : QFileInfo(image).completeBaseName()) +
        QStringLiteral(".mp4");
    const QString path = chooseFile(ctx, FileUse::SaveAnimation, proposed);
    if (path.isEmpty()) return std::nullopt;
    ExportAnimationModel settings(path, picture);
    ctx.host.runDialog(settings);
    return settings.request();
}

AnimationExport::AnimationExport(QString program)
    : program_(std::move(program)), process_(std::make_unique<QProcess>()) {
    QObject::connect(process_.get(), &QProcess::readyReadStandardOutput, process_.get(),
                     [this] { readProgress(); });
    QObject::connect(process_.get(), &QProcess::readyReadStandardError, process_.get(),
                     [this] { errors_ += process_->readAllStandardError(); });
    QObject::connect(process_.get(), &QProcess::finished, process_.get(),
                     [this](int code, QProcess::ExitStatus status) { ended(code, status); });
    // A program that never starts emits no finished signal, so this path is the only one that
    // reports it.
    QObject::connect(process_.get(), &QProcess::errorOccurred, process_.get(),
                     [this](QProcess::ProcessError e) {
                         if (e == QProcess::FailedToStart) ended(-1, QProcess::CrashExit);
                     });
}

AnimationExport::~AnimationExport() {
    // Cleared first so that ended, if it is reached while cancel waits for the kill, calls back
    // into no owner that is being destroyed.
    finished = nullptr;
    if (running()) cancel();
}

QString AnimationExport::rendererProgram() {
    const QDir here(QCoreApplication::applicationDirPath());
    // Tried in order; the first candidate that is an executable file wins and its absolute path is
    // returned.
    for (const QString& p :
         {here.filePath(kRenderer), here.filePath(QStringLiteral("../") + kRenderer),
          here.filePath(QStringLiteral("../../bin/") + kRenderer)}) {
        const QFileInfo f(p);
        if (f.isFile() && f.isExecutable()) return f.absoluteFilePath();
    }
    return {};
}

QStringList AnimationExport::arguments(const QString& sceneFile, const AnimationRequest& r) {
    QStringList args{QStringLiteral("--scene"),   sceneFile,
                     QStringLiteral("--video"),   r.path,
                     QStringLiteral("--frames"),  QString::number(r.frames),
                     QStringLiteral("--fps"),     QString::number(r.fps),
                     QStringLiteral("--hold"),    QString::number(r.hold),
                     QStringLiteral("--progress")};
    if (r.frame.isValid())
        args << QStringLiteral("--frame")
             << QStringLiteral("%1x%2").arg(r.frame.width()).arg(r.frame.height());
    if (r.labels) args << QStringLiteral("--labels");
    return args;
}

bool AnimationExport::start(const Scene& scene, const AnimationRequest& r, double total,
                            QString* why) {
    if (running()) return false;
    if (program_.isEmpty()) {
        *why = Txt::tr("The program %1 was not found beside this one.").arg(kRenderer);
        return false;
    }
    // Replacing the pointer deletes the previous run's folder.
    dir_ = std::make_unique<QTemporaryDir>();
    if (!dir_->isValid()) {
        *why = dir_->errorString();
        return false;
    }
    const QString sceneFile = dir_->filePath(QStringLiteral("export.tolvane"));
    QString error;
    if (!writeSceneFile(scene, sceneFile, &error)) {
        *why = error;
        return false;
    }
    frames_ = r.frames;
    total_ = total;
    cancelled_ = false;
    pending_.clear();
    errors_.clear();
    // Relative names are the window's working folder's, as Save's are.
    process_->setWorkingDirectory(QDir::currentPath());
    // Returns at once; a failed launch arrives later through errorOccurred, so true only means the
    // launch was requested.
    process_->start(program_, arguments(sceneFile, r));
    return true;
}

void AnimationExport::cancel() {
    if (!running()) return;
    // Set before the kill so ended reports an empty message rather than the crash text.
    cancelled_ = true;
    process_->kill();
    process_->waitForFinished(-1);
}

void AnimationExport::readProgress() {
    pending_ += process_->readAllStandardOutput();
    qsizetype end;
    // Only complete lines are handled; a tail with no newline waits in pending_ for the next read.
    while ((end = pending_.indexOf('\n')) >= 0) {
        const QByteArray line = pending_.left(end).trimmed();
        pending_.remove(0, end + 1);
        static const QByteArray kMark = "progress t=";
        // With no positive total every line is skipped, which avoids a division by zero.
        if (!line.startsWith(kMark) || total_ <= 0) continue;
        bool ok = false;
        const double t = line.mid(kMark.size()).toDouble(&ok);
        if (!ok) continue;
        // Example: 100 frames, total 8 and t=2 give 25; t=8 gives 100, which is clamped to 99,
        // because the full count comes only from ended on success.
        const int done = std::clamp(int(std::floor(t * frames_ / total_)), 0, frames_ - 1);
        if (progressed) progressed(done, frames_);
    }
}

void AnimationExport::ended(int code, QProcess::ExitStatus status) {
    // Deleted on every end, even when no callback listens.
    dir_.reset();
    if (!finished) return;
    if (cancelled_) {
        finished(false, {});
        return;
    }
    if (status == QProcess::NormalExit && code == 0) {
        if (progressed) progressed(frames_, frames_);
        finished(true, {});
        return;
    }
    errors_ += process_->readAllStandardError();
    QString said = QString::fromLocal8Bit(errors_).trimmed();
    // With nothing said, a failed start names the program path and any other end names the
    // renderer as ending early.
    if (said.isEmpty())
        said = process_->error() == QProcess::FailedToStart
                   ? Txt::tr("%1 could not be started.").arg(program_)
                   : Txt::tr("%1 ended before the file was written.").arg(kRenderer);
    finished(false, said);
}

} // namespace tolvane

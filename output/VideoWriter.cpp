/*
 * Loads the encoding module at run time and forwards every VideoWriter step to the backend it
 * makes. backendMaker searches for the module once per process and keeps either its factory or the
 * reason the search failed. Each writer's Impl holds the backend made for its path and format, or
 * only that reason. Without a backend, each step returns false, frames() gives 0 and error() gives
 * the reason.
 */
#include "output/VideoWriter.h"

#include "output/VideoBackend.h"

#include <QByteArray>

#include <dlfcn.h>
#include <unistd.h>

#include <mutex>

namespace tolvane {

namespace {

using MakeBackend = VideoBackend* (*)(const FileName*, int);

QByteArray programFolder() {
    QByteArray exe(4096, Qt::Uninitialized);
    const ssize_t n = ::readlink("/proc/self/exe", exe.data(), size_t(exe.size()));
    // The fallback "." is used when the link cannot be read or fills the whole buffer, which may
    // mean it was cut short.
    if (n <= 0 || n >= exe.size()) return QByteArrayLiteral(".");
    exe.resize(n);
    return exe.left(exe.lastIndexOf('/'));
}

// The module that encodes, opened once: beside the program (a build tree's
// renderer, the installed window program), one folder up (a build tree's
// tests and benchmark), or where it is installed from the renderer's bin.
MakeBackend backendMaker(QString* why) {
    // With these statics and call_once, the search runs once even when several threads ask, and
    // every later call gets the same result.
    static std::once_flag once;
    static MakeBackend make = nullptr;
    static QString reason;
    std::call_once(once, [] {
        const QByteArray dir = programFolder();
        const QByteArray name = "/tolvane-video.so";
        QByteArray tried;
        for (const QByteArray& at :
             {dir + name, dir + "/.." + name, dir + "/" TOLVANE_VIDEO_FROM_BIN + name}) {
            // Unreadable candidates are skipped without touching `tried`, so it keeps the last
            // real dlopen or dlsym error.
            if (::access(at.constData(), R_OK) != 0) continue;
            void* module = ::dlopen(at.constData(), RTLD_NOW | RTLD_LOCAL);
            if (!module) {
                tried = ::dlerror();
                continue;
            }
            make = reinterpret_cast<MakeBackend>(::dlsym(module, "tolvane_video_backend"));
            if (make) return;
            tried = ::dlerror();
        }
        // An empty `tried` means no candidate file was readable.
        reason = QStringLiteral("video export is not available: ") +
                 (tried.isEmpty() ? QStringLiteral("its module tolvane-video.so was not found")
                                  : QString::fromLocal8Bit(tried));
    });
    // `why` is written only on failure.
    if (!make && why) *why = reason;
    return make;
}

} // namespace

std::optional<VideoFormat> videoFormatOf(const FileName& name) {
    if (name.endsWithAscii(".mp4")) return VideoFormat::Mp4;
    if (name.endsWithAscii(".webm")) return VideoFormat::WebM;
    return std::nullopt;
}

const char* videoCodecName(VideoFormat format) {
    // Any format other than Mp4 is reported as vp9.
    return format == VideoFormat::Mp4 ? "h264" : "vp9";
}

struct VideoWriter::Impl {
    std::unique_ptr<VideoBackend> backend;
    QString error;
};

VideoWriter::VideoWriter(const FileName& path, VideoFormat format) : d_(new Impl) {
    // If the factory returns null, backend stays empty and error() gives d_->error, which is empty
    // when the module was found.
    if (const MakeBackend make = backendMaker(&d_->error))
        d_->backend.reset(make(&path, int(format)));
}

VideoWriter::~VideoWriter() = default;

bool VideoWriter::open(QSize size, double fps, QRgb background) {
    // Without a backend, this short-circuits to false.
    return d_->backend && d_->backend->open(size, fps, background);
}

bool VideoWriter::addFrame(const QImage& picture) {
    return d_->backend && d_->backend->addFrame(picture);
}

bool VideoWriter::repeatFrame() {
    return d_->backend && d_->backend->repeatFrame();
}

bool VideoWriter::finish() {
    return d_->backend && d_->backend->finish();
}

void VideoWriter::cancel() {
    if (d_->backend) d_->backend->cancel();
}

int VideoWriter::frames() const {
    return d_->backend ? d_->backend->frames() : 0;
}

QSize VideoWriter::encodedSize() const {
    return d_->backend ? d_->backend->encodedSize() : QSize();
}

QString VideoWriter::error() const {
    // Once a backend exists, its own error is reported; otherwise the loading reason is.
    return d_->backend ? d_->backend->error() : d_->error;
}

} // namespace tolvane

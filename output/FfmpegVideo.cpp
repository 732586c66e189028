// The FFmpeg side of VideoWriter: a module of its own (tolvane-video.so),
// opened only when a video is written, so that a process that writes none
// does not load FFmpeg's libraries and the many they bring.
#include "output/VideoBackend.h"

#include "core/FileRead.h"
#include "core/WholeFile.h"

#include <QThread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/mathematics.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <mutex>
#include <string>

namespace tolvane {

namespace {

// Encoder settings, chosen for speed on a small machine with pictures that
// stay still where nothing is drawn:
// - H.264 (libx264): preset veryfast, CRF 16 (the thin coloured lines of a
//   picture keep about 38 dB against the picture in yuv420p), high profile,
//   a key frame every 10 seconds.
// - VP9 (libvpx-vp9): the realtime deadline, cpu-used 8, row-mt, constant
//   quality CRF 20 (bit rate 0), no look-ahead (lag-in-frames 0: no frames
//   held), a key frame every 10 seconds.
// Both yuv420p (what every player takes), BT.601 limited range, tagged so,
// on as many threads as processors (at most 8).
constexpr int kH264Crf = 16;
// VP9's constant quality, used together with the bit rate of 0 set in open.
constexpr int kVp9Crf = 20;
constexpr double kKeyFrameSeconds = 10;
// Buffer size for the writing context and for each read-back context. Once a context takes the
// buffer, the buffer is freed through the context's own pointer, not the one allocated here.
constexpr int kIoBuffer = 1 << 16;

// FFmpeg's own error lines, kept (per thread) to name the cause of a
// failure; nothing of FFmpeg goes to standard error.
thread_local std::string lastLogLine;

// FFmpeg's log callback. Messages less severe than AV_LOG_ERROR (higher levels) are dropped. Each
// error is formatted with its context prefix, cut to 1023 bytes and stripped of trailing newlines
// and spaces. Only the latest non-empty line survives, in this thread's lastLogLine, and nothing
// is printed.
void keepErrorLine(void* avcl, int level, const char* fmt, va_list vl) {
    if (level > AV_LOG_ERROR) return;
    char line[1024];
    int prefix = 1;
    av_log_format_line2(avcl, level, fmt, vl, line, int(sizeof line), &prefix);
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    if (!text.empty()) lastLogLine = text;
}

// The log callback is process-wide, so it is installed only once however many videos are opened,
// from whichever thread.
void quietLibraries() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_callback(keepErrorLine); });
}

// Turns a negative AVERROR code into FFmpeg's own text; the zeroed buffer keeps the string
// terminated.
QString averror(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

// The temporary file read again by the MP4 muxer when it moves its index to
// the front: the same descriptor, read at its own position.
struct ReadBack {
    // The reader's own offset. Reads go through pread, so the writer's file offset, which seekOut
    // and writeOut use, never moves.
    int fd;
    int64_t pos = 0;
};

// Retries reads interrupted by a signal, turns other failures into AVERROR codes and a read of 0
// bytes into AVERROR_EOF. A short read is returned as it is, with pos advanced by the bytes
// actually read.
int readBack(void* opaque, uint8_t* buf, int size) {
    auto* r = static_cast<ReadBack*>(opaque);
    for (;;) {
        const ssize_t n = ::pread(r->fd, buf, size_t(size), off_t(r->pos));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return AVERROR(errno);
        if (n == 0) return AVERROR_EOF;
        r->pos += n;
        return int(n);
    }
}

// The descriptor's size in bytes, or a negative AVERROR code when fstat fails.
int64_t fileSize(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? int64_t(st.st_size) : AVERROR(errno);
}

// Moves only the reader's pos, never the descriptor's offset. AVSEEK_SIZE reports the size without
// moving; SEEK_CUR and SEEK_END are made absolute, SEEK_SET is taken as given, and a negative
// target is refused with EINVAL.
int64_t seekBack(void* opaque, int64_t offset, int whence) {
    auto* r = static_cast<ReadBack*>(opaque);
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE) return fileSize(r->fd);
    if (whence == SEEK_CUR) offset += r->pos;
    if (whence == SEEK_END) offset += fileSize(r->fd);
    if (offset < 0) return AVERROR(EINVAL);
    r->pos = offset;
    return offset;
}

} // namespace

// A VideoBackend over libavformat and libavcodec, with all of its state in Impl. The calls go in
// order: open once, then any number of addFrame and repeatFrame calls, then finish to keep the
// file or cancel to drop it. After any failure, every later call returns false and error() keeps
// the first message.
class FfmpegVideo : public VideoBackend {
  public:
    FfmpegVideo(const FileName& path, VideoFormat format);
    ~FfmpegVideo() override;
    bool open(QSize size, double fps, QRgb background) override;
    bool addFrame(const QImage& picture) override;
    bool repeatFrame() override;
    bool finish() override;
    void cancel() override;
    int frames() const override;
    QSize encodedSize() const override;
    QString error() const override;

  private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// Owns every FFmpeg object of one video. Destroying it releases them all and cancels the file
// unless finish committed it.
struct FfmpegVideo::Impl {
    Impl(const FileName& p, VideoFormat f) : path(p), format(f), file(p) {}
    ~Impl() { release(); }

    bool fail(const QString& what, int code = 0);
    bool fileFailed();
    bool encode(AVFrame* f);
    void release();

    static int writeOut(void* opaque, uint8_t* buf, int size);
    static int64_t seekOut(void* opaque, int64_t offset, int whence);
    static int openBack(AVFormatContext* s, AVIOContext** pb, const char* url, int flags,
                        AVDictionary** options);
    static int closeBack(AVFormatContext* s, AVIOContext* pb);

    FileName path;
    VideoFormat format;
    WholeFile file;
    AVFormatContext* mux = nullptr;
    AVCodecContext* enc = nullptr;
    AVStream* stream = nullptr;
    // The writing context; mux->pb points at it, but it is freed by release, not by the muxer.
    AVIOContext* io = nullptr;
    SwsContext* sws = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    // size is the pictures' size, at least 1 x 1. coded is that size rounded up to even sides, as
    // yuv420p needs.
    QSize size, coded;
    QRgb background = 0xff000000;
    // Null unless coded differs from size. It then holds the background in the extra column or
    // row.
    QImage padded;
    // The next frame's timestamp in ticks of 1/fps. It also counts the frames sent so far.
    int64_t next = 0;
    int ioError = 0; // the errno of a write or seek that failed
    // done: commit succeeded, so release keeps the file instead of cancelling it.
    bool opened = false, headerWritten = false, done = false;
    QString error;
};

// Writes the whole buffer, retrying writes interrupted by a signal. A write that returns 0 counts
// as EIO. The errno is kept in ioError, so fail names the system's reason and fileFailed notices
// the failure even when the muxer ignores it.
int FfmpegVideo::Impl::writeOut(void* opaque, uint8_t* buf, int size) {
    auto* d = static_cast<Impl*>(opaque);
    int done = 0;
    while (done < size) {
        const ssize_t n = ::write(d->file.descriptor(), buf + done, size_t(size - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            d->ioError = n < 0 ? errno : EIO;
            return AVERROR(d->ioError);
        }
        done += int(n);
    }
    return size;
}

// Moves the descriptor's own offset, which writeOut's next write then uses. AVSEEK_SIZE answers
// with the size without moving.
int64_t FfmpegVideo::Impl::seekOut(void* opaque, int64_t offset, int whence) {
    auto* d = static_cast<Impl*>(opaque);
    const int fd = d->file.descriptor();
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE) return fileSize(fd);
    const off_t at = ::lseek(fd, off_t(offset), whence);
    if (at < 0) {
        d->ioError = errno;
        return AVERROR(errno);
    }
    return int64_t(at);
}

// The muxer's io_open, reached through the Impl stored in mux->opaque. The url and options are
// ignored. Each call makes a read-only context over the same descriptor, owning a new ReadBack
// that closeBack deletes. If either allocation fails, both are freed and ENOMEM is returned.
int FfmpegVideo::Impl::openBack(AVFormatContext* s, AVIOContext** pb, const char*, int flags,
                                AVDictionary**) {
    auto* d = static_cast<Impl*>(s->opaque);
    // Only the file being written is ever opened again, and only to read it.
    if (!d || (flags & AVIO_FLAG_WRITE)) return AVERROR(EPERM);
    auto* r = new ReadBack{d->file.descriptor()};
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBuffer));
    *pb =
        buffer ? avio_alloc_context(buffer, kIoBuffer, 0, r, readBack, nullptr, seekBack) : nullptr;
    if (*pb) return 0;
    av_free(buffer);
    delete r;
    return AVERROR(ENOMEM);
}

// Undoes openBack: deletes the ReadBack, frees the context's current buffer and then the context
// itself.
int FfmpegVideo::Impl::closeBack(AVFormatContext*, AVIOContext* pb) {
    if (!pb) return 0;
    delete static_cast<ReadBack*>(pb->opaque);
    av_freep(&pb->buffer);
    avio_context_free(&pb);
    return 0;
}

// Only the first message is kept. The system's reason from ioError takes precedence over the
// FFmpeg code, and the log line is added only when there is no ioError. For example, avcodec_open2
// failing with a log line L gives "cannot start the video encoder: <code text> (L)". Everything is
// then released, which also cancels the file, and false is returned so callers can return the call
// itself.
bool FfmpegVideo::Impl::fail(const QString& what, int code) {
    if (error.isEmpty()) {
        error = what;
        if (ioError != 0)
            error += QStringLiteral(": ") + systemReason(ioError);
        else if (code < 0)
            error += QStringLiteral(": ") + averror(code);
        if (!lastLogLine.empty() && ioError == 0)
            error += QStringLiteral(" (") + QString::fromStdString(lastLogLine) + QLatin1Char(')');
    }
    lastLogLine.clear();
    release();
    return false;
}

// A muxer call can report success even though a buffered write underneath it failed. This checks
// the callbacks' errno and the context's own error flag.
bool FfmpegVideo::Impl::fileFailed() {
    return ioError != 0 || (io && io->error < 0);
}

// Sends one frame, or nullptr to drain the encoder at the end. Packets are then collected until
// the encoder wants more input (EAGAIN) or has nothing left (EOF). Timestamps are rescaled from
// the encoder's 1/fps to the stream's time base, which the muxer may have replaced while writing
// the header.
bool FfmpegVideo::Impl::encode(AVFrame* f) {
    int r = avcodec_send_frame(enc, f);
    if (r < 0) return fail(QStringLiteral("the video encoder refused a frame"), r);
    for (;;) {
        r = avcodec_receive_packet(enc, packet);
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) break;
        if (r < 0) return fail(QStringLiteral("the video encoder failed"), r);
        // Every frame lasts one tick of the constant frame rate.
        if (packet->duration <= 0) packet->duration = 1;
        av_packet_rescale_ts(packet, enc->time_base, stream->time_base);
        packet->stream_index = stream->index;
        r = av_interleaved_write_frame(mux, packet);
        if (r < 0 || fileFailed()) return fail(QStringLiteral("the video could not be written"), r);
    }
    return true;
}

// pb is detached before the muxer is freed, so avformat_free_context leaves the writing context
// alone; that context and its current buffer are freed here instead. Every pointer ends up null,
// so a second call frees nothing twice. The file is cancelled unless finish set done.
void FfmpegVideo::Impl::release() {
    if (mux) {
        mux->pb = nullptr;
        avformat_free_context(mux);
        mux = nullptr;
    }
    if (io) {
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
    avcodec_free_context(&enc);
    sws_freeContext(sws);
    sws = nullptr;
    av_frame_free(&frame);
    av_packet_free(&packet);
    stream = nullptr;
    if (!done) file.cancel();
}

FfmpegVideo::FfmpegVideo(const FileName& path, VideoFormat format) : d_(new Impl(path, format)) {}

FfmpegVideo::~FfmpegVideo() = default;

bool FfmpegVideo::open(QSize size, double fps, QRgb background) {
    quietLibraries();
    lastLogLine.clear();
    Impl& d = *d_;
    // A second open is a failure, and it releases the video already opened.
    if (d.opened) return d.fail(QStringLiteral("the video was opened twice"));
    d.opened = true;
    // Example: 1279 x 719 gives coded 1280 x 720; 0 x 0 becomes 1 x 1, coded 2 x 2.
    d.size = size.expandedTo(QSize(1, 1));
    d.coded = QSize(d.size.width() + (d.size.width() & 1), d.size.height() + (d.size.height() & 1));
    d.background = background | 0xff000000;
    // Written with a negation so that NaN is refused too.
    if (!(fps > 0) || !std::isfinite(fps)) return d.fail(QStringLiteral("no frame rate"));
    if (!d.file.open(true)) {
        d.error = d.file.error();
        return false;
    }

    const bool mp4 = d.format == VideoFormat::Mp4;
    // Any format other than Mp4 is written as WebM with VP9.
    const AVCodec* codec = avcodec_find_encoder_by_name(mp4 ? "libx264" : "libvpx-vp9");
    if (!codec)
        return d.fail(QStringLiteral("this FFmpeg has no %1 encoder")
                          .arg(QLatin1String(mp4 ? "H.264 (libx264)" : "VP9 (libvpx-vp9)")));
    int r = avformat_alloc_output_context2(&d.mux, nullptr, mp4 ? "mp4" : "webm", nullptr);
    if (r < 0 || !d.mux) return d.fail(QStringLiteral("cannot start the video file"), r);
    d.enc = avcodec_alloc_context3(codec);
    d.frame = av_frame_alloc();
    d.packet = av_packet_alloc();
    if (!d.enc || !d.frame || !d.packet)
        return d.fail(QStringLiteral("cannot start the video encoder"), AVERROR(ENOMEM));

    // The frame rate as a fraction with terms of at most 100000; for example, 29.97 becomes
    // 2997/100. The time base is its inverse, so each frame lasts exactly one tick.
    const AVRational rate = av_d2q(fps, 100000);
    d.enc->width = d.coded.width();
    d.enc->height = d.coded.height();
    d.enc->pix_fmt = AV_PIX_FMT_YUV420P;
    d.enc->time_base = av_inv_q(rate);
    d.enc->framerate = rate;
    d.enc->sample_aspect_ratio = AVRational{1, 1};
    // Example: 25 fps gives a key frame every 250 frames. A rate so low that the product rounds to
    // 0 still gets 1.
    d.enc->gop_size = std::max(1, int(std::lround(fps * kKeyFrameSeconds)));
    d.enc->color_range = AVCOL_RANGE_MPEG;
    d.enc->colorspace = AVCOL_SPC_SMPTE170M;
    d.enc->color_primaries = AVCOL_PRI_SMPTE170M;
    d.enc->color_trc = AVCOL_TRC_SMPTE170M;
    // As many threads as processors: more frame threads hold more frames.
    d.enc->thread_count = std::clamp(QThread::idealThreadCount(), 1, 8);
    // Containers that carry the codec setup in their header need the encoder to produce it apart
    // from the frames.
    if (d.mux->oformat->flags & AVFMT_GLOBALHEADER) d.enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    if (mp4) {
        av_dict_set(&options, "preset", "veryfast", 0);
        av_dict_set_int(&options, "crf", kH264Crf, 0);
        av_dict_set(&options, "profile", "high", 0);
    } else {
        // With bit rate 0, libvpx's crf acts as constant quality rather than a cap.
        d.enc->bit_rate = 0;
        av_dict_set(&options, "deadline", "realtime", 0);
        av_dict_set_int(&options, "cpu-used", 8, 0);
        av_dict_set_int(&options, "row-mt", 1, 0);
        av_dict_set_int(&options, "crf", kVp9Crf, 0);
        av_dict_set_int(&options, "lag-in-frames", 0, 0);
    }
    r = avcodec_open2(d.enc, codec, &options);
    // The dictionary is freed whether or not the encoder consumed every option.
    av_dict_free(&options);
    if (r < 0) return d.fail(QStringLiteral("cannot start the video encoder"), r);

    d.stream = avformat_new_stream(d.mux, nullptr);
    if (!d.stream) return d.fail(QStringLiteral("cannot start the video file"), AVERROR(ENOMEM));
    // The parameters are copied after the encoder opens, so they include the setup data it
    // produced.
    r = avcodec_parameters_from_context(d.stream->codecpar, d.enc);
    if (r < 0) return d.fail(QStringLiteral("cannot start the video file"), r);
    // This is only a suggestion; the muxer may replace it in avformat_write_header, hence the
    // rescaling in encode.
    d.stream->time_base = d.enc->time_base;
    d.stream->avg_frame_rate = rate;
    d.stream->r_frame_rate = rate;

    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBuffer));
    // A writing, seekable context, so the muxer can go back and patch the sizes it wrote earlier.
    d.io = buffer ? avio_alloc_context(buffer, kIoBuffer, 1, &d, nullptr, Impl::writeOut,
                                       Impl::seekOut)
                  : nullptr;
    if (!d.io) {
        av_free(buffer);
        return d.fail(QStringLiteral("cannot start the video file"), AVERROR(ENOMEM));
    }
    d.mux->pb = d.io;
    // Tells libavformat that pb is not its own to open or close.
    d.mux->flags |= AVFMT_FLAG_CUSTOM_IO;
    // Moving MP4's index to the front opens the file again to read it: the
    // same descriptor, read where the muxer asks.
    d.mux->opaque = &d;
    d.mux->io_open = Impl::openBack;
    d.mux->io_close2 = Impl::closeBack;
    av_freep(&d.mux->url);
    // The url is only a name handed to io_open, which ignores it.
    d.mux->url = av_strdup("video");

    AVDictionary* muxOptions = nullptr;
    // With faststart, writing the trailer reads the file back through io_open and moves the index
    // to the front.
    if (mp4) av_dict_set(&muxOptions, "movflags", "+faststart", 0);
    r = avformat_write_header(d.mux, &muxOptions);
    av_dict_free(&muxOptions);
    if (r < 0 || d.fileFailed())
        return d.fail(QStringLiteral("cannot write the video's header"), r);
    d.headerWritten = true;

    d.frame->format = AV_PIX_FMT_YUV420P;
    d.frame->width = d.coded.width();
    d.frame->height = d.coded.height();
    d.frame->color_range = AVCOL_RANGE_MPEG;
    d.frame->colorspace = AVCOL_SPC_SMPTE170M;
    // The frame buffer is allocated once and reused for every frame.
    r = av_frame_get_buffer(d.frame, 0);
    if (r < 0) return d.fail(QStringLiteral("cannot hold a video frame"), r);
    // Same size in and out: the conversion changes only the pixel format, never the scale.
    d.sws = sws_getContext(d.coded.width(), d.coded.height(), AV_PIX_FMT_BGRA, d.coded.width(),
                           d.coded.height(), AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr,
                           nullptr);
    if (!d.sws) return d.fail(QStringLiteral("cannot convert the pictures to yuv420p"));
    // Filled with the background once. addFrame overwrites only the picture's area, so the extra
    // column and row keep the background.
    if (d.coded != d.size) {
        d.padded = QImage(d.coded, QImage::Format_RGB32);
        if (d.padded.isNull())
            return d.fail(QStringLiteral("cannot hold a video frame"), AVERROR(ENOMEM));
        d.padded.fill(d.background);
    }
    return true;
}

bool FfmpegVideo::addFrame(const QImage& picture) {
    Impl& d = *d_;
    // The first error is kept; "not open" is reported only when there is none.
    if (!d.enc) {
        if (d.error.isEmpty()) d.error = QStringLiteral("the video is not open");
        return false;
    }
    if (picture.size() != d.size)
        return d.fail(QStringLiteral("a frame of %1 x %2 pixels in a video of %3 x %4")
                          .arg(picture.width())
                          .arg(picture.height())
                          .arg(d.size.width())
                          .arg(d.size.height()));
    // 32-bit pixels in memory order B, G, R, A: FFmpeg's BGRA.
    QImage rgb =
        picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
            ? picture
            : picture.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull()) return d.fail(QStringLiteral("cannot hold a video frame"), AVERROR(ENOMEM));
    if (!d.padded.isNull()) {
        // Each row copies width x 4 bytes, leaving the padding column untouched.
        const size_t row = size_t(d.size.width()) * 4;
        for (int y = 0; y < d.size.height(); ++y)
            std::memcpy(d.padded.scanLine(y), rgb.constScanLine(y), row);
        rgb = d.padded;
    }
    // The encoder may still hold the last frame's pixels.
    int r = av_frame_make_writable(d.frame);
    if (r < 0) return d.fail(QStringLiteral("cannot hold a video frame"), r);
    const uint8_t* src[] = {rgb.constBits()};
    const int stride[] = {int(rgb.bytesPerLine())};
    // Converts the whole coded height, padding included.
    sws_scale(d.sws, src, stride, 0, d.coded.height(), d.frame->data, d.frame->linesize);
    // Encoding goes through repeatFrame, so new and repeated frames share the one timestamp
    // counter.
    return repeatFrame();
}

// Encodes the last converted pixels again at the next timestamp, so a picture held on screen costs
// no conversion.
bool FfmpegVideo::repeatFrame() {
    Impl& d = *d_;
    if (!d.enc) {
        if (d.error.isEmpty()) d.error = QStringLiteral("the video is not open");
        return false;
    }
    // Example: the third frame sent, repeats included, gets timestamp 2.
    d.frame->pts = d.next++;
    return d.encode(d.frame);
}

bool FfmpegVideo::finish() {
    Impl& d = *d_;
    if (!d.enc) {
        if (d.error.isEmpty()) d.error = QStringLiteral("the video is not open");
        return false;
    }
    // A video with no frames fails, and that failure also cancels the file.
    if (d.next == 0) return d.fail(QStringLiteral("the video has no frame"));
    if (!d.encode(nullptr)) return false;
    const int r = av_write_trailer(d.mux);
    if (r < 0 || d.fileFailed()) return d.fail(QStringLiteral("cannot finish the video"), r);
    // Pushes out what is still in the writing context's buffer before the file is committed.
    avio_flush(d.io);
    if (d.fileFailed()) return d.fail(QStringLiteral("cannot finish the video"));
    if (!d.file.commit()) return d.fail(d.file.error());
    // Set before releasing, so release keeps the committed file.
    d.done = true;
    d.release();
    return true;
}

void FfmpegVideo::cancel() {
    d_->release();
}

// Counts every frame sent, repeats included.
int FfmpegVideo::frames() const {
    return int(d_->next);
}

// The even size actually encoded; before open it is an invalid QSize.
QSize FfmpegVideo::encodedSize() const {
    return d_->coded;
}

QString FfmpegVideo::error() const {
    return d_->error;
}

} // namespace tolvane

// The module's entry point, found by name once the module is loaded. The caller owns the returned
// object, and the int is taken as a VideoFormat.
extern "C" tolvane::VideoBackend* tolvane_video_backend(const tolvane::FileName* path, int format) {
    return new tolvane::FfmpegVideo(*path, tolvane::VideoFormat(format));
}

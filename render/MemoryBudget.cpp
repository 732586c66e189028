#include "render/MemoryBudget.h"

#include "core/WindowGeometry.h"
#include "output/PictureFormats.h"
#include "surface/CanvasRecorder.h"

#include <QStringList>

#include <cmath>

namespace tolvane {

namespace {

QSize deviceSize(const RenderJob& job) {
    const QSize logical = pictureSize(job);
    return {int(std::lround(logical.width() * job.scale)),
            int(std::lround(logical.height() * job.scale))};
}

QString count(uint64_t n) {
    return QString::number(n);
}

// The frames a video encoder may hold at once (look-ahead, reference and
// threads' frames), each W x H x 3/2 bytes in yuv420p.
constexpr uint64_t kEncoderFrames = 40;

} // namespace

HeldMemory heldMemory(const RenderJob& job, int jobs) {
    const QSize size = deviceSize(job);
    const uint64_t picture = uint64_t(size.width()) * uint64_t(size.height()) * 4;
    const QString pixels = count(uint64_t(size.width())) + QStringLiteral(" x ") +
                           count(uint64_t(size.height())) + QStringLiteral(" pixels");
    const bool sweep = !job.sweepField.isEmpty();
    const bool vector = isVectorPicture(job.out);
    const bool video = !job.video.isEmpty();
    // A video frame: --frame's size, else the picture's, made even.
    const QSize frame = job.frame.isValid() ? job.frame : size;
    const uint64_t framePixels = uint64_t(frame.width() + (frame.width() & 1)) *
                                 uint64_t(frame.height() + (frame.height() & 1));
    // A recording grows by doubling: up to twice its size while it moves.
    const uint64_t recording = vector ? uint64_t(CanvasRecorder::kBytesLimit) * 2 : 0;

    HeldMemory held;
    QStringList parts;
    auto add = [&](uint64_t bytes, const QString& what) {
        if (bytes == 0) return;
        held.bytes += bytes;
        parts << what + QStringLiteral(" (") + count(bytes) + QStringLiteral(" bytes)");
    };
    if (!sweep) {
        // The surface, and the copy a writer (or the GIF's last frame) makes.
        const int images = !job.out.isEmpty() || !job.gif.isEmpty() || video ? 2 : 1;
        add(picture * uint64_t(images),
            (images == 2 ? QStringLiteral("the picture and its copy for writing, each ")
                         : QStringLiteral("the picture of ")) +
                pixels);
        // A build-up keeps fewer than twice its frames at a quarter each.
        if (!job.gif.isEmpty())
            add(picture * uint64_t(job.frames),
                count(uint64_t(job.frames)) + QStringLiteral(" frames of ") + pixels);
        add(recording, QStringLiteral("the vector recording"));
    } else {
        const uint64_t n = uint64_t(std::max(1, jobs));
        // Each job: its surface, the finished copy and the writer's copy.
        add(picture * 3 * n, count(3 * n) + QStringLiteral(" pictures of ") + pixels +
                                 QStringLiteral(" drawn and written by ") + count(n) +
                                 (n == 1 ? QStringLiteral(" job") : QStringLiteral(" jobs")));
        // Threads run a few values ahead; their pictures wait to be taken.
        if (n > 1)
            add(picture * 4 * n, count(4 * n) + QStringLiteral(" finished pictures waiting"));
        if (!job.gif.isEmpty()) add(picture, QStringLiteral("the GIF's copy of a frame"));
        add(recording * n, QStringLiteral("the vector recordings"));
    }
    // A GIF's frame is made from each picture as it is written.
    if (!video && !job.gif.isEmpty() && job.frame.isValid())
        add(framePixels * 4, QStringLiteral("the GIF's frame of ") +
                                 count(uint64_t(frame.width())) + QStringLiteral(" x ") +
                                 count(uint64_t(frame.height())) + QStringLiteral(" pixels"));
    if (video) {
        add(framePixels * 4, QStringLiteral("the video frame of ") +
                                 count(uint64_t(frame.width())) + QStringLiteral(" x ") +
                                 count(uint64_t(frame.height())) + QStringLiteral(" pixels"));
        add(framePixels * 3 / 2 * kEncoderFrames,
            count(kEncoderFrames) + QStringLiteral(" frames in the encoder"));
    }
    held.parts = parts.join(QStringLiteral(", "));
    return held;
}

std::optional<QString> budgetRefusal(const RenderJob& job) {
    const HeldMemory held = heldMemory(job, 1);
    if (held.bytes <= kHeldPicturesLimit) return std::nullopt;
    const bool sweep = !job.sweepField.isEmpty();
    const QString who = sweep                  ? QStringLiteral("--sweep")
                        : !job.gif.isEmpty()   ? QStringLiteral("--gif")
                        : !job.video.isEmpty() ? QStringLiteral("--video")
                        : !job.out.isEmpty()   ? QStringLiteral("--out")
                                               : QStringLiteral("the picture");
    return who + QStringLiteral(" would hold ") + count(held.bytes) +
           QStringLiteral(" bytes at once, more than 1 GiB (") + count(kHeldPicturesLimit) +
           QStringLiteral(" bytes): ") + held.parts +
           (!sweep && !job.gif.isEmpty()
                ? QStringLiteral("; give fewer --frames or a smaller --size or --scale")
                : QStringLiteral("; give a smaller --size or --scale"));
}

int jobsWithinBudget(const RenderJob& job, int wanted) {
    int jobs = std::max(1, wanted);
    while (jobs > 1 && heldMemory(job, jobs).bytes > kHeldPicturesLimit)
        --jobs;
    return jobs;
}

} // namespace tolvane

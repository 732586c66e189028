#pragma once
// A video of pictures, encoded as they come so that memory does not grow
// with the number of frames: MP4 (H.264) or WebM (VP9), both yuv420p at a
// constant frame rate. The file is written whole or not at all, through a
// temporary file in the target's folder; MP4's index is moved to the front
// (it plays while it loads) by reading the temporary file back through the
// same descriptor.
#include "core/FileName.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

namespace tolvane {

enum class VideoFormat { Mp4, WebM };

// The format of a name's ASCII ending (.mp4 or .webm, any letter case).
std::optional<VideoFormat> videoFormatOf(const FileName& name);

// The codec's name as ffprobe reports it: "h264" or "vp9".
const char* videoCodecName(VideoFormat format);

class VideoWriter {
  public:
    VideoWriter(const FileName& path, VideoFormat format);
    // A writer not finished leaves nothing: an older file of the name stays.
    ~VideoWriter();
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    // The temporary file and the encoder for pictures of `size` at `fps`
    // frames a second; an odd width or height gets one column or row of
    // `background` at the right or the bottom. False, with error().
    bool open(QSize size, double fps, QRgb background);
    // One frame: a picture of the size given to open().
    bool addFrame(const QImage& picture);
    // The last frame again (a hold), without converting it again.
    bool repeatFrame();
    // The encoder emptied, the index written and the file put in place.
    bool finish();
    // Drops what was written.
    void cancel();

    int frames() const;
    // The size the frames are encoded at (even).
    QSize encodedSize() const;
    // Why the last step failed: FFmpeg's reason or the file's.
    QString error() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace tolvane

#pragma once
// What VideoWriter asks of the module that encodes (tolvane-video.so, which
// links FFmpeg): the same steps, behind one function the module exports,
//   extern "C" VideoBackend* tolvane_video_backend(const FileName*, int format).
#include "output/VideoWriter.h"

namespace tolvane {

class VideoBackend {
  public:
    virtual ~VideoBackend() = default;
    virtual bool open(QSize size, double fps, QRgb background) = 0;
    virtual bool addFrame(const QImage& picture) = 0;
    virtual bool repeatFrame() = 0;
    virtual bool finish() = 0;
    virtual void cancel() = 0;
    virtual int frames() const = 0;
    virtual QSize encodedSize() const = 0;
    virtual QString error() const = 0;
};

} // namespace tolvane

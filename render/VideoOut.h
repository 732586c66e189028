#pragma once
// --video of .mp4 or .webm: the pictures encoded as they come, none kept.
// A build-up's frames are taken at the engine times total * i / frames as
// the run reaches them (the total known from a first drawing of the same
// scene); a sweep gives one finished picture per value. The finished
// picture is then repeated for the hold. With --frame every picture is
// centred in a frame of that size on the background (a GIF's frames are
// centred as they are written, framedPicture in Outputs.h).
#include "render/Renderer.h"

#include "output/VideoWriter.h"
#include "surface/LabelBand.h"

#include <QImage>

#include <optional>

namespace tolvane {

class VideoOut {
  public:
    // `total`: the command's engine time, for a build-up.
    VideoOut(const RenderJob& job, QTextStream& err, double total = 0);

    // A build-up: the surface's picture at engine time `t`, taken for every
    // frame whose time it has reached.
    void step(double t, const QImage& picture, QRgb background);
    // The frames still missing and the hold: the finished picture.
    bool finishBuildUp(const QImage& finished, QRgb background);

    // The labels under every frame (the finished picture's, from a first
    // drawing); none: no labels.
    void setBand(const LabelBand* band) { band_ = band; }

    // A sweep: one value's finished picture; the last one is held.
    void add(const QImage& picture, QRgb background, bool last);
    // 0, or kStatusFile when the file could not be written.
    int finish();

  private:
    bool frame(const QImage& picture, QRgb background);
    bool hold();
    void failed();

    const RenderJob& job_;
    QTextStream& err_;
    double total_;
    int taken_ = 0; // frames of the build-up so far
    std::optional<VideoWriter> writer_;
    bool opened_ = false, failed_ = false;
    QImage framed_; // --frame's frame, the picture centred on the background
    const LabelBand* band_ = nullptr;
};

} // namespace tolvane

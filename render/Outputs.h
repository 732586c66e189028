#pragma once
// The files a request writes, each whole or not at all, with "cannot write
// FILE: why" on standard error when one fails: the picture of --out, the
// points, the GIF (a build-up, or a sweep's pictures as they come) and the
// scene.
#include "render/Renderer.h"

#include "core/WholeFile.h"
#include "output/GifWriter.h"

#include <QImage>

#include <optional>
#include <vector>

namespace tolvane {

class CanvasOps;
struct LabelBand;
class Surface;

// The picture as the surface shows it in the format of `path`'s ending; the
// vector formats from `ops`. With `left` (--beside), that picture at its
// left, the rest of the lower one's side in `background`; with `band`, the
// labels under the picture.
bool writeOutPicture(const QImage& image, const CanvasOps* ops, double dpi, const Scene& scene,
                     const FileName& path, QTextStream& err, const VectorPanel* left = nullptr,
                     QRgb background = 0xff000000, const LabelBand* band = nullptr);

// --points: one line per plotted point, to the file as the points come, so
// memory stays flat however many there are; the file still appears whole or
// not at all.
class PointsFile {
  public:
    explicit PointsFile(const FileName& path) : path_(path), file_(path) {}
    PointsFile(const PointsFile&) = delete;
    PointsFile& operator=(const PointsFile&) = delete;

    // Opens the file and takes the surface's points.
    bool open(Surface& surface, QTextStream& err);
    // Lets go of the surface and writes the rest.
    bool finish(Surface& surface, QTextStream& err);

  private:
    FileName path_;
    WholeFile file_;
    QByteArray buffer_;
};

// The frame delay of --fps in hundredths of a second.
int delayCs(double fps);

// The last frame's delay: --hold in hundredths of a second (two seconds
// unless given), or a frame's like the others for a hold of 0.
int holdCs(const RenderJob& job);

// `picture`, or the picture scaled down to fit `frame` when it does not (a
// picture with labels is taller than the one the frame's scale was chosen
// for).
QImage fittedPicture(const QImage& picture, QSize frame);

// `picture` centred in --frame's frame on `background` (the picture itself
// without --frame); an indexed picture that fits stays indexed.
QImage framedPicture(const QImage& picture, const RenderJob& job, QRgb background);

// A build-up's frames, the last held for --hold; with `band`, the finished
// picture's labels under each.
bool writeBuildUpGif(const std::vector<QImage>& frames, const RenderJob& job, QRgb background,
                     QTextStream& err, const LabelBand* band = nullptr);

// A sweep's GIF, written as the pictures come (the last one held for
// --hold): no picture waits, however many values.
class SweepGif {
  public:
    // Opens --gif; a failure is said at once and is the status from then on.
    SweepGif(const RenderJob& job, QTextStream& err);
    void add(const QImage& picture, QRgb background, bool last);
    // 0, or kStatusFile when the file could not be written.
    int finish();

  private:
    void failed(const QString& why);

    const RenderJob& job_;
    QTextStream& err_;
    std::optional<WholeFile> file_;
    std::optional<GifWriter> gif_;
    int status_ = 0;
};

// --save-scene.
bool writeJobScene(const Scene& scene, const FileName& path, QTextStream& err);

} // namespace tolvane

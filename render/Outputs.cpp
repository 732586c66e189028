/*
 * Writes each file a request produces. Every writer reports a failure as "cannot write FILE: why"
 * on `err` and then returns false or a status. PointsFile streams points through a sink on the
 * surface that captures `this`, so open must come before finish and the object must outlive the
 * sink until finish clears it. Both the build-up GIF and the sweep's GIF pass their frames through
 * framedPicture and take their delays from delayCs and holdCs. SweepGif creates its GifWriter only
 * when the first frame arrives, at that frame's size.
 */
#include "render/Outputs.h"

#include "output/ImageFile.h"
#include "surface/LabelBand.h"
#include "surface/Surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tolvane {

namespace {

void cannotWrite(QTextStream& err, const FileName& path, const QString& why) {
    err << "cannot write " << path.display() << ": " << why << Qt::endl;
}

} // namespace

bool writeOutPicture(const QImage& image, const CanvasOps* ops, double dpi, const Scene& scene,
                     const FileName& path, QTextStream& err, const VectorPanel* left,
                     QRgb background, const LabelBand* band) {
    QString why;
    const Picture picture{.image = image,
                          .ops = ops,
                          .dpi = dpi,
                          .title = path.lastPart().display(),
                          .zoom = scene.zoom,
                          .pan = scene.pan,
                          .theme = scene.theme,
                          .left = left,
                          .background = background,
                          .band = band};
    if (writePicture(picture, path, &why)) return true;
    cannotWrite(err, path, why);
    return false;
}

// Each point is written as "x,y,palette" with 9 significant digits. The lines build up in buffer_
// and are handed to the file in blocks.
bool PointsFile::open(Surface& surface, QTextStream& err) {
    if (!file_.open()) {
        cannotWrite(err, path_, file_.error());
        return false;
    }
    surface.setPointSink([this](const PlotPoint& pt) {
        buffer_ += QByteArray::number(double(pt.x), 'g', 9) + ',' +
                   QByteArray::number(double(pt.y), 'g', 9) + ',' + QByteArray::number(pt.palette) +
                   '\n';
        // Once the buffer passes 1 << 20 = 1048576 bytes it is written and emptied, so the buffer
        // stays near 1 MiB however many points arrive.
        if (buffer_.size() > (1 << 20)) {
            file_.write(buffer_);
            buffer_.clear();
        }
    });
    return true;
}

// The sink is removed before the final write, so no point can arrive after the last block. commit
// is what makes the file appear.
bool PointsFile::finish(Surface& surface, QTextStream& err) {
    surface.setPointSink(nullptr);
    if (file_.write(buffer_) && file_.commit()) return true;
    cannotWrite(err, path_, file_.error());
    return false;
}

// 100 / fps rounded, with at least 1. For example, 30 fps gives 3.33, stored as 3, and 300 fps
// gives 0.33, which rounds to 0 and is raised to 1.
int delayCs(double fps) {
    return std::max(1, int(std::lround(100 / fps)));
}

// A positive hold is converted to hundredths, so 2 seconds becomes 200. A hold of 0 or less falls
// back to the ordinary frame delay.
int holdCs(const RenderJob& job) {
    return job.hold > 0 ? int(std::lround(job.hold * 100)) : delayCs(job.fps);
}

// The picture is scaled only when it is too large in either direction, keeping its aspect ratio.
// Conversion to RGB32 comes first, so a scaled indexed picture stops being indexed and only an
// indexed picture that already fits stays indexed.
QImage fittedPicture(const QImage& picture, QSize frame) {
    if (picture.width() <= frame.width() && picture.height() <= frame.height()) return picture;
    return picture.convertToFormat(QImage::Format_RGB32)
        .scaled(frame, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Without --frame, or with a null picture, the picture is returned unchanged.
QImage framedPicture(const QImage& picture, const RenderJob& job, QRgb background) {
    if (!job.frame.isValid() || picture.isNull()) return picture;
    const QImage fitted = fittedPicture(picture, job.frame);
    const bool indexed = fitted.format() == QImage::Format_Indexed8;
    const QImage from = indexed || fitted.format() == QImage::Format_RGB32
                            ? fitted
                            : fitted.convertToFormat(QImage::Format_RGB32);
    QImage out(job.frame, indexed ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (out.isNull()) return out;
    if (indexed) {
        out.setColorTable(from.colorTable());
        // The opaque background colour is looked up in the colour table. If it is absent, indexOf
        // gives -1, which is raised to 0, so the frame is filled with entry 0.
        const qsizetype index = from.colorTable().indexOf(background | 0xff000000);
        out.fill(uint(std::max<qsizetype>(0, index)));
    } else {
        out.fill(background | 0xff000000);
    }
    const int bytes = indexed ? 1 : 4;
    // Clamping keeps the copy inside both images. The offsets centre the picture, so a 300-wide
    // picture in a 320-wide frame starts at x = 10. Rows are copied at 1 byte per pixel for
    // indexed pictures and 4 for RGB32.
    const int w = std::min(from.width(), out.width()), h = std::min(from.height(), out.height());
    const int x = (out.width() - w) / 2, y = (out.height() - h) / 2;
    for (int row = 0; row < h; ++row)
        std::memcpy(out.scanLine(y + row) + size_t(x) * bytes, from.constScanLine(row),
                    size_t(w) * bytes);
    return out;
}

bool writeBuildUpGif(const std::vector<QImage>& frames, const RenderJob& job, QRgb background,
                     QTextStream& err, const LabelBand* band) {
    WholeFile file(job.gif);
    QString why;
    const auto labelled = [band](const QImage& frame) {
        return band ? withBand(frame, *band) : frame;
    };
    if (file.open()) {
        // The GIF's size is --frame's, or else the size of the first frame with its labels. Only
        // the last frame receives holdCs.
        GifWriter gif(job.frame.isValid() ? job.frame : labelled(frames.front()).size(), file,
                      job.shownTheme());
        for (size_t i = 0; i < frames.size(); ++i)
            gif.addFrame(framedPicture(labelled(frames[i]), job, background),
                         i + 1 == frames.size() ? holdCs(job) : delayCs(job.fps));
        if (gif.finishFile(&why)) return true;
    } else {
        why = file.error();
    }
    cannotWrite(err, job.gif, why);
    return false;
}

// Without --gif, file_ stays empty and add does nothing. A failure to open is reported here at
// once and sets the status.
SweepGif::SweepGif(const RenderJob& job, QTextStream& err) : job_(job), err_(err) {
    if (job.gif.isEmpty()) return;
    file_.emplace(job.gif);
    if (!file_->open()) failed(file_->error());
}

// The writer, made over *file_, is dropped before the file. After that, add finds no file and
// ignores any further pictures.
void SweepGif::failed(const QString& why) {
    cannotWrite(err_, job_.gif, why);
    status_ = kStatusFile;
    gif_.reset();
    file_.reset();
}

// The first frame added fixes the GIF's size. With --frame, every frame has that same size.
void SweepGif::add(const QImage& picture, QRgb background, bool last) {
    if (!file_) return;
    const QImage framed = framedPicture(picture, job_, background);
    if (!gif_) gif_.emplace(framed.size(), *file_, job_.shownTheme());
    gif_->addFrame(framed, last ? holdCs(job_) : delayCs(job_.fps));
}

// The file is finished only when a writer exists, that is, when at least one frame was added.
int SweepGif::finish() {
    QString why;
    if (gif_ && !gif_->finishFile(&why)) failed(why);
    return status_;
}

bool writeJobScene(const Scene& scene, const FileName& path, QTextStream& err) {
    QString why;
    if (writeSceneFile(scene, path, &why)) return true;
    cannotWrite(err, path, why);
    return false;
}

} // namespace tolvane

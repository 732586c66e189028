#pragma once
// An animated GIF of pictures drawn in the sixteen palette colours: each frame
// after the first holds only the rectangle that changed, so the build-up of a
// picture makes a small file. The animation loops.
#include "surface/Palette.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

namespace tolvane {

class WholeFile;

class GifWriter {
  public:
    // Into memory: finish() returns the file's bytes. Its colours are those
    // a picture of `theme` may hold (gifColours).
    explicit GifWriter(QSize size, Theme theme = Theme::Dark);
    // Into `file` (opened, and kept open until finishFile) as the frames
    // come, so that a long animation holds no more than one frame.
    GifWriter(QSize size, WholeFile& file, Theme theme = Theme::Dark);
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    // Adds a frame shown for `delayCs` hundredths of a second. A colour
    // outside the palette takes the nearest palette colour. A null image
    // makes the file fail in finish().
    void addFrame(const QImage& image, int delayCs);
    int frames() const { return frames_; }

    // The finished file's bytes; empty, with `error`, when encoding failed.
    QByteArray finish(QString* error = nullptr);
    // Into a file: the rest written and the file committed whole; false, with
    // `error`, when encoding or writing failed (the old file then stays).
    bool finishFile(QString* error = nullptr);

  private:
    uint8_t indexOf(QRgb c);

    QSize size_;
    std::vector<QRgb> colours_;
    struct Encoder;
    std::unique_ptr<Encoder> enc_;
    std::vector<uint8_t> previous_, current_;
    int frames_ = 0;
};

} // namespace tolvane

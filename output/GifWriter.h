#pragma once
// An animated GIF of pictures drawn in the sixteen palette colours: each frame
// after the first holds only the rectangle that changed, so the build-up of a
// picture makes a small file. The animation loops.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

namespace tolvane {

class GifWriter {
  public:
    explicit GifWriter(QSize size);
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

  private:
    uint8_t indexOf(QRgb c);

    QSize size_;
    struct Encoder;
    std::unique_ptr<Encoder> enc_;
    std::vector<uint8_t> previous_, current_;
    int frames_ = 0;
};

// Writes `bytes` as the file `path`, whole or not at all.
bool writeBytes(const QByteArray& bytes, const QString& path, QString* error = nullptr);

} // namespace tolvane

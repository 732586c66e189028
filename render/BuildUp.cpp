/*
 * Keeps palette-indexed snapshots of a growing picture and picks evenly spaced frames from them
 * for a GIF. step hands shots_ the time and a function that converts the image, and pick reads
 * back the shot kept for each frame's time. The colour matches cached in matched_ serve every
 * snapshot, so step is not const.
 */
#include "render/BuildUp.h"

#include "surface/Palette.h"

namespace tolvane {

BuildUp::BuildUp(int frames, Theme theme) : frames_(frames), shots_(frames) {
    for (QRgb c : gifColours(theme))
        palette_ << c;
}

void BuildUp::step(double t, const QImage& image) {
    shots_.step(t, [&] { return indexed(image); });
}

std::vector<QImage> BuildUp::pick(double total, const QImage& finished) const {
    std::vector<QImage> out;
    for (int i = 1; i <= frames_; ++i) {
        // With total 10 and frames_ 4, the targets are 2.5, 5, 7.5 and 10.
        const double target = total * i / frames_;
        const auto* shot = shots_.at(target);
        // The last frame, and any time with no shot kept, gets the finished picture.
        out.push_back(i == frames_ || !shot ? finished : shot->value);
    }
    return out;
}

// The image in palette indices, pixel for pixel as Qt's conversion to them
// gives it; a picture's few colours are each matched once rather than at
// every pixel.
QImage BuildUp::indexed(const QImage& image) {
    if (image.format() != QImage::Format_RGB32)
        return image.convertToFormat(QImage::Format_Indexed8, palette_);
    QImage out(image.size(), QImage::Format_Indexed8);
    if (out.isNull()) return out;
    out.setColorTable(palette_);
    out.setDotsPerMeterX(image.dotsPerMeterX());
    out.setDotsPerMeterY(image.dotsPerMeterY());
    out.setDevicePixelRatio(image.devicePixelRatio());
    QRgb last = 0;
    uchar lastIndex = 0;
    bool known = false;
    const int w = image.width(), h = image.height();
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* to = out.scanLine(y);
        for (int x = 0; x < w; ++x) {
            // The top byte is forced opaque, so the cache and palette see one key per visible
            // colour.
            const QRgb c = line[x] | 0xFF000000;
            // A run of equal pixels reuses the previous index without a hash lookup.
            if (!known || c != last) {
                last = c;
                lastIndex = indexOf(c);
                known = true;
            }
            to[x] = lastIndex;
        }
    }
    return out;
}

uchar BuildUp::indexOf(QRgb c) {
    const auto it = matched_.constFind(c);
    if (it != matched_.constEnd()) return *it;
    QImage one(1, 1, QImage::Format_RGB32);
    one.setPixel(0, 0, c);
    const uchar index =
        uchar(one.convertToFormat(QImage::Format_Indexed8, palette_).pixelIndex(0, 0));
    matched_.insert(c, index);
    return index;
}

} // namespace tolvane

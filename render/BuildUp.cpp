#include "render/BuildUp.h"

#include "surface/Palette.h"

#include <algorithm>
#include <utility>

namespace tolvane {

BuildUp::BuildUp(int frames, Theme theme) : frames_(frames) {
    for (QRgb c : gifColours(theme))
        palette_ << c;
}

void BuildUp::step(double t, const QImage& image) {
    if (t < next_) return;
    shots_.push_back({t, indexed(image)});
    next_ = t + interval_;
    if (int(shots_.size()) > 2 * frames_) {
        std::vector<Shot> kept;
        for (size_t i = 0; i < shots_.size(); i += 2)
            kept.push_back(std::move(shots_[i]));
        shots_ = std::move(kept);
        interval_ *= 2;
        next_ = shots_.back().t + interval_;
    }
}

std::vector<QImage> BuildUp::pick(double total, const QImage& finished) const {
    std::vector<QImage> out;
    for (int i = 1; i <= frames_; ++i) {
        const double target = total * i / frames_;
        const auto it = std::lower_bound(shots_.begin(), shots_.end(), target,
                                         [](const Shot& s, double t) { return s.t < t; });
        out.push_back(i == frames_ || it == shots_.end() ? finished : it->image);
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
            const QRgb c = line[x] | 0xFF000000;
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

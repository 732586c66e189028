/*
 * Computes the contrast of two colours from their relative luminance. A colour that falls short is
 * moved in lightness, one 1/255 step at a time, toward black or white until it reaches the wanted
 * ratio.
 */
#include "dialogs/ui/Readable.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

// Undoes the sRGB curve for one channel in 0..1, so that the weighted sum below adds light
// linearly.
double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    // The +0.05 keeps the ratio finite for pure black: black on white gives 1.05/0.05 = 21, and
    // any colour on itself gives 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& wanted, const QColor& background, double ratio) {
    if (contrastRatio(wanted, background) >= ratio) return wanted;
    // Darker on a light background, lighter on a dark one: whichever way
    // the background leaves more room.
    const bool darken =
        contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background);
    const QColor hsl = wanted.toHsl();
    const float hue = hsl.hslHueF(), saturation = hsl.hslSaturationF();
    float lightness = hsl.lightnessF();
    // 256 steps cover the whole 0..1 lightness range. Once the clamp holds lightness at an end,
    // the remaining steps change nothing and the plain black or white below is returned.
    for (int step = 0; step < 256; ++step) {
        lightness = std::clamp(lightness + (darken ? -1.0f : 1.0f) / 255.0f, 0.0f, 1.0f);
        const QColor c = QColor::fromHslF(hue, saturation, lightness).toRgb();
        if (contrastRatio(c, background) >= ratio) return c;
    }
    return darken ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace tolvane

/*
 * Holds the sixteen standard colours and computes WCAG luminance and contrast. From these it
 * derives a light-theme palette in which each colour reads on white and stays apart from the
 * others. The light palette is built once, on the first use of themePalette, and gifColours and
 * ShownColours::update take it from there. ShownColours keeps a pointer into one of two static
 * arrays, so that pointer stays valid for the program's life. paletteIndexForEntry maps engine
 * colour-table entries to indices of the sixteen.
 */
#include "surface/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace tolvane {

namespace {
constexpr std::array<QRgb, 16> kPalette = {
    qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
    qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
    qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255),
};

// Converts an sRGB channel to linear light, the quantity relativeLuminance weights.
double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

QRgb scaled(QRgb c, int k) {
    // Multiplies each channel by k/256 with integer division, so k = 256 returns the colour itself
    // and k = 0 gives black.
    return qRgb(qRed(c) * k / 256, qGreen(c) * k / 256, qBlue(c) * k / 256);
}

bool readsOnWhite(QRgb c) {
    return contrastRatio(c, qRgb(255, 255, 255)) >= kLightContrast;
}

bool farFrom(QRgb c, QRgb other) {
    return std::abs(qRed(c) - qRed(other)) >= kLightDistance ||
           std::abs(qGreen(c) - qGreen(other)) >= kLightDistance ||
           std::abs(qBlue(c) - qBlue(other)) >= kLightDistance;
}

// The colour scaled toward black until it reads on white.
QRgb readable(QRgb c) {
    // Starting at k = 256 returns the colour itself when it already reads on white.
    for (int k = 256; k > 0; --k)
        if (readsOnWhite(scaled(c, k))) return scaled(c, k);
    return qRgb(0, 0, 0);
}

std::array<QRgb, 16> lightPalette() {
    std::array<QRgb, 16> out = kPalette;
    // Colours that read on white as they are settle first, so every darkened colour is compared
    // against all of them, whatever its index.
    std::array<bool, 16> settled{};
    for (size_t i = 0; i < out.size(); ++i)
        settled[i] = readsOnWhite(out[i]);
    for (size_t i = 0; i < out.size(); ++i) {
        if (settled[i]) continue;
        out[i] = readable(kPalette[i]); // should no colour be far enough from the others
        // Example: silver (192,192,192) reads at about 1.8:1 on white. Every grey from 97 to 159
        // is within 32 of the settled grey 128 or fails 3:1, so the first passing k gives
        // (96,96,96).
        for (int k = 255; k >= 0; --k) {
            const QRgb c = scaled(kPalette[i], k);
            bool apart = readsOnWhite(c);
            for (size_t j = 0; apart && j < out.size(); ++j)
                if (settled[j]) apart = farFrom(c, out[j]);
            if (apart) {
                out[i] = c;
                break;
            }
        }
        settled[i] = true;
    }
    return out;
}
} // namespace

bool isPaletteIndex(int index) {
    return index >= 0 && index < 16;
}

QRgb paletteColor(int index) {
    return isPaletteIndex(index) ? kPalette[index] : kPalette[0];
}

int paletteIndexForEntry(const std::array<int16_t, 9>& colorTable, int entry) {
    // Entries 0..8 that hold a valid index are used directly. Entry 8 holding 16 falls through,
    // and (8 - 1) mod 7 + 1 picks entry 1; entry 12 picks entry 5. Entries below 1 take entry 0.
    if (entry >= 0 && entry <= 8 && isPaletteIndex(colorTable[entry])) return colorTable[entry];
    if (entry < 1) return colorTable[0];
    const int fallback = ((entry - 1) % 7) + 1;
    return colorTable[fallback];
}

double relativeLuminance(QRgb c) {
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

double contrastRatio(QRgb a, QRgb b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    // Black on white: (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

const std::array<QRgb, 16>& themePalette(Theme theme) {
    // A function-local static: the light palette is computed on the first call and shared by every
    // later one.
    static const std::array<QRgb, 16> light = lightPalette();
    return theme == Theme::Light ? light : kPalette;
}

std::vector<QRgb> gifColours(Theme theme) {
    // The dark theme gives the sixteen alone. The light theme gives 32 entries, so colours the
    // light palette kept unchanged appear twice.
    std::vector<QRgb> out(kPalette.begin(), kPalette.end());
    if (theme == Theme::Light)
        out.insert(out.end(), themePalette(theme).begin(), themePalette(theme).end());
    return out;
}

void ShownColours::update(Theme theme, QColor givenBack, QColor givenFore, QColor givenFill) {
    // Only a black background switches to the light look; any other given background, in either
    // theme, is shown as given.
    const bool lit = theme == Theme::Light && givenBack.rgb() == qRgb(0, 0, 0);
    palette = themePalette(lit ? Theme::Light : Theme::Dark).data();
    back = lit ? QColor(Qt::white) : givenBack;
    fore = lit ? QColor(Qt::black) : givenFore;
    fill = lit ? QColor(readable(givenFill.rgb())) : givenFill;
}

} // namespace tolvane

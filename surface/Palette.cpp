#include "surface/Palette.h"

#include <array>

namespace tolvane {

namespace {
constexpr std::array<QRgb, 16> kPalette = {
    qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
    qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
    qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255),
};
} // namespace

bool isPaletteIndex(int index) {
    return index >= 0 && index < 16;
}

QRgb paletteColor(int index) {
    return isPaletteIndex(index) ? kPalette[index] : kPalette[0];
}

int paletteIndexForEntry(const std::array<int16_t, 9>& colorTable, int entry) {
    if (entry >= 0 && entry <= 8 && isPaletteIndex(colorTable[entry])) return colorTable[entry];
    if (entry < 1) return colorTable[0];
    const int fallback = ((entry - 1) % 7) + 1;
    return colorTable[fallback];
}

} // namespace tolvane

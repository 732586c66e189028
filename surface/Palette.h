#pragma once
// The sixteen standard colours and the colour-table lookup the engines use.
#include <QColor>
#include <QRgb>

#include <array>
#include <cstdint>
#include <vector>

namespace tolvane {

// Palette colour of an index 0..15; black for anything else.
QRgb paletteColor(int index);
bool isPaletteIndex(int index);

// Palette index for colour-table entry `entry`. An entry past 8, or one that
// holds no palette index (colour mode keeps 16 in entry 8), falls back to the
// entry ((entry - 1) mod 7) + 1, so every node stays visible and the choice is
// the same wherever a colour is needed.
int paletteIndexForEntry(const std::array<int16_t, 9>& colorTable, int entry);

// How a picture is shown: Dark as drawn (the colour mode on black), Light on
// white for paper and slides.
enum class Theme : uint8_t { Dark, Light };

// WCAG 2 relative luminance (0 black .. 1 white) and the contrast ratio of
// two colours (1 .. 21).
double relativeLuminance(QRgb c);
double contrastRatio(QRgb a, QRgb b);

// The least contrast every colour of the light palette has on white, and how
// far apart (in some channel) its darkened colours stay from the others.
constexpr double kLightContrast = 3.0;
constexpr int kLightDistance = 32;

// The palette a theme shows. Light: each colour that reads at 3:1 on white
// as it is; each other one scaled toward black (every channel times k/256,
// k from 255 down) until it reads at 3:1 and differs by at least 32 in some
// channel from every colour settled before it (the kept ones first, then the
// darkened ones in index order).
const std::array<QRgb, 16>& themePalette(Theme theme);

// The colours a picture of the theme may hold, for a GIF's colour table: the
// sixteen, and in the light theme its palette after them (white and the
// black-and-white mode's colours are among the sixteen).
std::vector<QRgb> gifColours(Theme theme);

// The colours a canvas shows for the ones it was given. The light theme shows
// a picture drawn on black (the colour mode) on white, its text black, its
// palette the light one and a fill scaled toward black until it reads at 3:1;
// a picture on any other background (black-and-white mode's white) is shown
// as drawn.
struct ShownColours {
    const QRgb* palette = nullptr;
    QColor back, fore, fill; // the given ones themselves where the theme keeps them
    void update(Theme theme, QColor givenBack, QColor givenFore, QColor givenFill);
};

} // namespace tolvane

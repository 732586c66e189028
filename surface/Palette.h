#pragma once
// The sixteen standard colours and the colour-table lookup the engines use.
#include <QRgb>

#include <array>
#include <cstdint>

namespace tolvane {

// Palette colour of an index 0..15; black for anything else.
QRgb paletteColor(int index);
bool isPaletteIndex(int index);

// Palette index for colour-table entry `entry`. An entry past 8, or one that
// holds no palette index (colour mode keeps 16 in entry 8), falls back to the
// entry ((entry - 1) mod 7) + 1, so every node stays visible and the choice is
// the same wherever a colour is needed.
int paletteIndexForEntry(const std::array<int16_t, 9>& colorTable, int entry);

} // namespace tolvane

/*
 * Colour and mono modes each set monoMode, the surface's back and fore colours, and colour-table
 * entries 1 to 8.
 */
#include "surface/ColorModes.h"

namespace tolvane {

void applyColorMode(Surface& surface, WindowValues& frm) {
    frm.monoMode = 0;
    surface.setBackColor(Qt::black);
    surface.setForeColor(Qt::white);
    // Colour mode maps entry i to i + 8, so entry 3 becomes 11.
    for (int i = 1; i <= 8; ++i)
        frm.colorTable[i] = int16_t(i + 8);
}

void applyMonoMode(Surface& surface, WindowValues& frm) {
    frm.monoMode = 7;
    surface.setBackColor(Qt::white);
    surface.setForeColor(Qt::black);
    for (int i = 1; i <= 8; ++i)
        frm.colorTable[i] = 0;
}

} // namespace tolvane

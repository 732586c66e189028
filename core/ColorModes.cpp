/*
 * Switches between colour and black-and-white display: colour mode puts white on black and maps
 * colour-table slots 1..8 to 9..16, while mono mode puts black on white and zeroes those slots.
 * Each menu command asks first and changes nothing on Cancel.
 */
#include "core/ColorModes.h"

#include <QCoreApplication>

namespace tolvane {

namespace {
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(ColorModes)
};
} // namespace

void applyColorMode(Canvas& surface, WindowValues& frm) {
    frm.monoMode = MonoMode::Colour;
    surface.setBackColor(Qt::black);
    surface.setForeColor(Qt::white);
    // Slot 0 is left untouched; slot 3 becomes 11.
    for (int i = 1; i <= 8; ++i)
        frm.colorTable[i] = int16_t(i + 8);
}

void applyMonoMode(Canvas& surface, WindowValues& frm) {
    frm.monoMode = MonoMode::Mono;
    surface.setBackColor(Qt::white);
    surface.setForeColor(Qt::black);
    for (int i = 1; i <= 8; ++i)
        frm.colorTable[i] = 0;
}

void Color_Set_Click(Context& ctx) {
    if (!ctx.host.confirm(Txt::tr("Set Color Mode (RGB 7 colors)."), Txt::tr("Set Color Mode")))
        return;
    applyColorMode(ctx.canvas(), ctx.st.frm);
}

void Mono_Set_Click(Context& ctx) {
    if (!ctx.host.confirm(Txt::tr("Set B-W Mode (monocro colors)."), Txt::tr("Set B-W Mode")))
        return;
    applyMonoMode(ctx.canvas(), ctx.st.frm);
}

} // namespace tolvane

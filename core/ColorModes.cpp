#include "core/ColorModes.h"

namespace tolvane {

void applyColorMode(Canvas& surface, WindowValues& frm) {
    frm.monoMode = MonoMode::Colour;
    surface.setBackColor(Qt::black);
    surface.setForeColor(Qt::white);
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
    if (!ctx.host.confirm(QStringLiteral("Set Color Mode (RGB 7 colors)."),
                          QStringLiteral("Set Color Mode")))
        return;
    applyColorMode(ctx.canvas(), ctx.st.frm);
}

void Mono_Set_Click(Context& ctx) {
    if (!ctx.host.confirm(QStringLiteral("Set B-W Mode (monocro colors)."),
                          QStringLiteral("Set B-W Mode")))
        return;
    applyMonoMode(ctx.canvas(), ctx.st.frm);
}

} // namespace tolvane

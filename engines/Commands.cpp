/*
 * Keeps the picture commands in a fixed table that is looked up by name, along with the two
 * display-mode commands. Each display-mode command asks the host to confirm and changes the
 * surface's colour mode only on OK.
 */
#include "engines/Commands.h"

#include "engines/Gravity.h"
#include "engines/SpinDistribution.h"
#include "engines/Trajectory.h"
#include "surface/ColorModes.h"

namespace tolvane {

// The table is built once, on the first call, so pointers into it stay valid for the rest of the
// program.
const std::vector<CommandInfo>& pictureCommands() {
    static const std::vector<CommandInfo> list = {
        {"rest-source", 10, RS_start_Click, DialogKind::FormIn2, false},
        {"moving-source", 11, MV_start_Click, DialogKind::FormIn2, false},
        {"rest-and-moving", 12, RM_start_Click, DialogKind::FormIn2, true},
        {"spin-distribution", 13, SpinDis_Click, DialogKind::None, false},
        {"gravity", 14, Gravity_Click, DialogKind::FormIn2, false},
        {"gravity-and-non-g", 15, GandNoG_Click, DialogKind::FormIn2, false},
        {"non-rel-trajectory", 31, Non_Rel_Traj_Click, DialogKind::FormIn2, true},
    };
    return list;
}

// Compares names exactly and case-sensitively. An unknown name gives nullptr, so callers must
// check before dereferencing.
const CommandInfo* findCommand(const QString& name) {
    for (const CommandInfo& c : pictureCommands())
        if (name == QLatin1String(c.name)) return &c;
    return nullptr;
}

void Color_Set_Click(Context& ctx) {
    // Cancel leaves both the surface and the state as they were.
    if (!ctx.host.confirm(QStringLiteral("Set Color Mode (RGB 7 colors)."),
                          QStringLiteral("Set Color Mode")))
        return;
    applyColorMode(ctx.surf, ctx.st.frm);
}

void Mono_Set_Click(Context& ctx) {
    if (!ctx.host.confirm(QStringLiteral("Set B-W Mode (monocro colors)."),
                          QStringLiteral("Set B-W Mode")))
        return;
    applyMonoMode(ctx.surf, ctx.st.frm);
}

} // namespace tolvane

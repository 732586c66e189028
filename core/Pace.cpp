/*
 * Turns a pace into engine time per wall second and applies a choice. The state keeps the pace,
 * the run takes its rate, and the setting is saved under "pace".
 */
#include "core/Pace.h"

namespace tolvane {

double paceRate(int16_t pace) {
    switch (pace) {
    case Pace::Watch:
        return 12.7 / 3;
    case Pace::Slowly:
        return 12.7 / 12;
    // AtOnce, and any unknown value, give 0, the as-fast-as-possible rate.
    default:
        return 0;
    }
}

void choosePace(Context& ctx, int16_t pace) {
    ctx.st.frm.pace = pace;
    ctx.run.paceRate = paceRate(pace);
    ctx.host.saveSetting(QStringLiteral("pace"), pace);
}

void DrawAtOnce_Click(Context& ctx) {
    choosePace(ctx, Pace::AtOnce);
}

void DrawToWatch_Click(Context& ctx) {
    choosePace(ctx, Pace::Watch);
}

void DrawSlowly_Click(Context& ctx) {
    choosePace(ctx, Pace::Slowly);
}

} // namespace tolvane

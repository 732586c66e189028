/*
 * Gravitation commands: a shared dialog step, then GrTrj through the trajectory run. The combined
 * command then runs SPTrj, starting from the v/c that GrTrj left.
 */
#include "engines/commands/GravityCommands.h"

#include "dialogs/RunProtocol.h"
#include "engines/Gravity.h"
#include "engines/commands/EngineCommand.h"
#include "engines/commands/TrajectoryCommands.h"

namespace tolvane {

namespace {

bool gravityProtocol(Context& ctx, const QString& title) {
    State& st = ctx.st;
    if (!protocolStart(ctx, kTrajectoryOptions, QStringLiteral("GrTrj"), title, 10, 22))
        return false;
    // Rest-source parameters; a cancel here ends the command before anything is drawn.
    Input_P(ctx, InputMode::Rest, 0);
    if (st.cancelFlag == 1) return false;
    // Set after the dialog, so the run always starts at gamma 1 whatever the dialog left.
    st.gamma = 1;
    return true;
}

void gravity(Context& ctx, int16_t mode, double& velocity) {
    runEngine(ctx, [&](State& st, Canvas& c, EngineRun& run) {
        return runTrajectory(st, mode, velocity,
                             [&](const auto& p, auto& motion) { return GrTrj(p, motion, c, run); });
    });
}

} // namespace

void Gravity_Click(Context& ctx) {
    if (!gravityProtocol(
            ctx, QStringLiteral("Field Propagation Front by rest source under gravitation")))
        return;
    double velocity = 0;
    gravity(ctx, JMode::Constant, velocity);
}

void GandNoG_Click(Context& ctx) {
    if (!gravityProtocol(ctx, QStringLiteral("Field Propagation Front by rest source under "
                                             "gravitation and non-gravitation")))
        return;
    double velocity = 0;
    const int16_t mode = JMode::Constant;
    // velocity is one variable through both runs, so SPTrj starts from the v/c that GrTrj wrote
    // back into it.
    gravity(ctx, mode, velocity);
    // A stop during GrTrj skips SPTrj; each run settles its own outcome.
    if (ctx.run.stopRequested()) return;
    runEngine(ctx, [&](State& st, Canvas& c, EngineRun& run) {
        return runTrajectory(st, mode, velocity,
                             [&](const auto& p, auto& motion) { return SPTrj(p, motion, c, run); });
    });
}

} // namespace tolvane

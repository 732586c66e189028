/*
 * Trajectory commands: the protocol with its radius and time-step options, one or two parameter
 * dialogs, then SPTrj through runTrajectory, which writes back the gamma and v/c the run ends
 * with. A rest source always runs with gamma 1 and a local velocity of 0, so st.vc stays as the
 * dialog left it. A moving source passes st.vc itself and gets SPTrj's final v/c back in it.
 */
#include "engines/commands/TrajectoryCommands.h"

#include "dialogs/RunProtocol.h"
#include "engines/commands/EngineCommand.h"

namespace tolvane {

namespace {

const QString kEngine = QStringLiteral("SPTrj");

void trajectory(Context& ctx, int16_t mode, double& velocity) {
    runEngine(ctx, [&](State& st, Canvas& c, EngineRun& run) {
        return runTrajectory(st, mode, velocity,
                             [&](const auto& p, auto& motion) { return SPTrj(p, motion, c, run); });
    });
}

// The rest source of a command: gamma 1, constant velocity 0.
void restSource(Context& ctx) {
    ctx.st.gamma = 1;
    // A local, so the rest run's final v/c never reaches st.vc.
    double velocity = 0;
    trajectory(ctx, JMode::Constant, velocity);
}

} // namespace

TrajectoryParams trajectoryParams(const State& st, int16_t mode) {
    return {.x0 = st.x0,
            .y0 = st.y0,
            .rmax = st.rmax,
            .clight = st.clight,
            .omega1 = st.omega1,
            .dt = st.frm.dt,
            .accel = st.accel,
            .knode = st.knode,
            .mode = mode,
            .table = velocityTable(st),
            .colors = st.frm.colorTable};
}

void RS_start_Click(Context& ctx) {
    State& st = ctx.st;
    if (!protocolStart(ctx, kTrajectoryOptions, kEngine,
                       QStringLiteral("Spin Trajectory of Nodal Flux by rest source"), 19, 22))
        return;
    Input_P(ctx, InputMode::Rest, 0);
    ctx.host.setBusyPointer(true);
    if (st.cancelFlag == 0) restSource(ctx);
    ctx.host.setBusyPointer(false);
}

void MV_start_Click(Context& ctx) {
    State& st = ctx.st;
    if (!protocolStart(ctx, kTrajectoryOptions, kEngine,
                       QStringLiteral("Field Propagation Front by moving source"), 17, 22))
        return;
    Input_P(ctx, InputMode::Moving, 0);
    ctx.host.setBusyPointer(true);
    // st.vc is passed by reference, so after the run it holds the v/c that SPTrj ended with.
    if (st.cancelFlag == 0 && relativisticVelocityOk(ctx, kEngine))
        trajectory(ctx, st.jmode, st.vc);
    ctx.host.setBusyPointer(false);
}

void RM_start_Click(Context& ctx) {
    State& st = ctx.st;
    if (!protocolStart(ctx, kTrajectoryOptions, kEngine,
                       QStringLiteral("Field Propagation Front by rest and moving source"), 17, 22))
        return;
    Input_P(ctx, InputMode::Rest, 0);
    // A cancel of the rest dialog ends the command before anything is drawn.
    if (st.cancelFlag == 1) return;
    restSource(ctx);
    // A stop during the rest run skips the moving dialog and its run.
    if (ctx.run.stopRequested()) return;
    Input_P(ctx, InputMode::Moving, 0);
    if (relativisticVelocityOk(ctx, kEngine)) trajectory(ctx, st.jmode, st.vc);
}

void Non_Rel_Traj_Click(Context& ctx) {
    State& st = ctx.st;
    // The non-relativistic options take rmax3 for the radius.
    if (!protocolStart(ctx, kNonRelTrajectoryOptions, kEngine,
                       QStringLiteral("Field Propagation Front by rest and moving source"), 17, 22))
        return;
    Input_P(ctx, InputMode::Rest, 1);
    if (st.cancelFlag == 1) return;
    restSource(ctx);
    if (ctx.run.stopRequested()) return;
    Input_P(ctx, InputMode::Moving, 1);
    // Constant velocity mode and no v/c check: the non-relativistic moving run.
    trajectory(ctx, JMode::Constant, st.vc);
}

} // namespace tolvane

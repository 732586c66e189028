#include "engines/Trajectory.h"

#include "core/EngineRun.h"
#include "dialogs/RunProtocol.h"
#include "surface/Palette.h"
#include "velocity/Profile.h"

#include <cmath>

namespace tolvane {

bool StepVelocity::stepVelocity(State& st, int16_t mode, double& velocity, double t) {
    switch (mode) {
    case JMode::Constant:
        P = st.clight * velocity;
        return true;
    case JMode::FileData: {
        const double beta = FinterP(st, t, 17);
        P = st.clight * beta;
        return lorentzFactor(velocity, st.gamma);
    }
    case JMode::Linear:
        velocity = linear.at(t);
        P = st.clight * velocity;
        return lorentzFactor(velocity, st.gamma);
    default:
        return true; // P and gamma as they were
    }
}

bool refuseTrajectoryInput(Context& ctx, const QString& engine, int16_t mode, double velocity) {
    const State& st = ctx.st;
    return refuseTiming(ctx, engine) ||
           refuseUnusable(ctx, engine,
                          {{"x0", st.x0},
                           {"y0", st.y0},
                           {"omega", st.omega1},
                           {"Plotting Radius", st.rmax},
                           {"v/c", mode == JMode::FileData ? 0.0 : velocity},
                           {"A", mode == JMode::Linear ? st.betaData[1] : 0.0},
                           {"B", mode == JMode::Linear ? st.betaData[2] : 0.0}});
}

void SPTrj(Context& ctx, const int16_t& mode, double& velocity) {
    static const QString kName = QStringLiteral("SPTrj");
    State& st = ctx.st;
    Surface& s = ctx.surf;
    if (st.knode <= 0) return reportEmpty(ctx, kName);
    if (refuseTrajectoryInput(ctx, kName, mode, velocity)) return;

    const double delta = kTwoPi / st.knode;
    double t = 0;
    const double Y0 = -st.y0;
    StepVelocity v(st);

    EngineRun run(ctx, kName);
    double Y = 0;
    for (;;) {
        const double R = st.clight * t;
        const double W = st.omega1 * t;
        const bool plot = v.stepVelocity(st, mode, velocity, t);
        if (yieldStep(W)) run.yield();
        const int n = st.knode;
        for (int i = 1; i <= n; ++i) {
            const double theta = W + (i - 1) * delta;
            const double X = st.x0 + st.gamma * (R * std::cos(theta) - v.P * t);
            Y = Y0 - R * std::sin(theta);
            if (plot) s.pset(float(X), float(Y), paletteIndexForEntry(st.frm.colorTable, i + 2));
        }
        t += st.frm.dt;
        if (!(Y < st.rmax)) {
            run.countFinalStep();
            break;
        }
        if (!run.next(t)) break;
    }
    run.finish(t, Y);
}

namespace {

constexpr ProtocolOptions kTrajectoryOptions{&State::rmax1, &State::dtime1};

// The rest source of a command: gamma 1, constant velocity 0.
void restSource(Context& ctx) {
    ctx.st.gamma = 1;
    double velocity = 0;
    const int16_t mode = JMode::Constant;
    SPTrj(ctx, mode, velocity);
}

} // namespace

void RS_start_Click(Context& ctx) {
    State& st = ctx.st;
    protocolStart(ctx, kTrajectoryOptions,
                  QStringLiteral("Spin Trajectory of Nodal Flux by rest source"), 19, 22);
    Input_P(ctx, InputMode::Rest, 0);
    ctx.surf.setBusyPointer();
    if (st.cancelFlag == 0) restSource(ctx);
    ctx.surf.setNormalPointer();
}

void MV_start_Click(Context& ctx) {
    State& st = ctx.st;
    protocolStart(ctx, kTrajectoryOptions,
                  QStringLiteral("Field Propagation Front by moving source"), 17, 22);
    Input_P(ctx, InputMode::Moving, 0);
    ctx.surf.setBusyPointer();
    if (st.cancelFlag == 0 && relativisticVelocityOk(ctx, QStringLiteral("SPTrj")))
        SPTrj(ctx, st.jmode, st.vc);
    ctx.surf.setNormalPointer();
}

void RM_start_Click(Context& ctx) {
    State& st = ctx.st;
    protocolStart(ctx, kTrajectoryOptions,
                  QStringLiteral("Field Propagation Front by rest and moving source"), 17, 22);
    Input_P(ctx, InputMode::Rest, 0);
    if (st.cancelFlag == 1) return;
    restSource(ctx);
    if (ctx.run.stopRequested()) return;
    Input_P(ctx, InputMode::Moving, 0);
    if (relativisticVelocityOk(ctx, QStringLiteral("SPTrj"))) SPTrj(ctx, st.jmode, st.vc);
}

void Non_Rel_Traj_Click(Context& ctx) {
    State& st = ctx.st;
    protocolStart(ctx, {&State::rmax3, &State::dtime1},
                  QStringLiteral("Field Propagation Front by rest and moving source"), 17, 22);
    Input_P(ctx, InputMode::Rest, 1);
    if (st.cancelFlag == 1) return;
    restSource(ctx);
    if (ctx.run.stopRequested()) return;
    Input_P(ctx, InputMode::Moving, 1);
    const int16_t mode = JMode::Constant;
    SPTrj(ctx, mode, st.vc);
}

} // namespace tolvane

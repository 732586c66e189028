#include "engines/Trajectory.h"

#include "dialogs/InputP.h"
#include "engines/EngineRun.h"
#include "surface/Palette.h"
#include "velocity/Profile.h"

#include <cmath>

namespace tolvane {

bool StepVelocity::stepVelocity(State& st, int16_t mode, double& velocity, double t) {
    switch (mode) {
    case 0:
        P = st.clight * velocity;
        return true;
    case 1: {
        const double beta = FinterP(st, t, 17);
        P = st.clight * beta;
        return lorentzFactor(velocity, st.gamma);
    }
    case 2:
        velocity = K + S * t;
        P = st.clight * velocity;
        return lorentzFactor(velocity, st.gamma);
    default:
        return true; // P and gamma as they were
    }
}

void SPTrj(Context& ctx, const int16_t& mode, double& velocity) {
    static const QString kName = QStringLiteral("SPTrj");
    State& st = ctx.st;
    Surface& s = ctx.surf;
    if (st.knode <= 0) return; // no node, nothing to draw
    if (refuseTiming(ctx, kName)) return;

    const double delta = kTwoPi / st.knode;
    double t = 0;
    const double Y0 = -st.y0;
    StepVelocity v;
    v.K = st.betaData[1] + st.betaData[2] * st.rmax / st.clight;
    v.S = -st.betaData[2];
    s.setCoordinates(-319, -199, 319, 199);

    EngineRun run(ctx, kName);
    double Y = 0;
    for (;;) {
        const double R = st.clight * t;
        const double W = st.omega1 * t;
        const bool plot = v.stepVelocity(st, mode, velocity, t);
        if (yieldStep(W)) s.yield();
        const int n = st.knode;
        for (int i = 1; i <= n; ++i) {
            const double theta = W + (i - 1) * delta;
            const double X = st.x0 + st.gamma * (R * std::cos(theta) - v.P * t);
            Y = Y0 - R * std::sin(theta);
            if (plot) s.pset(float(X), float(Y), paletteIndexForEntry(st.frm, i + 2));
        }
        t += st.frm.dt;
        if (!(Y < st.rmax)) {
            run.countFinalStep();
            break;
        }
        if (!run.next()) break;
    }
    s.yield();
    s.setTextGrid();
    run.finish(t, Y, true);
}

bool relativisticVelocityOk(Context& ctx, const QString& engine) {
    double g;
    if (lorentzFactor(ctx.st.vc, g)) return true;
    ctx.host.message(QStringLiteral("v/c must lie between -1 and 1 for a relativistic run."),
                     kAppTitle, CommandHost::Icon::Exclamation);
    reportRefused(ctx, engine);
    return false;
}

void protocolStart(Context& ctx, int16_t kind, double rmax, const QString& title, double col,
                   double row) {
    ctx.st.simKind = kind;
    ctx.st.rmax = rmax;
    ctx.st.frm.dt = ctx.st.dtime1;
    ctx.surf.Captions(title, col, row);
}

void RS_start_Click(Context& ctx) {
    State& st = ctx.st;
    protocolStart(ctx, 10, st.rmax1, QStringLiteral("Spin Trajectory of Nodal Flux by rest source"),
                  19, 22);
    Input_P(ctx, 1, 0);
    ctx.surf.setBusyPointer();
    if (st.cancelFlag == 0) {
        st.gamma = 1;
        double velocity = 0;
        const int16_t mode = 0;
        SPTrj(ctx, mode, velocity);
    }
    ctx.surf.setNormalPointer();
}

void MV_start_Click(Context& ctx) {
    State& st = ctx.st;
    protocolStart(ctx, 11, st.rmax1, QStringLiteral("Field Propagation Front by moving source"), 17,
                  22);
    Input_P(ctx, 2, 0);
    ctx.surf.setBusyPointer();
    if (st.cancelFlag == 0 && relativisticVelocityOk(ctx, QStringLiteral("SPTrj")))
        SPTrj(ctx, st.jmode, st.vc);
    ctx.surf.setNormalPointer();
}

void RM_start_Click(Context& ctx) {
    State& st = ctx.st;
    protocolStart(ctx, 12, st.rmax1,
                  QStringLiteral("Field Propagation Front by rest and moving source"), 17, 22);
    Input_P(ctx, 1, 0);
    if (st.cancelFlag == 1) return;
    st.gamma = 1;
    double velocity = 0;
    const int16_t mode = 0;
    SPTrj(ctx, mode, velocity);
    if (ctx.run.stopRequested()) return;
    Input_P(ctx, 2, 0);
    if (relativisticVelocityOk(ctx, QStringLiteral("SPTrj"))) SPTrj(ctx, st.jmode, st.vc);
}

void Non_Rel_Traj_Click(Context& ctx) {
    State& st = ctx.st;
    protocolStart(ctx, 31, st.rmax3,
                  QStringLiteral("Field Propagation Front by rest and moving source"), 17, 22);
    Input_P(ctx, 1, 1);
    if (st.cancelFlag == 1) return;
    st.gamma = 1;
    double velocity = 0;
    const int16_t mode = 0;
    SPTrj(ctx, mode, velocity);
    if (ctx.run.stopRequested()) return;
    Input_P(ctx, 2, 1);
    SPTrj(ctx, mode, st.vc);
}

} // namespace tolvane

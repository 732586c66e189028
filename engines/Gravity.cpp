#include "engines/Gravity.h"

#include "core/EngineRun.h"
#include "dialogs/RunProtocol.h"
#include "engines/Trajectory.h"
#include "surface/Palette.h"

#include <cmath>

namespace tolvane {

void GrTrj(Context& ctx, const int16_t& mode, double& velocity) {
    static const QString kName = QStringLiteral("GrTrj");
    State& st = ctx.st;
    Surface& s = ctx.surf;
    if (st.knode <= 0) return reportEmpty(ctx, kName);
    if (refuseTrajectoryInput(ctx, kName, mode, velocity) ||
        refuseUnusable(ctx, kName, {{"Acceleration constant", st.accel, true}}))
        return;

    const double delta = kTwoPi / st.knode;
    double t = 0;
    const double Y0 = -st.y0;
    StepVelocity v(st);
    const double c = st.clight;

    EngineRun run(ctx, kName);
    double Y = 0;
    for (;;) {
        const double W = st.omega1 * t;
        const bool plot = v.stepVelocity(st, mode, velocity, t);
        if (yieldStep(W)) run.yield();
        const int n = st.knode;
        for (int i = 1; i <= n; ++i) {
            const double theta = W + (i - 1) * delta;
            const double sn = std::sin(theta);
            const double as = st.accel * sn;
            // One distance per node, whatever the number of nodes.
            const double r = std::fabs(as) < 0.000001 ? c * t : c * (std::exp(as * t) - 1) / as;
            const double X = st.x0 + st.gamma * (r * std::cos(theta) - v.P * t);
            Y = Y0 - r * sn;
            if (plot) s.pset(float(X), float(Y), paletteIndexForEntry(st.frm.colorTable, i + 2));
        }
        t += st.frm.dt;
        if (!(std::fabs(Y) < st.rmax)) {
            run.countFinalStep();
            break;
        }
        if (!run.next(t)) break;
    }
    run.finish(t, Y);
}

namespace {

bool gravityProtocol(Context& ctx, const QString& title) {
    State& st = ctx.st;
    protocolStart(ctx, {&State::rmax1, &State::dtime1}, title, 10, 22);
    Input_P(ctx, InputMode::Rest, 0);
    if (st.cancelFlag == 1) return false;
    st.gamma = 1;
    return true;
}

} // namespace

void Gravity_Click(Context& ctx) {
    if (!gravityProtocol(
            ctx, QStringLiteral("Field Propagation Front by rest source under gravitation")))
        return;
    double velocity = 0;
    const int16_t mode = JMode::Constant;
    GrTrj(ctx, mode, velocity);
}

void GandNoG_Click(Context& ctx) {
    if (!gravityProtocol(ctx, QStringLiteral("Field Propagation Front by rest source under "
                                             "gravitation and non-gravitation")))
        return;
    double velocity = 0;
    const int16_t mode = JMode::Constant;
    GrTrj(ctx, mode, velocity);
    if (ctx.run.stopRequested()) return;
    SPTrj(ctx, mode, velocity);
}

} // namespace tolvane

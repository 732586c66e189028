#include "engines/Gravity.h"

#include "engines/Trajectory.h"
#include "surface/Palette.h"

#include <cmath>

namespace tolvane {

EngineOutcome GrTrj(State& st, Canvas& s, EngineRun& run, const int16_t& mode, double& velocity) {
    static const QString kName = QStringLiteral("GrTrj");
    if (st.knode <= 0) return EngineOutcome::empty(kName);
    if (auto why = trajectoryRefusal(st, mode, velocity))
        return EngineOutcome::refused(kName, *why);
    if (auto why = unusableRefusal({{"Acceleration constant", st.accel, true}}))
        return EngineOutcome::refused(kName, *why);

    const double delta = kTwoPi / st.knode;
    double t = 0;
    const double Y0 = -st.y0;
    StepVelocity v(st);
    const double c = st.clight;

    run.start(kName);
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
    return EngineOutcome::ran(kName);
}

} // namespace tolvane

#include "engines/Gravity.h"

#include "engines/Trajectory.h"
#include "surface/Palette.h"

#include <cmath>

namespace tolvane {

EngineOutcome GrTrj(const TrajectoryParams& p, TrajectoryMotion& motion, Canvas& s,
                    EngineRun& run) {
    static const QString kName = QStringLiteral("GrTrj");
    if (p.knode <= 0) return EngineOutcome::empty(kName);
    if (auto why = trajectoryRefusal(p, motion.velocity))
        return EngineOutcome::refused(kName, *why);
    if (auto why = unusableRefusal({{"Acceleration constant", p.accel, true}}))
        return EngineOutcome::refused(kName, *why);

    const double delta = kTwoPi / p.knode;
    double t = 0;
    const double Y0 = -p.y0;
    StepVelocity v(p);
    const double c = p.clight;

    run.start(kName);
    double X = 0, Y = 0;
    for (;;) {
        const double W = p.omega1 * t;
        const bool plot = v.stepVelocity(p, motion, t);
        if (yieldStep(W)) run.yield();
        const int n = p.knode;
        for (int i = 1; i <= n; ++i) {
            const double theta = W + (i - 1) * delta;
            const double sn = std::sin(theta);
            const double as = p.accel * sn;
            // One distance per node, whatever the number of nodes.
            const double r = std::fabs(as) < 0.000001 ? c * t : c * (std::exp(as * t) - 1) / as;
            X = p.x0 + motion.gamma * (r * std::cos(theta) - v.P * t);
            Y = Y0 - r * sn;
            if (plot) s.pset(float(X), float(Y), paletteIndexForEntry(p.colors, i + 2));
        }
        t += p.dt;
        if (!run.holds(t, {{"the position x", X}, {"the position y", Y}, {"the velocity", v.P}}))
            break;
        if (!(std::fabs(Y) < p.rmax)) {
            run.countFinalStep();
            break;
        }
        if (!run.next(t)) break;
    }
    run.finish(t, Y);
    return EngineOutcome::ran(kName);
}

} // namespace tolvane

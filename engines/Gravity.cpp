/*
 * Draws the nodal flux of a rotating source under gravitation. GrTrj refuses the run when there
 * are no nodes, when the timing or trajectory parameters are refused, or when the acceleration is
 * unusable. Otherwise it hands traceNodes an accelerating radius and an end test on |Y|.
 */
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

    const double c = p.clight, a = p.accel;
    traceNodes(
        p, motion, s, run, kName,
        [c, a](double t, double sn) {
            // One distance per node, whatever the number of nodes.
            const double as = a * sn;
            // As a s nears 0 the formula tends to c t, and the test keeps it from dividing by
            // almost nothing; with c = 1, a s = 0.5 and t = 2, r = (e - 1) / 0.5 ≈ 3.44 against c
            // t = 2.
            return std::fabs(as) < 0.000001 ? c * t : c * (std::exp(as * t) - 1) / as;
        },
        [&p](double Y) { return !(std::fabs(Y) < p.rmax); });
    return EngineOutcome::ran(kName);
}

} // namespace tolvane

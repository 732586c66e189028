/*
 * Holds the per-step velocity shared by the trajectory engines, the checks that refuse a
 * trajectory run, and SPTrj. SPTrj hands traceNodes a radius of clight*t and a plain Y bound.
 */
#include "engines/Trajectory.h"

#include "surface/Palette.h"
#include "velocity/Profile.h"

#include <cmath>

namespace tolvane {

bool StepVelocity::stepVelocity(const TrajectoryParams& p, TrajectoryMotion& motion, double t) {
    switch (p.mode) {
    case JMode::Constant:
        // gamma keeps whatever value the motion held.
        P = p.clight * motion.velocity;
        return true;
    case JMode::FileData: {
        const double beta = FinterP(p.table, t, 17);
        P = p.clight * beta;
        // False leaves this step's points unplotted, but the run goes on.
        return lorentzFactor(motion.velocity, motion.gamma);
    }
    case JMode::Linear:
        motion.velocity = linear.at(t);
        P = p.clight * motion.velocity;
        return lorentzFactor(motion.velocity, motion.gamma);
    default:
        // Any other mode leaves P, gamma and velocity as they were and still plots.
        return true; // P and gamma as they were
    }
}

std::optional<QString> trajectoryRefusal(const TrajectoryParams& p, double velocity) {
    if (auto why = timingRefusal(p.dt, p.clight)) return why;
    const int16_t mode = p.mode;
    return unusableRefusal({{"x0", p.x0},
                            {"y0", p.y0},
                            {"omega", p.omega1},
                            {"Plotting Radius", p.rmax},
                            {"v/c", mode == JMode::FileData ? 0.0 : velocity},
                            {"A", mode == JMode::Linear ? p.table.betaData[1] : 0.0},
                            {"B", mode == JMode::Linear ? p.table.betaData[2] : 0.0}});
}

EngineOutcome SPTrj(const TrajectoryParams& p, TrajectoryMotion& motion, Canvas& s,
                    EngineRun& run) {
    static const QString kName = QStringLiteral("SPTrj");
    if (p.knode <= 0) return EngineOutcome::empty(kName);
    if (auto why = trajectoryRefusal(p, motion.velocity))
        return EngineOutcome::refused(kName, *why);

    const double c = p.clight;
    traceNodes(
        p, motion, s, run, kName, [c](double t, double) { return c * t; },
        [&p](double Y) { return !(Y < p.rmax); });
    return EngineOutcome::ran(kName);
}

} // namespace tolvane

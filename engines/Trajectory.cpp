#include "engines/Trajectory.h"

#include "surface/Palette.h"
#include "velocity/Profile.h"

#include <cmath>

namespace tolvane {

bool StepVelocity::stepVelocity(const TrajectoryParams& p, TrajectoryMotion& motion, double t) {
    switch (p.mode) {
    case JMode::Constant:
        P = p.clight * motion.velocity;
        return true;
    case JMode::FileData: {
        const double beta = FinterP(p.table, t, 17);
        P = p.clight * beta;
        return lorentzFactor(motion.velocity, motion.gamma);
    }
    case JMode::Linear:
        motion.velocity = linear.at(t);
        P = p.clight * motion.velocity;
        return lorentzFactor(motion.velocity, motion.gamma);
    default:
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

    const double delta = kTwoPi / p.knode;
    double t = 0;
    const double Y0 = -p.y0;
    StepVelocity v(p);

    run.start(kName);
    double X = 0, Y = 0;
    for (;;) {
        const double R = p.clight * t;
        const double W = p.omega1 * t;
        const bool plot = v.stepVelocity(p, motion, t);
        if (yieldStep(W)) run.yield();
        const int n = p.knode;
        for (int i = 1; i <= n; ++i) {
            const double theta = W + (i - 1) * delta;
            X = p.x0 + motion.gamma * (R * std::cos(theta) - v.P * t);
            Y = Y0 - R * std::sin(theta);
            if (plot) s.pset(float(X), float(Y), paletteIndexForEntry(p.colors, i + 2));
        }
        t += p.dt;
        if (!run.holds(t, {{"the position x", X}, {"the position y", Y}, {"the velocity", v.P}}))
            break;
        if (!(Y < p.rmax)) {
            run.countFinalStep();
            break;
        }
        if (!run.next(t)) break;
    }
    run.finish(t, Y);
    return EngineOutcome::ran(kName);
}

} // namespace tolvane

#include "engines/Trajectory.h"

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

std::optional<QString> trajectoryRefusal(const State& st, int16_t mode, double velocity) {
    if (auto why = timingRefusal(st)) return why;
    return unusableRefusal({{"x0", st.x0},
                            {"y0", st.y0},
                            {"omega", st.omega1},
                            {"Plotting Radius", st.rmax},
                            {"v/c", mode == JMode::FileData ? 0.0 : velocity},
                            {"A", mode == JMode::Linear ? st.betaData[1] : 0.0},
                            {"B", mode == JMode::Linear ? st.betaData[2] : 0.0}});
}

EngineOutcome SPTrj(State& st, Canvas& s, EngineRun& run, const int16_t& mode, double& velocity) {
    static const QString kName = QStringLiteral("SPTrj");
    if (st.knode <= 0) return EngineOutcome::empty(kName);
    if (auto why = trajectoryRefusal(st, mode, velocity))
        return EngineOutcome::refused(kName, *why);

    const double delta = kTwoPi / st.knode;
    double t = 0;
    const double Y0 = -st.y0;
    StepVelocity v(st);

    run.start(kName);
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
    return EngineOutcome::ran(kName);
}

} // namespace tolvane

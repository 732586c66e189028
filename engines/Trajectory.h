#pragma once
// Trajectories of the nodal flux of a rotating point source: knode nodes
// evenly spaced in angle turn at omega1; the flux of node i sits at distance
// R = clight*t in the direction theta = omega1*t + (i-1)*2pi/knode, so
//   X = x0 + gamma*(R cos theta - clight*beta*t),  Y = -y0 - R sin theta.
// One point per node and time step; the run ends at the first step whose last
// node is drawn at Y >= rmax.
#include "core/EngineRun.h"
#include "core/Physics.h"
#include "engines/Legend.h"
#include "surface/Canvas.h"
#include "surface/Palette.h"
#include "velocity/Profile.h"

#include <cmath>

namespace tolvane {

// What a trajectory run reads (the gravity engine's too).
struct TrajectoryParams {
    double x0 = 0, y0 = 0;
    double rmax = 0;
    double clight = 0;
    double omega1 = 0;
    double dt = 0;
    double accel = 0; // gravity only
    int16_t knode = 0;
    int16_t mode = 0;    // JMode: constant velocity, velocity table, linear v(t)
    VelocityTable table; // the table mode's rows; A and B are betaData(1), (2)
    ColorTable colors{};
};

// What a run changes and leaves behind: gamma (table and linear modes) and
// v/c (read in modes 0 and 1, overwritten every step in mode 2).
struct TrajectoryMotion {
    double gamma = 0;
    double velocity = 0;
};

EngineOutcome SPTrj(const TrajectoryParams& p, TrajectoryMotion& motion, Canvas& s, EngineRun& run);

// The velocity of one step, shared with the gravity engine. Sets P
// (clight * beta) and, in the table and linear modes, gamma; false when the
// step's Lorentz factor has no value (|v/c| >= 1), so that nothing is plotted.
struct StepVelocity {
    LinearVelocity linear;
    double P = 0;
    explicit StepVelocity(const TrajectoryParams& p)
        : linear(p.table.betaData[1], p.table.betaData[2], p.rmax, p.clight) {}
    bool stepVelocity(const TrajectoryParams& p, TrajectoryMotion& motion, double t);
};

// Why a trajectory run's time step, light velocity or parameters cannot give
// a picture, or none.
std::optional<QString> trajectoryRefusal(const TrajectoryParams& p, double velocity);

// The stepping both trajectory engines share: the velocity of each step, one
// point per node at distance `radius(t, sin theta)` from the source, the
// run's checks, until `beyond(Y)` for the step's last node. Inlined into
// each engine, as the points are its hot loop.
template <typename Radius, typename Beyond>
void traceNodes(const TrajectoryParams& p, TrajectoryMotion& motion, Canvas& s, EngineRun& run,
                const QString& name, Radius radius, Beyond beyond) {
    const double delta = kTwoPi / p.knode;
    double t = 0;
    const double Y0 = -p.y0;
    StepVelocity v(p);

    run.start(name);
    nodeLegend(s, p.colors, 2, p.knode);
    double X = 0, Y = 0;
    for (;;) {
        const double W = p.omega1 * t;
        const bool plot = v.stepVelocity(p, motion, t);
        if (yieldStep(W)) run.yield();
        const int n = p.knode;
        for (int i = 1; i <= n; ++i) {
            const double theta = W + (i - 1) * delta;
            const double sn = std::sin(theta);
            const double r = radius(t, sn);
            X = p.x0 + motion.gamma * (r * std::cos(theta) - v.P * t);
            Y = Y0 - r * sn;
            if (plot) s.pset(float(X), float(Y), paletteIndexForEntry(p.colors, i + 2));
        }
        t += p.dt;
        if (!run.holds(t, {{"the position x", X}, {"the position y", Y}, {"the velocity", v.P}}))
            break;
        if (beyond(Y)) {
            run.countFinalStep();
            break;
        }
        if (!run.next(t)) break;
    }
    run.finish(t, Y);
}

} // namespace tolvane

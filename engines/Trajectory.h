#pragma once
// Trajectories of the nodal flux of a rotating point source: knode nodes
// evenly spaced in angle turn at omega1; the flux of node i sits at distance
// R = clight*t in the direction theta = omega1*t + (i-1)*2pi/knode, so
//   X = x0 + gamma*(R cos theta - clight*beta*t),  Y = -y0 - R sin theta.
// One point per node and time step; the run ends at the first step whose last
// node is drawn at Y >= rmax.
#include "core/EngineRun.h"
#include "core/Physics.h"

namespace tolvane {

// mode: JMode (constant velocity, velocity table, linear v(t)).
// velocity: read in modes 0 and 1, overwritten every step in mode 2.
EngineOutcome SPTrj(State& st, Canvas& s, EngineRun& run, const int16_t& mode, double& velocity);

// The velocity of one step, shared with the gravity engine. Sets P
// (clight * beta) and, in the table and linear modes, gamma; false when the
// step's Lorentz factor has no value (|v/c| >= 1), so that nothing is plotted.
struct StepVelocity {
    LinearVelocity linear;
    double P = 0;
    explicit StepVelocity(const State& st)
        : linear(st.betaData[1], st.betaData[2], st.rmax, st.clight) {}
    bool stepVelocity(State& st, int16_t mode, double& velocity, double t);
};

// Why a trajectory run's time step, light velocity or parameters cannot give
// a picture, or none.
std::optional<QString> trajectoryRefusal(const State& st, int16_t mode, double velocity);

} // namespace tolvane

#pragma once
// Trajectories of the nodal flux of a rotating point source: knode nodes
// evenly spaced in angle turn at omega1; the flux of node i sits at distance
// R = clight*t in the direction theta = omega1*t + (i-1)*2pi/knode, so
//   X = x0 + gamma*(R cos theta - clight*beta*t),  Y = -y0 - R sin theta.
// One point per node and time step; the run ends at the first step whose last
// node is drawn at Y >= rmax.
#include "engines/Context.h"

#include <cmath>

namespace tolvane {

constexpr double kPi = 3.141592;
constexpr double kTwoPi = 6.283184;

// mode: 0 constant velocity, 1 velocity table, 2 linear v(t).
// velocity: read in modes 0 and 1, overwritten every step in mode 2.
void SPTrj(Context& ctx, const int16_t& mode, double& velocity);

// The velocity of one step for modes 0..2, shared with the gravity engine.
// Sets P (clight * beta) and, in modes 1 and 2, gamma; false when the step's
// Lorentz factor has no value (|v/c| >= 1), so that nothing is plotted.
struct StepVelocity {
    double K = 0, S = 0; // linear mode: beta = K + S t
    double P = 0;
    bool stepVelocity(State& st, int16_t mode, double& velocity, double t);
};

// True on the steps where the engines yield: the turned angle, in whole
// degrees, is a multiple of 360.
inline bool yieldStep(double W) {
    // floor(...) mod 360 == 0, without fmod's cost on every step.
    const double d = std::floor(W * 180 / kPi);
    return std::isfinite(d) && d == 360 * std::floor(d / 360);
}

// The opening steps every trajectory command takes: simKind, rmax, dt from
// dtime1, then the title.
void protocolStart(Context& ctx, int16_t kind, double rmax, const QString& title, double col,
                   double row);

// Menu commands.
void RS_start_Click(Context& ctx);
void MV_start_Click(Context& ctx);
void RM_start_Click(Context& ctx);
void Non_Rel_Traj_Click(Context& ctx);

// A relativistic command checks this before its moving-source engine; false
// after telling the user that v/c has no Lorentz factor.
bool relativisticVelocityOk(Context& ctx, const QString& engine);

} // namespace tolvane

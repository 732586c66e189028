#pragma once
// The trajectory menu's commands: their dialogs, then SPTrj.
#include "core/Context.h"
#include "dialogs/RunProtocol.h"
#include "engines/Trajectory.h"

#include <utility>

namespace tolvane {

// The option radius and time step each draws with.
inline constexpr ProtocolOptions kTrajectoryOptions{&State::rmax1, &State::dtime1};
inline constexpr ProtocolOptions kNonRelTrajectoryOptions{&State::rmax3, &State::dtime1};

// SPTrj's and GrTrj's parameters from the state, in a velocity mode.
TrajectoryParams trajectoryParams(const State& st, int16_t mode);

// A trajectory engine(params, motion) on the state's values; the gamma and
// v/c it leaves go back into st.gamma and `velocity`.
template <typename Engine>
EngineOutcome runTrajectory(State& st, int16_t mode, double& velocity, Engine&& engine) {
    TrajectoryMotion motion{st.gamma, velocity};
    const EngineOutcome outcome = std::forward<Engine>(engine)(trajectoryParams(st, mode), motion);
    st.gamma = motion.gamma;
    velocity = motion.velocity;
    return outcome;
}

void RS_start_Click(Context& ctx);
void MV_start_Click(Context& ctx);
void RM_start_Click(Context& ctx);
void Non_Rel_Traj_Click(Context& ctx);

} // namespace tolvane

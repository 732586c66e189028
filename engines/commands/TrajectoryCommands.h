#pragma once
// The trajectory menu's commands: their dialogs, then SPTrj.
#include "core/Context.h"
#include "dialogs/RunProtocol.h"

namespace tolvane {

// The option radius and time step each draws with.
inline constexpr ProtocolOptions kTrajectoryOptions{&State::rmax1, &State::dtime1};
inline constexpr ProtocolOptions kNonRelTrajectoryOptions{&State::rmax3, &State::dtime1};

void RS_start_Click(Context& ctx);
void MV_start_Click(Context& ctx);
void RM_start_Click(Context& ctx);
void Non_Rel_Traj_Click(Context& ctx);

} // namespace tolvane

#pragma once
// The trajectory menu's commands: their dialogs, then SPTrj.
#include "core/Context.h"

namespace tolvane {

void RS_start_Click(Context& ctx);
void MV_start_Click(Context& ctx);
void RM_start_Click(Context& ctx);
void Non_Rel_Traj_Click(Context& ctx);

} // namespace tolvane

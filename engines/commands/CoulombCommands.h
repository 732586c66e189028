#pragma once
// The Coulomb menu's commands: the axis modes, and FormIn3 then CLTrj.
#include "core/Context.h"

namespace tolvane {

void QRs_Start_Click(Context& ctx);
void QMv_Start_Click(Context& ctx);
void QRM_Start_Click(Context& ctx);
void Zplus_Click(Context& ctx);
void Xminus_Click(Context& ctx);

} // namespace tolvane

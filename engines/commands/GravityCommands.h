#pragma once
// The gravitation commands: their dialog, then GrTrj (and SPTrj beside it).
#include "core/Context.h"

namespace tolvane {

void Gravity_Click(Context& ctx);
void GandNoG_Click(Context& ctx);

} // namespace tolvane

#pragma once
// The Coulomb pictures' axis modes: Z+ (the start-up mode) and X-.
#include "core/Context.h"

namespace tolvane {

void Zplus_Click(Context& ctx);
void Xminus_Click(Context& ctx);

} // namespace tolvane

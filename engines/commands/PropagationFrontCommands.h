#pragma once
// The propagation front commands: FormIn1, then FPFrontP.
#include "core/Context.h"

namespace tolvane {

void FPFStat_Click(Context& ctx);
void FPFRel_Click(Context& ctx);
void FPFNonRel_Click(Context& ctx);

} // namespace tolvane

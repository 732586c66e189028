#pragma once
// The propagation front commands: FormIn1, then FPFrontP.
#include "core/Context.h"
#include "dialogs/RunProtocol.h"

namespace tolvane {

// The fronts take no plotting radius.
inline constexpr ProtocolOptions kFrontOptions{nullptr, &State::dtime3};

void FPFStat_Click(Context& ctx);
void FPFRel_Click(Context& ctx);
void FPFNonRel_Click(Context& ctx);

} // namespace tolvane

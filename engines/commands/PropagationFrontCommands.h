#pragma once
// The propagation front commands: FormIn1, then FPFrontP.
#include "core/Context.h"
#include "dialogs/RunProtocol.h"
#include "engines/PropagationFront.h"

namespace tolvane {

// The fronts take no plotting radius.
inline constexpr ProtocolOptions kFrontOptions{nullptr, &State::dtime3};

// FPFrontP's parameters from the state; the fronts it keeps between runs
// in the window's values.
FrontParams frontParams(const State& st);
FrontTrace frontTrace(const WindowValues& w);
void keepFrontTrace(const FrontTrace& trace, WindowValues& w);

void FPFStat_Click(Context& ctx);
void FPFRel_Click(Context& ctx);
void FPFNonRel_Click(Context& ctx);

} // namespace tolvane

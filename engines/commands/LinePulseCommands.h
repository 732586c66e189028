#pragma once
// The line-pulse pictures' commands: FormIn2, then LPDist.
#include "core/Context.h"
#include "dialogs/RunProtocol.h"
#include "engines/LinePulse.h"

namespace tolvane {

// The line pulses take no time step.
inline constexpr ProtocolOptions kLinePulseOptions{&State::rmax3, nullptr};

// LPDist's parameters from the state, and the spiral's they hold.
SpiralParams spiralParams(const State& st);
LinePulseParams linePulseParams(const State& st);

void Drag_start_Click(Context& ctx);
void Non_Rel_Drag_Click(Context& ctx);
void Aber_Start_Click(Context& ctx);
void SCHR_start_Click(Context& ctx);

} // namespace tolvane

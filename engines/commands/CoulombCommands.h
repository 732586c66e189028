#pragma once
// The Coulomb menu's commands: the axis modes, and FormIn3 then CLTrj.
#include "core/Context.h"
#include "dialogs/RunProtocol.h"
#include "engines/Coulomb.h"

namespace tolvane {

inline constexpr ProtocolOptions kCoulombOptions{&State::rmax2, &State::dtime2};

// CLTrj's parameters from the state.
CoulombParams coulombParams(const State& st);

void QRs_Start_Click(Context& ctx);
void QMv_Start_Click(Context& ctx);
void QRM_Start_Click(Context& ctx);
void Zplus_Click(Context& ctx);
void Xminus_Click(Context& ctx);

} // namespace tolvane

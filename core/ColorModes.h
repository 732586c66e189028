#pragma once
// Colour and black-and-white modes: what each puts into the colour table and
// the surface's colours, and the two menu commands that ask first.
#include "core/Context.h"

namespace tolvane {

void applyColorMode(Canvas& surface, WindowValues& frm);
void applyMonoMode(Canvas& surface, WindowValues& frm);

void Color_Set_Click(Context& ctx);
void Mono_Set_Click(Context& ctx);

} // namespace tolvane

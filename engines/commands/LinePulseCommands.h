#pragma once
// The line-pulse pictures' commands: FormIn2, then LPDist.
#include "core/Context.h"

namespace tolvane {

void Drag_start_Click(Context& ctx);
void Non_Rel_Drag_Click(Context& ctx);
void Aber_Start_Click(Context& ctx);
void SCHR_start_Click(Context& ctx);

} // namespace tolvane

#pragma once
// The spin chart's command: no dialog, no run.
#include "core/Context.h"

namespace tolvane {

void SpinDis_Click(Context& ctx);

} // namespace tolvane

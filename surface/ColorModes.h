#pragma once
// Colour and black-and-white modes: what each puts into the colour table and
// the surface's colours. The menu commands around them ask first.
#include "app/State.h"
#include "surface/Surface.h"

namespace tolvane {

void applyColorMode(Surface& surface, WindowValues& frm);
void applyMonoMode(Surface& surface, WindowValues& frm);

} // namespace tolvane

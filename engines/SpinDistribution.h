#pragma once
// The spin chart: angular momentum Lz of the line pulse against the distance r
// from the centre, Lz = (10 m c^2 r / omega2) / sqrt((c/omega2)^2 + r^2), with
// c = m = 1 and omega2 = 1/2pi, so Lz tends to 62.83 plot units.
#include "core/State.h"
#include "surface/Canvas.h"

namespace tolvane {

// Clears the canvas and draws the chart with its labels; x0 and y0 take the
// chart's values.
void SpinChart(State& st, Canvas& s);

} // namespace tolvane

#pragma once
// The spin chart: angular momentum Lz of the line pulse against the distance r
// from the centre, Lz = (10 m c^2 r / omega2) / sqrt((c/omega2)^2 + r^2), with
// c = m = 1 and omega2 = 1/2pi, so Lz tends to 62.83 plot units.
#include "core/State.h"
#include "surface/Canvas.h"

namespace tolvane {

// The chart's origin in plot units.
constexpr double kSpinChartX0 = -200, kSpinChartY0 = 100;

// Clears the canvas and draws the chart with its labels in the colours of
// the table.
void SpinChart(const ColorTable& colors, Canvas& s);

} // namespace tolvane

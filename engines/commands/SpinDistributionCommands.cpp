/*
 * Sets x0 and y0 to the spin chart's constants and draws the chart on the canvas, with no dialog
 * or engine run.
 */
#include "engines/commands/SpinDistributionCommands.h"

#include "engines/SpinDistribution.h"

namespace tolvane {

void SpinDis_Click(Context& ctx) {
    ctx.st.x0 = kSpinChartX0;
    ctx.st.y0 = kSpinChartY0;
    SpinChart(ctx.st.frm.colorTable, ctx.canvas());
}

} // namespace tolvane

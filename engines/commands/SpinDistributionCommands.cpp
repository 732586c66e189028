#include "engines/commands/SpinDistributionCommands.h"

#include "engines/SpinDistribution.h"

namespace tolvane {

void SpinDis_Click(Context& ctx) {
    SpinChart(ctx.st, ctx.canvas());
}

} // namespace tolvane

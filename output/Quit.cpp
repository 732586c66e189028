/*
 * Stops any run in progress, then asks the host to quit.
 */
#include "output/Quit.h"

namespace tolvane {

void M_quit_Click(Context& ctx) {
    ctx.run.requestStop();
    ctx.host.quit();
}

} // namespace tolvane

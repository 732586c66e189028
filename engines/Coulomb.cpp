#include "engines/Coulomb.h"

namespace tolvane {

void Zplus_Click(Context& ctx) {
    ctx.st.frm.axisMode = AxisMode::ZPlus;
}

void Xminus_Click(Context& ctx) {
    ctx.st.frm.axisMode = AxisMode::XMinus;
}

} // namespace tolvane

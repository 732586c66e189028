/*
 * Starts the Coulomb engine CLTrj from the menu for a source at rest, a moving source, or both in
 * turn. Each start runs the protocol start, asks the FormIn3 dialog with the input mode set, and
 * shows a busy pointer. It runs CLTrj through runEngine unless the dialog cancelled. coulombParams
 * copies the state the engine reads, and the axis handlers only change the stored axis mode.
 */
#include "engines/commands/CoulombCommands.h"

#include "dialogs/FormIn3Model.h"
#include "dialogs/RunProtocol.h"
#include "engines/commands/EngineCommand.h"

namespace tolvane {

namespace {

const QString kEngine = QStringLiteral("CLTrj");

// FormIn3 for a source at rest or a moving source.
void askFormIn3(Context& ctx, int16_t inputMode) {
    // Set before the dialog opens, and later read by coulombParams.
    ctx.st.inputMode = inputMode;
    FormIn3Model dialog(ctx.st);
    ctx.host.runDialog(dialog);
}

void coulomb(Context& ctx) {
    runEngine(ctx, [](State& st, Canvas& c, EngineRun& run) {
        // The distribution is drawn about the origin.
        st.x0 = 0;
        st.y0 = 0;
        // gamma, xq and yq go in from the state and come back, so the moving run in QRM starts
        // from what the rest run left.
        CoulombLeft left{st.gamma, st.xq, st.yq};
        const EngineOutcome outcome = CLTrj(coulombParams(st), left, c, run);
        st.gamma = left.gamma;
        st.xq = left.xq;
        st.yq = left.yq;
        return outcome;
    });
}

void oneSource(Context& ctx, const QString& title, int16_t inputMode) {
    // When the start fails, no dialog is shown and the pointer is untouched.
    if (!protocolStart(ctx, kCoulombOptions, kEngine, title, 17, 21)) return;
    askFormIn3(ctx, inputMode);
    ctx.host.setBusyPointer(true);
    if (ctx.st.cancelFlag == 0) coulomb(ctx);
    ctx.host.setBusyPointer(false);
}

} // namespace

CoulombParams coulombParams(const State& st) {
    return {.x0 = st.x0,
            .y0 = st.y0,
            .vc = st.vc,
            .clight = st.clight,
            .dt = st.frm.dt,
            .rmax = st.rmax,
            .omega2 = st.omega2,
            .rxz = st.rxz,
            .ryz = st.ryz,
            .knode = st.knode,
            .inputMode = st.inputMode,
            .axisMode = st.frm.axisMode,
            .colors = st.frm.colorTable};
}

void QRs_Start_Click(Context& ctx) {
    oneSource(ctx, QStringLiteral("Spin Trajectory of Nodal Flux by rest source"), InputMode::Rest);
}

void QMv_Start_Click(Context& ctx) {
    oneSource(ctx, QStringLiteral("Field Propagation Front by moving source"), InputMode::Moving);
}

void QRM_Start_Click(Context& ctx) {
    State& st = ctx.st;
    if (!protocolStart(ctx, kCoulombOptions, kEngine,
                       QStringLiteral("Field Propagation Front by rest and moving source"), 17, 21))
        return;
    askFormIn3(ctx, InputMode::Rest);
    ctx.host.setBusyPointer(true);
    if (st.cancelFlag == 0) {
        coulomb(ctx);
        // A stop during the rest run skips the second dialog and run.
        if (!ctx.run.stopRequested()) {
            askFormIn3(ctx, InputMode::Moving);
            if (st.cancelFlag == 0) coulomb(ctx);
        }
    }
    ctx.host.setBusyPointer(false);
}

void Zplus_Click(Context& ctx) {
    // Only the stored mode changes; it reaches the engine at the next coulombParams.
    ctx.st.frm.axisMode = AxisMode::ZPlus;
}

void Xminus_Click(Context& ctx) {
    ctx.st.frm.axisMode = AxisMode::XMinus;
}

} // namespace tolvane

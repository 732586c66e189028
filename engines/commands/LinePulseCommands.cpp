/*
 * Line-pulse commands: each opens the protocol for LPDist and asks moving-source parameters.
 * Unless the dialog is cancelled, it runs LPDist with parameters read from State at run time and
 * the context's random source. The relativistic pictures check v/c first; the two that pass 1 to
 * Input_P skip that check.
 */
#include "engines/commands/LinePulseCommands.h"

#include "dialogs/RunProtocol.h"
#include "engines/commands/EngineCommand.h"

namespace tolvane {

namespace {

// One name for the protocol and for refusal reports.
const QString kEngine = QStringLiteral("LPDist");

void linePulse(Context& ctx) {
    runEngine(ctx, [&](State& st, Canvas& c, EngineRun& run) {
        // The parameters are built inside the engine call, so changes made to State before
        // linePulse, such as gamma set to 1, reach LPDist.
        return LPDist(linePulseParams(st), c, run, ctx.random);
    });
}

} // namespace

SpiralParams spiralParams(const State& st) {
    return {.clight = st.clight,
            .gamma = st.gamma,
            .omega1 = st.omega1,
            .knode = st.knode,
            .wavelen = st.frm.wavelen};
}

LinePulseParams linePulseParams(const State& st) {
    return {.spiral = spiralParams(st),
            .x0 = st.x0,
            .y0 = st.y0,
            .rmax = st.rmax,
            .vc = st.vc,
            .picture = st.simKind,
            .jmode = st.jmode,
            .monoMode = st.frm.monoMode,
            .table = velocityTable(st),
            .colors = st.frm.colorTable};
}

void Drag_start_Click(Context& ctx) {
    State& st = ctx.st;
    if (!protocolStart(ctx, kLinePulseOptions, kEngine,
                       QStringLiteral("Propagation Front Dragging between rest and moving source"),
                       9, 22))
        return;
    Input_P(ctx, InputMode::Moving, 0);
    // A cancelled dialog or a v/c with no Lorentz factor stops here, after the check has shown its
    // own warning.
    if (st.cancelFlag == 0 && relativisticVelocityOk(ctx, kEngine)) linePulse(ctx);
}

void Non_Rel_Drag_Click(Context& ctx) {
    State& st = ctx.st;
    if (!protocolStart(ctx, kLinePulseOptions, kEngine,
                       QStringLiteral("Non-relativistic Dragging between rest and moving source"),
                       9, 22))
        return;
    Input_P(ctx, InputMode::Moving, 1);
    // The busy pointer wraps the whole run and is reset whether or not the engine ran.
    ctx.host.setBusyPointer(true);
    // gamma is forced to 1 even after a cancel, and before the run, so LPDist's spiral takes it.
    st.gamma = 1.0;
    if (st.cancelFlag == 0) linePulse(ctx);
    ctx.host.setBusyPointer(false);
}

void Aber_Start_Click(Context& ctx) {
    State& st = ctx.st;
    if (!protocolStart(
            ctx, kLinePulseOptions, kEngine,
            QStringLiteral("Light aberration                           by moving source"), 15, 22))
        return;
    Input_P(ctx, InputMode::Moving, 0);
    if (st.cancelFlag == 0 && relativisticVelocityOk(ctx, kEngine)) linePulse(ctx);
}

void SCHR_start_Click(Context& ctx) {
    State& st = ctx.st;
    // No title: only cleared.
    if (!protocolStart(ctx, kLinePulseOptions, kEngine, QString(), 0, 0)) return;
    Input_P(ctx, InputMode::Moving, 1);
    ctx.host.setBusyPointer(true);
    // No v/c check here, unlike the relativistic commands.
    if (st.cancelFlag == 0) linePulse(ctx);
    ctx.host.setBusyPointer(false);
}

} // namespace tolvane

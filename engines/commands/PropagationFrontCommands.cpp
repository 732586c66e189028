/*
 * Propagation front commands: each fills a FrontCase, sets the comment and input mode, and runs
 * the protocol and ParaInput. If the dialog is accepted, it then runs FPFrontP. The three front
 * values that FPFrontP keeps live in st.frm. fronts reads them before the run and writes them back
 * after it, whatever the outcome, so each run continues from what the last one left.
 */
#include "engines/commands/PropagationFrontCommands.h"

#include "dialogs/RunProtocol.h"
#include "engines/commands/EngineCommand.h"

#include <QCoreApplication>

namespace tolvane {

namespace {

// One command's dialog set-up: the comment text, the input mode, the title with its protocol
// column and row, and the nonrel flag for ParaInput.
struct FrontCase {
    const char* comment;
    int16_t inputMode;
    const char* title;
    double col, row;
    int16_t nonrel;
};

// The protocol's opening and parameter steps; true when the dialog was
// accepted.
bool frontProtocol(Context& ctx, const FrontCase& c) {
    State& st = ctx.st;
    // Set before protocolStart, so anything it reads of commentText and inputMode is this case's.
    st.commentText = QString::fromLatin1(c.comment);
    st.inputMode = c.inputMode;
    if (!protocolStart(ctx, kFrontOptions, QStringLiteral("FPFrontP"), QString::fromLatin1(c.title),
                       c.col, c.row))
        return false;
    ParaInput(ctx, c.nonrel);
    return st.cancelFlag == 0;
}

void fronts(Context& ctx) {
    runEngine(ctx, [](State& st, Canvas& c, EngineRun& run) {
        FrontTrace trace = frontTrace(st.frm);
        // FPFrontP works on trace in place; frontParams is built here, after any gamma the command
        // has set.
        const EngineOutcome outcome = FPFrontP(frontParams(st), trace, c, run);
        keepFrontTrace(trace, st.frm);
        return outcome;
    });
}

} // namespace

FrontParams frontParams(const State& st) {
    return {.x0 = st.x0,
            .y0 = st.y0,
            .vc = st.vc,
            .clight = st.clight,
            .gamma = st.gamma,
            .dt = st.frm.dt,
            .inputMode = st.inputMode,
            .colors = st.frm.colorTable};
}

FrontTrace frontTrace(const WindowValues& w) {
    return {w.propSrcX, w.propPtX, w.propPtY};
}

void keepFrontTrace(const FrontTrace& trace, WindowValues& w) {
    w.propSrcX = trace.propSrcX;
    w.propPtX = trace.propPtX;
    w.propPtY = trace.propPtY;
}

void FPFStat_Click(Context& ctx) {
    static constexpr FrontCase kCase{
        .comment = QT_TRANSLATE_NOOP("FormIn1", "Calculation for static particle."),
        .inputMode = InputMode::Static,
        .title = "Field Propagation Front by rest source",
        .col = 19,
        .row = 21,
        .nonrel = 1};
    const bool accepted = frontProtocol(ctx, kCase);
    // Runs even when the dialog was cancelled, so this command leaves gamma at 1 either way.
    ctx.st.gamma = 1.0;
    if (accepted) fronts(ctx);
}

void FPFRel_Click(Context& ctx) {
    static constexpr FrontCase kCase{
        .comment = QT_TRANSLATE_NOOP("FormIn1", "Relativitistic calculation for moving particle."),
        .inputMode = InputMode::Moving,
        .title = "Field Propagation Front by moving source",
        .col = 17,
        .row = 21,
        .nonrel = 0};
    // The velocity check comes only after an accepted dialog; the non-relativistic case has none.
    if (frontProtocol(ctx, kCase) && relativisticVelocityOk(ctx, QStringLiteral("FPFrontP")))
        fronts(ctx);
}

void FPFNonRel_Click(Context& ctx) {
    static constexpr FrontCase kCase{
        .comment =
            QT_TRANSLATE_NOOP("FormIn1", "Non-relativitistic calculation for moving particle."),
        .inputMode = InputMode::Moving,
        .title = "Field Propagation Front by moving source",
        .col = 17,
        .row = 21,
        .nonrel = 1};
    if (frontProtocol(ctx, kCase)) fronts(ctx);
}

} // namespace tolvane

/*
 * Opening and parameter steps of the picture commands. protocolStart checks the options a command
 * needs, copies them into rmax and dt, then titles or clears the surface. Input_P and ParaInput
 * reset the source location, run FormIn2 or FormIn1 on the shared state, and print a summary of
 * the state afterwards. A cancelled dialog stores nothing, so its summary shows location (0,0) and
 * the values stored before.
 */
#include "dialogs/RunProtocol.h"

#include "core/EngineRun.h"
#include "core/Options.h"
#include "core/Physics.h"
#include "dialogs/FormIn1Model.h"
#include "dialogs/FormIn2Model.h"
#include "surface/NumberFormat.h"

namespace tolvane {

using Sep = Canvas::Sep;

// The refusal comes before anything is copied or drawn, so a refused command leaves rmax, dt and
// the surface as they were.
bool protocolStart(Context& ctx, ProtocolOptions opts, const QString& engine,
                   const QString& title, double col, double row) {
    State& st = ctx.st;
    if (const auto why = missingOptionsRefusal(st, {opts.radius, opts.timeStep})) {
        ctx.host.message(*why, kAppTitle, CommandHost::Icon::Exclamation);
        reportRefused(ctx.run, engine);
        return false;
    }
    // Each option is copied through its member pointer. A null pointer leaves rmax or dt
    // unchanged.
    if (opts.radius) st.rmax = st.*opts.radius;
    if (opts.timeStep) st.frm.dt = st.*opts.timeStep;
    if (title.isEmpty())
        ctx.canvas().clear();
    else
        ctx.canvas().Captions(title, col, row);
    return true;
}

// The inner block destroys the dialog model before the summary is printed.
void Input_P(Context& ctx, int16_t IM, int16_t nonrel) {
    State& st = ctx.st;
    Canvas& s = ctx.canvas();
    st.x0 = 0;
    st.y0 = 0;
    st.inputMode = IM;
    {
        FormIn2Model dialog(st);
        ctx.host.runDialog(dialog);
    }

    s.LOCATE(5, 0);
    s.printText(QStringLiteral("source location"), Sep::None);
    s.LOCATE(5, 1);
    s.printText(QStringLiteral("(x0,y0) = ("), Sep::None);
    s.printNumber(st.x0, Sep::None);
    s.printText(QStringLiteral(","), Sep::None);
    s.printNumber(st.y0, Sep::None);
    s.printText(QStringLiteral(")"), Sep::None);
    s.LOCATE(5, 2);
    s.printText(QStringLiteral("knode = "), Sep::None);
    s.printNumber(st.knode, Sep::None);
    // A source at rest gets no velocity or gamma summary.
    if (IM != InputMode::Moving) return;

    s.LOCATE(55, 0);
    s.printText(QStringLiteral("relative velocity"), Sep::EndLine);
    s.LOCATE(55, 1);
    s.printText(QStringLiteral("initial v/c = "), Sep::None);
    s.printNumber(st.vc, Sep::EndLine);
    // When lorentzFactor finds no factor, gamma's text is printed empty.
    bool known = true;
    if (nonrel != 0)
        st.gamma = 1;
    else
        known = lorentzFactor(st.vc, st.gamma); // |v/c| >= 1: no factor; the command refuses
    s.LOCATE(55, 2);
    s.printText(QStringLiteral("Gamma = "), Sep::None);
    s.printText(known ? numfmt::formatPattern(st.gamma, QStringLiteral("#.#####")) : QString(),
                Sep::EndLine);
}

// ParaInput does not set inputMode, so FormIn1 sees the command's own value. The velocity summary
// is printed in every mode.
void ParaInput(Context& ctx, const int16_t& nonrel) {
    State& st = ctx.st;
    Canvas& s = ctx.canvas();
    st.x0 = 0;
    st.y0 = 0;
    {
        FormIn1Model dialog(st);
        ctx.host.runDialog(dialog);
    }

    // The location heading moves to the right for any mode other than Static.
    if (st.inputMode == InputMode::Static) {
        s.LOCATE(4, 0);
        s.printText(QStringLiteral("rest source location"), Sep::None);
    } else {
        s.LOCATE(56, 0);
        s.printText(QStringLiteral("moving source location"), Sep::None);
    }
    s.LOCATE(60, 3);
    s.printText(QStringLiteral("relative velocity"), Sep::EndLine);
    s.LOCATE(60, 4);
    s.printText(QStringLiteral("v/c = "), Sep::None);
    s.printNumber(st.vc, Sep::EndLine);
    bool known = true;
    if (nonrel != 0)
        st.gamma = 1.0;
    else
        known = lorentzFactor(st.vc, st.gamma); // |v/c| >= 1: no factor; the command refuses
    s.LOCATE(60, 2);
    s.printText(QStringLiteral("Gamma = "), Sep::None);
    s.printText(known ? numfmt::formatPattern(st.gamma, QStringLiteral("#.#####")) : QString(),
                Sep::EndLine);
}

} // namespace tolvane

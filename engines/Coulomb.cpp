#include "engines/Coulomb.h"

#include "core/EngineRun.h"
#include "core/Physics.h"
#include "dialogs/FormIn3Model.h"
#include "dialogs/RunProtocol.h"
#include "surface/NumberFormat.h"
#include "surface/Palette.h"

#include <cmath>
#include <optional>

namespace tolvane {

using Sep = Surface::Sep;

void CLTrj(Context& ctx) {
    static const QString kName = QStringLiteral("CLTrj");
    using numfmt::printForm;
    State& st = ctx.st;
    Surface& s = ctx.surf;
    st.x0 = 0;
    st.y0 = 0;
    // The labels share one painter, closed before any message may show.
    // Items printed without a gap go out as one text each.
    std::optional<Surface::PaintBatch> labels(std::in_place, s);
    s.LOCATE(5, 0);
    s.printText(QStringLiteral("source location"), Sep::None);
    s.LOCATE(5, 1);
    s.printText(QStringLiteral("(x0,y0)=(") + printForm(st.x0) + QLatin1Char(',') +
                    printForm(st.y0) + QLatin1Char(')'),
                Sep::None);
    s.LOCATE(5, 2);
    s.printText(QStringLiteral("knode=") + printForm(st.knode), Sep::None);
    if (st.knode <= 0) {
        labels.reset();
        return reportEmpty(ctx, kName);
    }

    const int n = st.knode;
    const double dphi = kTwoPi / n;
    const int offset = st.inputMode == InputMode::Rest ? 2 : 0;
    double t = 0;
    s.LOCATE(55, 0);
    s.printText(QStringLiteral("relative velocity"), Sep::None);
    s.LOCATE(55, 1);
    s.printText(QStringLiteral("v/c = ") + printForm(st.vc), Sep::None);
    double v = 0;
    if (st.vc == 0) {
        st.gamma = 1;
    } else {
        labels.reset();
        if (!relativisticVelocityOk(ctx, kName)) return;
        lorentzFactor(st.vc, st.gamma);
        s.LOCATE(55, 2);
        s.printText(QStringLiteral("Gamma=") +
                        numfmt::formatPattern(st.gamma, QStringLiteral("#.#####")),
                    Sep::None);
        v = st.clight * st.vc;
    }
    labels.reset();
    if (refuseTiming(ctx, kName) ||
        refuseUnusable(ctx, kName,
                       {{"rxz", st.rxz},
                        {"ryz", st.ryz},
                        {"Plotting Radius", st.rmax, true},
                        {"Angular velocity for the Coulomb distribution", st.omega2, true}}))
        return;

    EngineRun run(ctx, kName);
    run.setAngularVelocity(st.omega2);
    const int16_t axis = st.frm.axisMode;
    const double x0 = st.x0, y0 = st.y0, gamma = st.gamma;
    double xq = 0, yq = 0, Y = 0;
    for (;;) {
        const double r = st.clight * t;
        const double theta = st.omega2 * t;
        const double phix = st.rxz * theta, phiy = st.ryz * theta;
        if (yieldStep(theta)) run.yield();
        const double cx = std::cos(phix), sx = std::sin(phix);
        const double cy = std::cos(phiy), sy = std::sin(phiy);
        const double shift = v * t;
        for (int i = 1; i <= n; ++i) {
            const double phi = theta + (i - 1) * dphi;
            xq = r * std::cos(phi);
            yq = r * std::sin(phi);
            const double a = xq * cx, b = xq * sx;
            const double X = x0 + gamma * (a - shift);
            Y = y0 + yq * cy - b * sy;
            const double Z = yq * sy + b * cy;
            if ((axis == AxisMode::ZPlus && Z >= 0) || (axis == AxisMode::XMinus && X <= 0))
                s.pset(float(X), float(-Y), paletteIndexForEntry(st.frm.colorTable, i + offset));
        }
        t += st.frm.dt;
        if (!(Y < st.rmax)) {
            run.countFinalStep();
            break;
        }
        if (!run.next(t)) break;
    }
    st.xq = xq;
    st.yq = yq;
    run.finish(t, Y);
}

namespace {

constexpr ProtocolOptions kCoulombOptions{&State::rmax2, &State::dtime2};

// FormIn3 for a source at rest or a moving source.
void askFormIn3(Context& ctx, int16_t inputMode) {
    ctx.st.inputMode = inputMode;
    FormIn3Model dialog(ctx.st);
    ctx.host.runDialog(dialog);
}

void oneSource(Context& ctx, const QString& title, int16_t inputMode) {
    protocolStart(ctx, kCoulombOptions, title, 17, 21);
    askFormIn3(ctx, inputMode);
    ctx.surf.setBusyPointer();
    if (ctx.st.cancelFlag == 0) CLTrj(ctx);
    ctx.surf.setNormalPointer();
}

} // namespace

void QRs_Start_Click(Context& ctx) {
    oneSource(ctx, QStringLiteral("Spin Trajectory of Nodal Flux by rest source"), InputMode::Rest);
}

void QMv_Start_Click(Context& ctx) {
    oneSource(ctx, QStringLiteral("Field Propagation Front by moving source"), InputMode::Moving);
}

void QRM_Start_Click(Context& ctx) {
    State& st = ctx.st;
    protocolStart(ctx, kCoulombOptions,
                  QStringLiteral("Field Propagation Front by rest and moving source"), 17, 21);
    askFormIn3(ctx, InputMode::Rest);
    ctx.surf.setBusyPointer();
    if (st.cancelFlag == 0) {
        CLTrj(ctx);
        if (!ctx.run.stopRequested()) {
            askFormIn3(ctx, InputMode::Moving);
            if (st.cancelFlag == 0) CLTrj(ctx);
        }
    }
    ctx.surf.setNormalPointer();
}

void Zplus_Click(Context& ctx) {
    ctx.st.frm.axisMode = AxisMode::ZPlus;
}

void Xminus_Click(Context& ctx) {
    ctx.st.frm.axisMode = AxisMode::XMinus;
}

} // namespace tolvane

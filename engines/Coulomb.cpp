#include "engines/Coulomb.h"

#include "core/Physics.h"
#include "surface/NumberFormat.h"
#include "surface/Palette.h"

#include <cmath>
#include <optional>

namespace tolvane {

using Sep = Canvas::Sep;

EngineOutcome CLTrj(State& st, Canvas& s, EngineRun& run) {
    static const QString kName = QStringLiteral("CLTrj");
    using numfmt::printForm;
    st.x0 = 0;
    st.y0 = 0;
    // The labels share one painter, closed before any message may show.
    // Items printed without a gap go out as one text each.
    std::optional<Canvas::PaintBatch> labels(std::in_place, s);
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
        return EngineOutcome::empty(kName);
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
        if (auto why = velocityRefusal(st.vc)) return EngineOutcome::refused(kName, *why);
        lorentzFactor(st.vc, st.gamma);
        s.LOCATE(55, 2);
        s.printText(QStringLiteral("Gamma=") +
                        numfmt::formatPattern(st.gamma, QStringLiteral("#.#####")),
                    Sep::None);
        v = st.clight * st.vc;
    }
    labels.reset();
    if (auto why = timingRefusal(st)) return EngineOutcome::refused(kName, *why);
    if (auto why =
            unusableRefusal({{"rxz", st.rxz},
                             {"ryz", st.ryz},
                             {"Plotting Radius", st.rmax, true},
                             {"Angular velocity for the Coulomb distribution", st.omega2, true}}))
        return EngineOutcome::refused(kName, *why);

    run.start(kName);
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
    return EngineOutcome::ran(kName);
}

} // namespace tolvane

/*
 * Draws the Coulomb picture. CLTrj prints the source's labels, checks the parameters, then steps
 * time, placing knode nodes on the turning circle at each step and plotting those the axis mode
 * lets through. The run ends when the last node's Y is no longer below rmax, or when the run
 * controller stops it. Every refusal or empty run returns before run.start, so nothing is drawn
 * for it, and the last gamma and node position are left in CoulombLeft.
 */
#include "engines/Coulomb.h"

#include "core/Physics.h"
#include "engines/Legend.h"
#include "surface/NumberFormat.h"
#include "surface/Palette.h"

#include <cmath>
#include <optional>

namespace tolvane {

using Sep = Canvas::Sep;

EngineOutcome CLTrj(const CoulombParams& p, CoulombLeft& left, Canvas& s, EngineRun& run) {
    static const QString kName = QStringLiteral("CLTrj");
    using numfmt::printForm;
    // The labels share one painter, closed before any message may show.
    // Items printed without a gap go out as one text each.
    std::optional<Canvas::PaintBatch> labels(std::in_place, s);
    s.LOCATE(5, 0);
    s.printText(QStringLiteral("source location"), Sep::None);
    s.LOCATE(5, 1);
    s.printText(QStringLiteral("(x0,y0)=(") + printForm(p.x0) + QLatin1Char(',') + printForm(p.y0) +
                    QLatin1Char(')'),
                Sep::None);
    s.LOCATE(5, 2);
    s.printText(QStringLiteral("knode=") + printForm(p.knode), Sep::None);
    // With no nodes nothing is drawn, and the label painter is closed before returning.
    if (p.knode <= 0) {
        labels.reset();
        return EngineOutcome::empty(kName);
    }

    const int n = p.knode;
    // Nodes are evenly spaced: knode 4 gives dphi = pi/2 and nodes at theta, theta+pi/2, theta+pi
    // and theta+3pi/2.
    const double dphi = kTwoPi / n;
    // A rest source shifts the colour entries by 2, so with knode 4, nodes 1 to 4 take entries 3
    // to 6.
    const int offset = p.inputMode == InputMode::Rest ? 2 : 0;
    double t = 0;
    s.LOCATE(55, 0);
    s.printText(QStringLiteral("relative velocity"), Sep::None);
    s.LOCATE(55, 1);
    s.printText(QStringLiteral("v/c = ") + printForm(p.vc), Sep::None);
    double v = 0;
    if (p.vc == 0) {
        // At rest gamma is 1 and v stays 0, so X is simply x0 + a.
        left.gamma = 1;
    } else {
        // Closed before the velocity check, because a refusal may show a message.
        labels.reset();
        if (auto why = velocityRefusal(p.vc)) return EngineOutcome::refused(kName, *why);
        lorentzFactor(p.vc, left.gamma);
        s.LOCATE(55, 2);
        s.printText(QStringLiteral("Gamma=") +
                        numfmt::formatPattern(left.gamma, QStringLiteral("#.#####")),
                    Sep::None);
        v = p.clight * p.vc;
    }
    labels.reset();
    if (auto why = timingRefusal(p.dt, p.clight)) return EngineOutcome::refused(kName, *why);
    if (auto why =
            unusableRefusal({{"rxz", p.rxz},
                             {"ryz", p.ryz},
                             {"Plotting Radius", p.rmax, true},
                             {"Angular velocity for the Coulomb distribution", p.omega2, true}}))
        return EngineOutcome::refused(kName, *why);

    run.start(kName);
    nodeLegend(s, p.colors, offset, n);
    run.setAngularVelocity(p.omega2);
    const int16_t axis = p.axisMode;
    // X and Y outlive each step, so after the inner loop they hold the last node's position, which
    // the end tests use.
    const double x0 = p.x0, y0 = p.y0, gamma = left.gamma;
    double xq = 0, yq = 0, X = 0, Y = 0;
    for (;;) {
        const double r = p.clight * t;
        const double theta = p.omega2 * t;
        const double phix = p.rxz * theta, phiy = p.ryz * theta;
        if (yieldStep(theta)) run.yield();
        const double cx = std::cos(phix), sx = std::sin(phix);
        const double cy = std::cos(phiy), sy = std::sin(phiy);
        const double shift = v * t;
        for (int i = 1; i <= n; ++i) {
            const double phi = theta + (i - 1) * dphi;
            xq = r * std::cos(phi);
            yq = r * std::sin(phi);
            const double a = xq * cx, b = xq * sx;
            X = x0 + gamma * (a - shift);
            Y = y0 + yq * cy - b * sy;
            const double Z = yq * sy + b * cy;
            // Only the Z+ and X- modes plot, so any other axis value draws nothing.
            if ((axis == AxisMode::ZPlus && Z >= 0) || (axis == AxisMode::XMinus && X <= 0))
                s.pset(float(X), float(-Y), paletteIndexForEntry(p.colors, i + offset));
        }
        t += p.dt;
        if (!run.holds(t, {{"the position x", X}, {"the position y", Y}})) break;
        // Written as !(Y < rmax) so that a NaN Y also ends the run. The final step is counted
        // before stopping.
        if (!(Y < p.rmax)) {
            run.countFinalStep();
            break;
        }
        if (!run.next(t)) break;
    }
    left.xq = xq;
    left.yq = yq;
    // finish gets the last t and the last node's Y.
    run.finish(t, Y);
    return EngineOutcome::ran(kName);
}

} // namespace tolvane

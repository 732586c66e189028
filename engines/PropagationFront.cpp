/*
 * Draws the propagation fronts of a moving point source, one ring per time step. FPFrontP plots
 * the source, then draws each front's ring and stores the first 50 fronts' source x and 225-degree
 * point in the trace. It stops through the run's checks, then passes the count to PropLine for the
 * markers and lines. Last it prints the source label.
 */
#include "engines/PropagationFront.h"

#include "core/Physics.h"
#include "engines/Legend.h"
#include "surface/NumberFormat.h"
#include "surface/Palette.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {
// The last front time.
constexpr double kFrontEnd = 9;
// The ring's angle step, and the 225-degree direction of the stored points.
constexpr double kRingStep = 0.01;
// cos and sin of 5pi/4 are both -sqrt(2)/2, so the point lies down-left of the front's centre as
// the formulas are written.
constexpr double kPointAngle = 5 * kPi / 4;
} // namespace

EngineOutcome FPFrontP(const FrontParams& p, FrontTrace& trace, Canvas& s, EngineRun& run) {
    static const QString kName = QStringLiteral("FPFrontP");
    // A refused timing returns before anything is drawn or started.
    if (auto why = timingRefusal(p.dt, p.clight)) return EngineOutcome::refused(kName, *why);

    const double Y0 = -p.y0;
    const double v = p.vc * p.clight;
    const double x0 = p.x0, g = p.gamma;
    const double cosP = std::cos(kPointAngle), sinP = std::sin(kPointAngle);
    // Every front is drawn; the first 50 are kept.
    int64_t fronts = 0;
    double t = p.dt;

    run.start(kName);
    run.setAngularVelocity(std::nullopt); // fronts neither turn nor have nodes
    run.setHasNodes(false);
    const int ringColour = paletteIndexForEntry(p.colors, 2);
    s.legend(ringColour, QCoreApplication::translate("Legend", "fronts, one a time step"));
    s.pset(float(x0), float(Y0), ringColour);
    run.yield();
    for (;;) {
        const double R = p.clight * t;
        ++fronts;
        const double shift = v * t;
        for (double theta = 0; theta <= kTwoPi; theta += kRingStep)
            s.pset(float(x0 + g * (R * std::cos(theta) - shift)), float(Y0 - R * std::sin(theta)),
                   ringColour);
        run.yield();
        // `fronts` counts from 1, so slots 1..50 are filled and slot 0 is never written.
        if (fronts <= kFrontSlots) {
            trace.propSrcX[size_t(fronts)] = g * (x0 - shift);
            trace.propPtX[size_t(fronts)] = x0 + g * (R * cosP - shift);
            trace.propPtY[size_t(fronts)] = Y0 - R * sinP;
        }
        t += p.dt;
        // When holds returns false the loop ends without counting a final step.
        if (!run.holds(t, {{"the front's radius", R}, {"the source's position", x0 - shift}}))
            break;
        // With dt = 1, fronts are drawn at t = 1..9; t then becomes 10 and the step is counted as
        // final. A NaN t also ends here.
        if (!(t <= kFrontEnd)) {
            run.countFinalStep();
            break;
        }
        if (!run.next(t)) break;
    }
    // Clamped to fit PropLine's int16 argument, which lowers it further to 50.
    int16_t imax = int16_t(std::min<int64_t>(fronts, INT16_MAX));
    PropLine(trace, p.colors, s, Y0, imax);
    run.finish(t, std::nullopt);

    // Column 4 for a static input, 56 otherwise.
    s.LOCATE(p.inputMode == InputMode::Static ? 4 : 56, 1);
    // One text item: the two patterns stand without a gap.
    s.printText(numfmt::formatPattern(p.x0, QStringLiteral("(x0 y0)=(#00.0")) +
                    numfmt::formatPattern(p.y0, QStringLiteral(", #00.0)")),
                Canvas::Sep::EndLine);
    return EngineOutcome::ran(kName);
}

void PropLine(const FrontTrace& w, const ColorTable& colors, Canvas& s, const double& y,
              int16_t& imax) {
    if (imax > kFrontSlots) imax = kFrontSlots;
    // No stored fronts means nothing is drawn, not even the legend.
    if (imax < 1) return;
    const int source = paletteIndexForEntry(colors, 3);
    const int point = paletteIndexForEntry(colors, 5);
    const int path = paletteIndexForEntry(colors, 7);
    const float fy = float(y);
    s.legend(source, QCoreApplication::translate("Legend", "the source as each front left it"));
    s.legend(point, QCoreApplication::translate("Legend", "each front's point at 225 degrees"));
    s.legend(path, QCoreApplication::translate("Legend", "from the source to its front's point"));
    // The batch lives until the function returns, so every marker and line below is drawn inside
    // it.
    const Canvas::PaintBatch batch(s);
    for (int i = 1; i <= imax; ++i) {
        const float sx = float(w.propSrcX[size_t(i)]);
        const float px = float(w.propPtX[size_t(i)]), py = float(w.propPtY[size_t(i)]);
        s.circle(sx, fy, 2, source);
        s.circle(px, py, 2, point);
        s.line(sx, fy, px, py, path);
    }
    // The cross lines run through the last stored front's point and span -319..319 in x and
    // -199..199 in y.
    const float lastX = float(w.propPtX[size_t(imax)]), lastY = float(w.propPtY[size_t(imax)]);
    s.line(-319, lastY, 319, lastY, source);
    s.line(lastX, -199, lastX, 199, source);
}

} // namespace tolvane

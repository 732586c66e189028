#include "engines/PropagationFront.h"

#include "core/EngineRun.h"
#include "core/Physics.h"
#include "dialogs/RunProtocol.h"
#include "surface/NumberFormat.h"
#include "surface/Palette.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {
// The last front time.
constexpr double kFrontEnd = 9;
// The ring's angle step, and the 225-degree direction of the stored points.
constexpr double kRingStep = 0.01;
constexpr double kPointAngle = 5 * kPi / 4;
} // namespace

void FPFrontP(Context& ctx) {
    static const QString kName = QStringLiteral("FPFrontP");
    State& st = ctx.st;
    Surface& s = ctx.surf;
    WindowValues& w = st.frm;
    if (refuseTiming(ctx, kName)) return;

    const double Y0 = -st.y0;
    const double v = st.vc * st.clight;
    const double x0 = st.x0, g = st.gamma;
    const double cosP = std::cos(kPointAngle), sinP = std::sin(kPointAngle);
    // Every front is drawn; the first 50 are kept.
    int64_t fronts = 0;
    double t = w.dt;

    EngineRun run(ctx, kName);
    run.setAngularVelocity(std::nullopt); // fronts neither turn nor have nodes
    run.setHasNodes(false);
    const int ringColour = paletteIndexForEntry(w.colorTable, 2);
    s.pset(float(x0), float(Y0), ringColour);
    run.yield();
    for (;;) {
        const double R = st.clight * t;
        ++fronts;
        const double shift = v * t;
        for (double theta = 0; theta <= kTwoPi; theta += kRingStep)
            s.pset(float(x0 + g * (R * std::cos(theta) - shift)), float(Y0 - R * std::sin(theta)),
                   ringColour);
        run.yield();
        if (fronts <= kFrontSlots) {
            w.propSrcX[size_t(fronts)] = g * (x0 - shift);
            w.propPtX[size_t(fronts)] = x0 + g * (R * cosP - shift);
            w.propPtY[size_t(fronts)] = Y0 - R * sinP;
        }
        t += w.dt;
        if (!(t <= kFrontEnd)) {
            run.countFinalStep();
            break;
        }
        if (!run.next(t)) break;
    }
    int16_t imax = int16_t(std::min<int64_t>(fronts, INT16_MAX));
    PropLine(ctx, Y0, imax);
    run.finish(t, std::nullopt);

    s.LOCATE(st.inputMode == InputMode::Static ? 4 : 56, 1);
    // One text item: the two patterns stand without a gap.
    s.printText(numfmt::formatPattern(st.x0, QStringLiteral("(x0 y0)=(#00.0")) +
                    numfmt::formatPattern(st.y0, QStringLiteral(", #00.0)")),
                Surface::Sep::EndLine);
}

void PropLine(Context& ctx, const double& y, int16_t& imax) {
    Surface& s = ctx.surf;
    const WindowValues& w = ctx.st.frm;
    if (imax > kFrontSlots) imax = kFrontSlots;
    if (imax < 1) return;
    const int source = paletteIndexForEntry(w.colorTable, 3);
    const int point = paletteIndexForEntry(w.colorTable, 5);
    const int path = paletteIndexForEntry(w.colorTable, 7);
    const float fy = float(y);
    const Surface::PaintBatch batch(s);
    for (int i = 1; i <= imax; ++i) {
        const float sx = float(w.propSrcX[size_t(i)]);
        const float px = float(w.propPtX[size_t(i)]), py = float(w.propPtY[size_t(i)]);
        s.circle(sx, fy, 2, source);
        s.circle(px, py, 2, point);
        s.line(sx, fy, px, py, path);
    }
    const float lastX = float(w.propPtX[size_t(imax)]), lastY = float(w.propPtY[size_t(imax)]);
    s.line(-319, lastY, 319, lastY, source);
    s.line(lastX, -199, lastX, 199, source);
}

namespace {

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
    st.commentText = QString::fromLatin1(c.comment);
    st.inputMode = c.inputMode;
    protocolStart(ctx, {nullptr, &State::dtime3}, QString::fromLatin1(c.title), c.col, c.row);
    ParaInput(ctx, c.nonrel);
    return st.cancelFlag == 0;
}

} // namespace

void FPFStat_Click(Context& ctx) {
    static constexpr FrontCase kCase{.comment = "Calculation for static particle.",
                                     .inputMode = InputMode::Static,
                                     .title = "Field Propagation Front by rest source",
                                     .col = 19,
                                     .row = 21,
                                     .nonrel = 1};
    const bool accepted = frontProtocol(ctx, kCase);
    ctx.st.gamma = 1.0;
    if (accepted) FPFrontP(ctx);
}

void FPFRel_Click(Context& ctx) {
    static constexpr FrontCase kCase{.comment = "Relativitistic calculation for moving particle.",
                                     .inputMode = InputMode::Moving,
                                     .title = "Field Propagation Front by moving source",
                                     .col = 17,
                                     .row = 21,
                                     .nonrel = 0};
    if (frontProtocol(ctx, kCase) && relativisticVelocityOk(ctx, QStringLiteral("FPFrontP")))
        FPFrontP(ctx);
}

void FPFNonRel_Click(Context& ctx) {
    static constexpr FrontCase kCase{.comment =
                                         "Non-relativitistic calculation for moving particle.",
                                     .inputMode = InputMode::Moving,
                                     .title = "Field Propagation Front by moving source",
                                     .col = 17,
                                     .row = 21,
                                     .nonrel = 1};
    if (frontProtocol(ctx, kCase)) FPFrontP(ctx);
}

} // namespace tolvane

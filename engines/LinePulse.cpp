#include "engines/LinePulse.h"

#include "core/EngineRun.h"
#include "core/Physics.h"
#include "dialogs/RunProtocol.h"
#include "engines/Aberration.h"
#include "surface/NumberFormat.h"
#include "surface/Palette.h"
#include "velocity/Profile.h"

#include <cmath>

namespace tolvane {

namespace {

const QString kEngine = QStringLiteral("LPDist");

// A uniform number in [0, 1) in single precision: 24 bits of a draw, so that
// rounding to float can never give 1.
inline double uniformSingle(RandomSource& r) {
    return double(float(uint32_t(r.uniform() * 0x1p24)) * 0x1p-24f);
}

// Refuses input for which the front cannot grow: a light velocity that is not
// positive, an angular velocity of 0 (the wavelength and the time step divide
// by it). Tells the user and reports the refusal; true when refused.
bool refuseFront(Context& ctx) {
    const double c = ctx.st.clight, om = ctx.st.omega1;
    QString text;
    if (!(c > 0) || !std::isfinite(c)) {
        text = QStringLiteral("The light velocity c =%1 must be a number greater than 0.\r\n"
                              "Set it in Tools > Option..., page \"physics constant\".")
                   .arg(numfmt::numberText(c));
    } else if (om == 0 || !std::isfinite(om)) {
        text = QStringLiteral("The angular velocity =%1 must be a number other than 0.\r\n"
                              "Type it in the parameter dialog, or set it in Tools > Option..., "
                              "page \"physics constant\".")
                   .arg(numfmt::numberText(om));
    } else {
        return false;
    }
    ctx.host.message(text, kAppTitle, CommandHost::Icon::Exclamation);
    reportRefused(ctx, kEngine);
    return true;
}

// Black-and-white runs draw white points on a black disc of radius 180
// around the source. The colour table and the fill go back however the run
// ends.
class MonoPreparation {
  public:
    MonoPreparation(Context& ctx, double Y0) : ctx_(ctx), saved_(ctx.st.frm.colorTable) {
        if (ctx.st.frm.monoMode != MonoMode::Mono) return;
        active_ = true;
        Surface& s = ctx.surf;
        s.setFillColor(paletteColor(0));
        s.setFillSolid(true);
        s.circle(float(ctx.st.x0), float(Y0), 180, 0);
        for (int i = 1; i <= 8; ++i)
            ctx.st.frm.colorTable[size_t(i)] = 15;
    }
    ~MonoPreparation() { restore(); }
    MonoPreparation(const MonoPreparation&) = delete;
    MonoPreparation& operator=(const MonoPreparation&) = delete;

    void restore() {
        if (!active_) return;
        active_ = false;
        ctx_.surf.setFillColor(Qt::white);
        ctx_.surf.setFillSolid(false);
        ctx_.st.frm.colorTable = saved_;
    }

  private:
    Context& ctx_;
    ColorTable saved_;
    bool active_ = false;
};

// The time steps of a run, the same for the four pictures.
struct PulseFront {
    PulseFront(double c, double om)
        : clight(c), omega1(om), lambda((kTwoPi * c) / om), lambda2(lambda * lambda) {}
    // R, Phi and dth of the step at the current t.
    void step() {
        R = clight * t;
        Phi = omega1 * t;
        dth = lambda2 / (R + 0.5 * lambda) / lambda;
    }
    void advance() { t = t + dth / omega1; }

    double clight, omega1, lambda, lambda2;
    double t = 0.01;
    double R = 0, Phi = 0, dth = 0;
};

} // namespace

int pictureWeight(int16_t simKind) {
    switch (simKind) {
    case SimKind::Dragging:
    case SimKind::NonRelDragging:
        return 8;
    case SimKind::Aberration:
        return 200;
    case SimKind::Schrodinger:
        return 20;
    default:
        return 0;
    }
}

double nodeWeight(const State& st, int16_t simKind, double v, double R, double ph, double X,
                  double k) {
    switch (simKind) {
    case SimKind::Dragging:
    case SimKind::NonRelDragging:
        return DeltaR(st, v, R, ph);
    case SimKind::Aberration:
        return Aberr(st, v, ph);
    case SimKind::Schrodinger: {
        const double c = std::cos(X * k);
        return c * c;
    }
    default:
        return 0;
    }
}

int16_t pointCount(double w, int weight) {
    const double n = w * weight;
    return std::isfinite(n) ? truncInt16(n) : 0;
}

void PSetFunc(Context& ctx, double rs, double ph, double lambda, double dth, int16_t count,
              int16_t node) {
    if (count <= 0) return;
    const State& st = ctx.st;
    Surface& s = ctx.surf;
    RandomSource& random = ctx.random;
    const double x0 = st.x0, Y0 = -st.y0, c = st.clight, om = st.omega1;
    const int colour = paletteIndexForEntry(st.frm.colorTable, node + 2);
    for (int i = 1; i <= count; ++i) {
        const double A = (uniformSingle(random) - 0.5) * dth;
        const double S = (uniformSingle(random) * lambda + rs) + (c * A) / om;
        const double a = ph + A;
        s.pset(float(x0 + std::cos(a) * S), float(Y0 - std::sin(a) * S), colour);
    }
}

void LPDist(Context& ctx, const int16_t& jmode) {
    State& st = ctx.st;
    if (st.knode <= 0) return reportEmpty(ctx, kEngine);
    if (refuseFront(ctx) ||
        refuseUnusable(
            ctx, kEngine,
            {{"x0", st.x0}, {"y0", st.y0}, {"Plotting Radius", st.rmax}, {"v/c", st.vc}}))
        return;

    const int16_t picture = st.simKind;
    const int weight = pictureWeight(picture);
    double v = st.vc * st.clight;
    PulseFront front(st.clight, st.omega1);
    const double k = (st.omega1 * v) / (st.clight * st.clight);
    const int nodes = st.knode;
    const double dphi = kTwoPi / nodes;
    const double Y0 = -st.y0;

    EngineRun run(ctx, kEngine);
    MonoPreparation mono(ctx, Y0);
    double Y = 0;
    for (;;) {
        front.step();
        if (yieldStep(front.Phi)) run.yield();
        if (jmode == JMode::Constant)
            v = st.vc * st.clight;
        else if (jmode == JMode::FileData)
            v = FinterP(st, front.t, 17) * st.clight;
        // A step can plot many points: keep the window alive and the stop
        // key heard inside it, too.
        ctx.host.keepAlive();
        bool cut = false;
        for (int l = 1; l <= nodes; ++l) {
            const double ph = dphi * (l - 1) + front.Phi;
            const double X = st.x0 + front.R * std::cos(ph);
            Y = Y0 - front.R * std::sin(ph);
            const int16_t count = pointCount(nodeWeight(st, picture, v, front.R, ph, X, k), weight);
            PSetFunc(ctx, front.R, ph, front.lambda, front.dth, count, int16_t(l));
            if ((l & 0xFF) == 0) {
                ctx.host.keepAlive();
                if ((cut = ctx.run.stopRequested())) break;
            }
        }
        front.advance();
        if (!cut && !(Y < st.rmax)) {
            run.countFinalStep();
            break;
        }
        if (!run.next(front.t)) break;
    }
    mono.restore(); // before a message about a bounded run can show
    run.finish(front.t, Y);
}

namespace {

constexpr ProtocolOptions kLinePulseOptions{&State::rmax3, nullptr};

} // namespace

void Drag_start_Click(Context& ctx) {
    State& st = ctx.st;
    protocolStart(ctx, kLinePulseOptions,
                  QStringLiteral("Propagation Front Dragging between rest and moving source"), 9,
                  22);
    Input_P(ctx, InputMode::Moving, 0);
    if (st.cancelFlag == 0 && relativisticVelocityOk(ctx, kEngine)) LPDist(ctx, st.jmode);
}

void Non_Rel_Drag_Click(Context& ctx) {
    State& st = ctx.st;
    protocolStart(ctx, kLinePulseOptions,
                  QStringLiteral("Non-relativistic Dragging between rest and moving source"), 9,
                  22);
    Input_P(ctx, InputMode::Moving, 1);
    ctx.surf.setBusyPointer();
    st.gamma = 1.0;
    if (st.cancelFlag == 0) LPDist(ctx, st.jmode);
    ctx.surf.setNormalPointer();
}

void Aber_Start_Click(Context& ctx) {
    State& st = ctx.st;
    protocolStart(ctx, kLinePulseOptions,
                  QStringLiteral("Light aberration                           by moving source"), 15,
                  22);
    Input_P(ctx, InputMode::Moving, 0);
    if (st.cancelFlag == 0 && relativisticVelocityOk(ctx, kEngine)) LPDist(ctx, st.jmode);
}

void SCHR_start_Click(Context& ctx) {
    State& st = ctx.st;
    protocolStart(ctx, kLinePulseOptions, QString(), 0, 0); // no title: only cleared
    Input_P(ctx, InputMode::Moving, 1);
    ctx.surf.setBusyPointer();
    if (st.cancelFlag == 0) LPDist(ctx, st.jmode);
    ctx.surf.setNormalPointer();
}

} // namespace tolvane

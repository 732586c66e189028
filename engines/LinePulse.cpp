#include "engines/LinePulse.h"

#include "core/Physics.h"
#include "engines/Aberration.h"
#include "engines/Legend.h"
#include "surface/NumberFormat.h"
#include "surface/Palette.h"
#include "velocity/Profile.h"

#include <QCoreApplication>

#include <cmath>

namespace tolvane {

namespace {

const QString kEngine = QStringLiteral("LPDist");

// A uniform number in [0, 1) in single precision: 24 bits of a draw, so that
// rounding to float can never give 1.
inline double uniformSingle(RandomSource& r) {
    return double(float(uint32_t(r.uniform() * 0x1p24)) * 0x1p-24f);
}

// Input for which the front cannot grow: a light velocity that is not
// positive, an angular velocity of 0 (the wavelength and the time step divide
// by it).
std::optional<QString> frontRefusal(const SpiralParams& sp) {
    const double c = sp.clight, om = sp.omega1;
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
        return std::nullopt;
    }
    return text;
}

// Black-and-white runs draw white points on a black disc of radius 180
// around the source; the fill goes back however the run ends.
class MonoPreparation {
  public:
    MonoPreparation(LinePulseParams& p, Canvas& s, double Y0) : s_(s) {
        if (p.monoMode != MonoMode::Mono) return;
        active_ = true;
        s.setFillColor(paletteColor(0));
        s.setFillSolid(true);
        s.circle(float(p.x0), float(Y0), 180, 0);
        for (int i = 1; i <= 8; ++i)
            p.colors[size_t(i)] = 15;
    }
    ~MonoPreparation() { restore(); }
    MonoPreparation(const MonoPreparation&) = delete;
    MonoPreparation& operator=(const MonoPreparation&) = delete;

    void restore() {
        if (!active_) return;
        active_ = false;
        s_.setFillColor(Qt::white);
        s_.setFillSolid(false);
    }

  private:
    Canvas& s_;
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

int pictureWeight(SimKind simKind) {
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

double nodeWeight(const SpiralParams& sp, SimKind simKind, double v, double R, double ph, double X,
                  double k) {
    switch (simKind) {
    case SimKind::Dragging:
    case SimKind::NonRelDragging:
        return DeltaR(sp, v, R, ph);
    case SimKind::Aberration:
        return Aberr(sp, v, ph);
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

void PSetFunc(const LinePulseParams& p, Canvas& s, RandomSource& random, double rs, double ph,
              double lambda, double dth, int16_t count, int16_t node) {
    if (count <= 0) return;
    const double x0 = p.x0, Y0 = -p.y0, c = p.spiral.clight, om = p.spiral.omega1;
    const int colour = paletteIndexForEntry(p.colors, node + 2);
    for (int i = 1; i <= count; ++i) {
        const double A = (uniformSingle(random) - 0.5) * dth;
        const double S = (uniformSingle(random) * lambda + rs) + (c * A) / om;
        const double a = ph + A;
        s.pset(float(x0 + std::cos(a) * S), float(Y0 - std::sin(a) * S), colour);
    }
}

EngineOutcome LPDist(const LinePulseParams& params, Canvas& s, EngineRun& run,
                     RandomSource& random) {
    const SpiralParams& sp = params.spiral;
    if (sp.knode <= 0) return EngineOutcome::empty(kEngine);
    if (auto why = frontRefusal(sp)) return EngineOutcome::refused(kEngine, *why);
    if (auto why = unusableRefusal({{"x0", params.x0},
                                    {"y0", params.y0},
                                    {"Plotting Radius", params.rmax},
                                    {"v/c", params.vc}}))
        return EngineOutcome::refused(kEngine, *why);

    // A black-and-white run changes the colours of its own copy.
    LinePulseParams p = params;
    const SimKind picture = p.picture;
    const int16_t jmode = p.jmode;
    const int weight = pictureWeight(picture);
    double v = p.vc * sp.clight;
    PulseFront front(sp.clight, sp.omega1);
    const double k = (sp.omega1 * v) / (sp.clight * sp.clight);
    const int nodes = sp.knode;
    const double dphi = kTwoPi / nodes;
    const double Y0 = -p.y0;

    run.start(kEngine);
    MonoPreparation mono(p, s, Y0);
    if (p.monoMode == MonoMode::Mono)
        s.legend(0,
                 QCoreApplication::translate("Legend", "the disc of radius 180 around the source"));
    nodeLegend(s, p.colors, 2, nodes);
    double X = 0, Y = 0;
    for (;;) {
        front.step();
        if (yieldStep(front.Phi)) run.yield();
        if (jmode == JMode::Constant)
            v = p.vc * sp.clight;
        else if (jmode == JMode::FileData)
            v = FinterP(p.table, front.t, 17) * sp.clight;
        // A step can plot many points (32767 nodes of up to 32767 each): keep
        // the window alive, the stop key heard and the point bound kept
        // inside it, too.
        run.keepAlive();
        bool cut = false;
        for (int l = 1; l <= nodes; ++l) {
            const double ph = dphi * (l - 1) + front.Phi;
            X = p.x0 + front.R * std::cos(ph);
            Y = Y0 - front.R * std::sin(ph);
            const int16_t count = pointCount(nodeWeight(sp, picture, v, front.R, ph, X, k), weight);
            PSetFunc(p, s, random, front.R, ph, front.lambda, front.dth, count, int16_t(l));
            if ((cut = run.pointBoundReached())) break;
            if ((l & 0xFF) == 0) {
                run.keepAlive();
                if ((cut = run.stopRequested())) break;
            }
        }
        front.advance();
        if (!run.holds(front.t,
                       {{"the position x", X}, {"the position y", Y}, {"the velocity", v}}))
            break;
        if (!cut && !(Y < p.rmax)) {
            run.countFinalStep();
            break;
        }
        if (!run.next(front.t)) break;
    }
    mono.restore(); // before a message about a bounded run can show
    run.finish(front.t, Y);
    return EngineOutcome::ran(kEngine);
}

} // namespace tolvane

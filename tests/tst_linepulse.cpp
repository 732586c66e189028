// The line-pulse pictures: the delay and aberration functions, the point
// counts, the step sequence, the wedge of every plotted point, the
// black-and-white preparation, the refusals, and the renderer's runs.
#include "EngineRig.h"
#include "Fixtures.h"

#include "app/CommandTable.h"
#include "core/ColorModes.h"
#include "engines/Aberration.h"
#include "engines/LinePulse.h"
#include "engines/commands/LinePulseCommands.h"
#include "render/Renderer.h"
#include "surface/Palette.h"
#include "velocity/Profile.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>
#include <numbers>

using namespace tolvane;
using namespace tolvane::test;

namespace {

// Tests the line-pulse pictures at three levels: the pure functions Fphi, DeltaR, Aberr and
// pointCount against worked values; whole engine runs, started by command through a Rig whose host
// accepts the default dialog; and the command-line renderer's one-line report. expectedRun
// re-derives each run's step count, time, final Y and point total from the state alone, and the
// engine's report must match it exactly. LineHost adds a keep-alive hook and records the colour
// table whenever a message shows, so tests can stop a run part-way through and check that the
// user's table stays unchanged. Most expected numbers assume the defaults clight 20, omega1 12,
// wavelen 10 and knode 2.
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The test host, with a hook in the engine's keep-alive calls and the colour
// table as it was when a message showed.
class LineHost : public TestHost {
  public:
    // Optional hook called after the keep-alive count is raised, so a test can act on the nth
    // call; stopInsideAStep requests a stop on the second.
    std::function<void()> onKeepAlive;
    int keepAlives = 0;
    // One copy of the colour table per message, taken only while table is set.
    QList<ColorTable> tablesAtMessage;
    ColorTable* table = nullptr;
    void keepAlive() override {
        ++keepAlives;
        if (onKeepAlive) onKeepAlive();
    }
    void message(const QString& text, const QString& title, Icon icon) override {
        // The copy is made before the base class handles the message, so it shows the table as it
        // was when the message appeared.
        if (table) tablesAtMessage << *table;
        TestHost::message(text, title, icon);
    }
};

struct Rig : RigWith<LineHost> {
    Rig() {
        st.frm.wavelen = 10; // what start-up makes of the default options
        // Points message() at this rig's own colour table so its snapshots can be compared with
        // the table before the run.
        host.table = &st.frm.colorTable;
        // Without a dialog answer, commands that open the options dialog could not run unattended.
        host.dialog = acceptDefaults;
    }
};

// The defaults of the pictures: clight 20, omega1 12, wavelen 10, knode 2.
State defaults(double v = 0, double gamma = 1) {
    // Builds a state from defaultOptions and then sets the fields the expected values depend on; v
    // is a velocity in plot units, not a fraction of c.
    State st;
    defaultOptions(st);
    st.frm.wavelen = 10;
    st.knode = 2;
    st.gamma = gamma;
    // vc is stored as v/c: v 2 with clight 20 gives vc 0.1, and v -20 gives vc -1, which sets the
    // Doppler factor to 0 at ph 0.
    st.vc = v / st.clight;
    return st;
}

SimKind pictureOf(const QString& command) {
    // Dereferences the picture kind of the command table's entry; it is called only with the four
    // line-pulse commands, each of which has one.
    return *findCommand(command)->simKind;
}

// The run as the design describes it, step by step, independently of the
// engine: how many steps and points it has and where it ends.
struct Expected {
    // Loop passes, the last one included.
    int64_t steps = 0;
    // Sum of the counts of every node that had at least one point.
    uint64_t points = 0;
    // Steps whose angle, floored to whole degrees, is an exact multiple of 360.
    int yields = 0;
    // Largest count given to one node in one step, after the 32767 cap.
    int maxCount = 0;
    // lastT and lastR belong to the final step; tAfter is the time after its increment, which the
    // engine reports as t; lastY is the Y of the final step's last node.
    double lastT = 0, lastR = 0, tAfter = 0, lastY = 0;
};

Expected expectedRun(const State& st, SimKind picture, int16_t jmode) {
    Expected e;
    const double c = st.clight, om = st.omega1;
    // lambda = 2 pi c / omega using the constant 6.283184; with the defaults 6.283184 * 20 / 12 =
    // 10.47197.
    const double lambda = (6.283184 * c) / om;
    double v = st.vc * c;
    // k = omega v / c^2 is computed once, before the loop, so the Schrodinger weights never follow
    // a changing velocity; with v 2 it is 12 * 2 / 400 = 0.06.
    const double k = (om * v) / (c * c);
    // The same weights that pictureWeight returns: 200 for aberration, 20 for Schrodinger and 8
    // for both dragging pictures.
    const int weight = picture == SimKind::Aberration    ? 200
                       : picture == SimKind::Schrodinger ? 20
                                                         : 8;
    // The loop is do-while, so at least one step runs even when the source already lies beyond
    // rmax.
    double t = 0.01, Y = 0;
    do {
        const double R = c * t, Phi = om * t;
        // Reduces to lambda / (R + lambda / 2), so the angular step shrinks as the front grows; at
        // t 0.01, R is 0.2 and dth is 10.472 / 5.436 = 1.926 rad.
        const double dth = lambda * lambda / (R + 0.5 * lambda) / lambda;
        const double deg = std::floor(Phi * 180 / 3.141592);
        // The remainder of the floored degree angle by 360 is computed by hand so that negative
        // angles are handled too; with the defaults this happens 5 times in 987 steps.
        e.yields += deg - 360 * std::floor(deg / 360) == 0;
        // Constant mode recomputes v from vc on every step, and file mode reads v/c from the
        // 17-point table at time t; any other mode keeps the v taken before the loop.
        if (jmode == JMode::Constant) v = st.vc * c;
        if (jmode == JMode::FileData) v = FinterP(st, t, 17) * c;
        for (int l = 1; l <= st.knode; ++l) {
            // Nodes are spaced evenly around a turn and rotate with Phi: with knode 2 the second
            // node runs half a turn ahead of the first.
            const double ph = 6.283184 / st.knode * (l - 1) + Phi;
            const double X = st.x0 + R * std::cos(ph);
            // Y is overwritten by each node, so the loop's end test uses the last node of the
            // step.
            Y = -st.y0 - R * std::sin(ph);
            double w;
            if (picture == SimKind::Schrodinger)
                w = std::cos(X * k) * std::cos(X * k);
            else if (picture == SimKind::Aberration)
                w = Aberr(spiralParams(st), v, ph);
            else
                w = DeltaR(spiralParams(st), v, R, ph);
            // Mirrors pointCount: truncation toward zero, so w 0.70711 with weight 200 gives 141.
            const double n = std::trunc(w * weight);
            // NaN, infinite and non-positive counts add nothing, so only nodes that draw points
            // reach the totals.
            if (std::isfinite(n) && n >= 1) {
                const int count = int(std::min(n, 32767.0));
                e.points += uint64_t(count);
                e.maxCount = std::max(e.maxCount, count);
            }
        }
        ++e.steps;
        e.lastT = t;
        e.lastR = R;
        // Advancing t by dth / omega advances Phi by exactly dth in the next step.
        t += dth / om;
    } while (Y < st.rmax);
    e.tAfter = t;
    e.lastY = Y;
    return e;
}

} // namespace

// Each private slot runs as one Qt test; the slots ending in _data supply the rows for the slot of
// the same name without the suffix.
class TestLinePulse : public QObject {
    Q_OBJECT
  private slots:
    void fphi_data();
    void fphi();
    void fphiIsTheAngleAtRest();
    void deltaR_data();
    void deltaR();
    void deltaRSinglePrecision();
    void deltaRInterval_data();
    void deltaRInterval();
    void aberr_data();
    void aberr();
    void aberrAtRest();
    void pointCount_data();
    void pointCount();
    void schrodingerFringes();
    void defaultRuns_data();
    void defaultRuns();
    void pointTotals_data();
    void pointTotals();
    void wedge_data();
    void wedge();
    void sameSeedSamePoints();
    void monoRun_data();
    void monoRun();
    void refusals_data();
    void refusals();
    void relativisticVelocity_data();
    void relativisticVelocity();
    void noNodes_data();
    void noNodes();
    void hostileInputsEnd_data();
    void hostileInputsEnd();
    void stopInsideAStep();
    void moreNodesThanColours();
    void pointBoundInsideOneStep();
    void renderer_data();
    void renderer();
    void rendererSeed();
};

// --- Fphi, DeltaR, Aberr ---------------------------------------------------

void TestLinePulse::fphi_data() {
    QTest::addColumn<double>("vcos");
    QTest::addColumn<double>("ph");
    QTest::addColumn<double>("expected");
    QTest::newRow("ph 2, second band") << 1.0 << 2.0 << 1.9999993;
    QTest::newRow("ph 7, first band after a turn") << 1.0 << 7.0 << 0.7168147;
    // A negative angle is brought up into the last band: -1 plus one turn of 6.283184.
    QTest::newRow("ph -1, last band") << 1.0 << -1.0 << 6.283184 - 1;
    QTest::newRow("ph 6, last band") << 1.0 << 6.0 << 5.9999987;
    // |q| = 1.0001: 1 - q^2 is replaced by 0.00001.
    QTest::newRow("q 1.0001, first band") << std::sin(1.2) / 1.0001 << 1.2 << 1.5676344;
    QTest::newRow("q 1.0001, second band") << std::sin(2.0) / 1.0001 << 2.0 << 3.141592 - 1.5676344;
    QTest::newRow("q -1.0001, last band")
        << -std::sin(-1.2) / 1.0001 << -1.2 << 6.283184 - 1.5676344;
    // |q| exactly 1: the arctangent's limit.
    QTest::newRow("q exactly 1") << std::sin(1.2) << 1.2 << std::atan(kInf);
    // With a Doppler factor of 0 the result is NaN, not a finite angle.
    QTest::newRow("Doppler factor 0") << 0.0 << 1.0 << kNaN;
}

void TestLinePulse::fphi() {
    QFETCH(double, vcos);
    QFETCH(double, ph);
    QFETCH(double, expected);
    const double got = Fphi(vcos, ph);
    // NaN never compares equal to itself, so NaN rows are checked with isnan; every other row must
    // agree to within 1e-7.
    if (std::isnan(expected))
        QVERIFY(std::isnan(got));
    else
        QVERIFY2(near(got, expected, 1e-7), qPrintable(QString::number(got, 'g', 10)));
}

void TestLinePulse::fphiIsTheAngleAtRest() {
    // With vcos 1 the result is ph reduced to one turn, up to the difference
    // between 3.141592 and pi per turn.
    for (double ph = -12.5; ph < 19; ph += 0.0137) {
        // The expected value reduces ph with the same 6.283184 turn, so the only error left is the
        // per-turn gap the existing comment describes.
        const double turns = std::floor(ph / 6.283184);
        const double reduced = ph - 6.283184 * turns;
        // The tolerance grows by 2e-6 for each turn away from the first: ph from -12.5 to 19 spans
        // up to three turns either way.
        const double tol = 2e-6 * (1 + std::fabs(turns));
        QVERIFY2(near(Fphi(1, ph), reduced, tol), qPrintable(QString::number(ph)));
    }
}

void TestLinePulse::deltaR_data() {
    QTest::addColumn<double>("v");
    QTest::addColumn<double>("rs");
    QTest::addColumn<double>("ph");
    QTest::addColumn<double>("expected");
    // The bracket is -0.458: n is 0, not -1, and the result lies above s.
    QTest::newRow("small rs above s") << 0.0 << 0.2 << 6.0 << 9.799998;
    // Bracket (rs + 5) 12 / 6.283184 / 20 - F / 6.283184 = 9.87: n = 9.
    const double F = Fphi(1, 1.0);
    QTest::newRow("n from a positive bracket")
        << 0.0 << 100.0 << 1.0 << 20 * (F + 6.283184 * 9) / 12 - 100;
    // n beyond 16 bits saturates instead of wrapping.
    QTest::newRow("n saturates high")
        << 0.0 << 1e9 << 1.0 << 20 * (F + 6.283184 * 32767) / 12 - 1e9;
    QTest::newRow("n saturates low")
        << 0.0 << -1e9 << 1.0 << 20 * (F + 6.283184 * -32768) / 12 + 1e9;
    // NaN in the front radius propagates to the result.
    QTest::newRow("rs not a number") << 0.0 << kNaN << 1.0 << kNaN;
    // v = -c at ph 0: the Doppler factor is 0.
    QTest::newRow("Doppler factor 0") << -20.0 << 10.0 << 0.0 << kNaN;
}

void TestLinePulse::deltaR() {
    QFETCH(double, v);
    QFETCH(double, rs);
    QFETCH(double, ph);
    QFETCH(double, expected);
    // gamma stays 1 here, so the v -20 row has vc -1 and a Doppler factor of 0 at ph 0.
    const State st = defaults(v);
    const double got = DeltaR(spiralParams(st), v, rs, ph);
    if (std::isnan(expected))
        QVERIFY(std::isnan(got));
    else
        QVERIFY2(near(got, expected, 1e-6 * std::max(1.0, std::fabs(expected))),
                 qPrintable(QString::number(got, 'g', 10)));

    // Without a node, a light velocity or an angular velocity there is no distance.
    State none = st;
    // Each case starts again from st, so only one of the three fields is 0 at a time.
    none.knode = 0;
    QVERIFY(std::isnan(DeltaR(spiralParams(none), v, 100, 1)));
    none = st;
    none.clight = 0;
    QVERIFY(std::isnan(DeltaR(spiralParams(none), v, 100, 1)));
    none = st;
    none.omega1 = 0;
    QVERIFY(std::isnan(DeltaR(spiralParams(none), v, 100, 1)));
}

void TestLinePulse::deltaRSinglePrecision() {
    // s = wavelen / knode is a float: 10 / 3 is 3.33333325 there, not
    // 3.33333333. A front radius that puts the bracket of n just above a whole
    // number with the double quotient puts it just below with the float one.
    State st = defaults();
    // Three nodes make s = 10 / 3, which float arithmetic cannot hold exactly.
    st.knode = 3;
    const double sFloat = double(10.0f / 3.0f), sDouble = 10.0 / 3.0;
    QVERIFY(sFloat < sDouble);
    // margin is half the shift in the bracket that the float-versus-double difference in s causes,
    // so a radius placed margin above a whole number separates the two quotients.
    const double F = Fphi(1, 1.0), margin = 0.5 * (sDouble - sFloat) * 12 / 6.283184 / 20;
    // Solves the double-precision bracket for rs, setting it equal to 40 + margin.
    const double rs = (40 + margin + F / 6.283184) * 6.283184 * 20 / 12 - sDouble;
    QVERIFY(std::trunc((rs + sDouble) * 12 / 6.283184 / 20 - F / 6.283184) == 40);
    // The same radius truncates to 40 with the double s and to 39 with the float s.
    QVERIFY(std::trunc((rs + sFloat) * 12 / 6.283184 / 20 - F / 6.283184) == 39);
    // DeltaR's result is the one for n 39, which shows it uses the float quotient.
    QVERIFY(near(DeltaR(spiralParams(st), 0, rs, 1.0), 20 * (F + 6.283184 * 39) / 12 - rs, 1e-9));
}

void TestLinePulse::deltaRInterval_data() {
    QTest::addColumn<double>("v");
    QTest::addColumn<double>("gamma");
    QTest::newRow("at rest") << 0.0 << 1.0;
    QTest::newRow("v/c 0.1") << 2.0 << 1 / std::sqrt(0.99);
    QTest::newRow("v/c -0.5") << -10.0 << 1 / std::sqrt(0.75);
}

void TestLinePulse::deltaRInterval() {
    // Where the bracket of n is not negative, the distance lies in
    // (s - lambda / vcos, s]; at rest with the defaults (-5.47198, 5].
    QFETCH(double, v);
    QFETCH(double, gamma);
    const State st = defaults(v, gamma);
    // s = wavelen / knode = 10 / 2 = 5 with the defaults; lambda is 10.47197 as in expectedRun.
    const double lambda = 6.283184 * 20 / 12, s = 5;
    int inside = 0, above = 0;
    double lowest = kInf, highest = -kInf;
    for (double rs = 0; rs < 200; rs += 0.731)
        for (double ph = -3; ph < 40; ph += 0.0917) {
            // The Doppler factor, rebuilt here with c 20 so that the test can split its cases
            // without calling into the engine.
            const double vcos = gamma * (1 + v * std::cos(ph) / 20);
            // The same bracket whose truncation gives n; its sign decides which bound applies.
            const double bracket = (rs + s) * 12 * vcos / 6.283184 / 20 - Fphi(vcos, ph) / 6.283184;
            const double d = DeltaR(spiralParams(st), v, rs, ph);
            if (bracket >= 0) {
                QVERIFY2(d > s - lambda / vcos - 1e-9 && d <= s + 1e-9,
                         qPrintable(QStringLiteral("rs %1 ph %2 d %3").arg(rs).arg(ph).arg(d)));
                // Adding lambda / vcos moves each distance back to s, so a minimum close to s
                // means some distances reach the lower end of the interval.
                lowest = std::min(lowest, d + lambda / vcos);
                highest = std::max(highest, d);
                ++inside;
            } else {
                // For negative brackets no bound is asserted; the test only counts the distances
                // that lie above s.
                above += d > s;
            }
        }
    // The grid has about 270 radii by 470 angles; more than 50000 samples in range show that the
    // bound was actually tested.
    QVERIFY(inside > 50000);
    // The whole interval is used.
    QVERIFY(lowest < s + 0.05 && highest > s - 0.05);
    QVERIFY(above > 0); // small radii, as for DeltaR(spiralParams(0), 0.2, 6.0)
    // 5 - 10.47197 gives the lower bound at rest that the opening comment quotes.
    if (v == 0) QVERIFY(near(s - lambda, -5.47198, 1e-5));
}

void TestLinePulse::aberr_data() {
    QTest::addColumn<double>("v");
    QTest::addColumn<double>("gamma");
    QTest::addColumn<double>("ph");
    QTest::addColumn<double>("expected");
    QTest::newRow("at rest, ph 1") << 0.0 << 1.0 << 1.0 << 0.70711;
    QTest::newRow("at rest, ph 2") << 0.0 << 1.0 << 2.0 << 0.44721;
    QTest::newRow("v/c 0.1, ph 1") << 2.0 << 1 / std::sqrt(0.99) << 1.0 << 0.72135;
    QTest::newRow("v/c 0.1, ph 4") << 2.0 << 1 / std::sqrt(0.99) << 4.0 << 0.18377;
    QTest::newRow("v/c 0.5, ph 4 negative") << 10.0 << 1 / std::sqrt(0.75) << 4.0 << -0.14455;
    // ph 0: the tangent's y is 0 and its slope has no inverse.
    QTest::newRow("ph 0") << 0.0 << 1.0 << 0.0 << kNaN;
}

void TestLinePulse::aberr() {
    QFETCH(double, v);
    QFETCH(double, gamma);
    QFETCH(double, ph);
    QFETCH(double, expected);
    // gamma reaches Aberr through the state's parameters, while v is passed on its own.
    const double got = Aberr(spiralParams(defaults(v, gamma)), v, ph);
    if (std::isnan(expected))
        QVERIFY(std::isnan(got));
    else
        QVERIFY2(near(got, expected, 5e-6), qPrintable(QString::number(got, 'g', 10)));
}

void TestLinePulse::aberrAtRest() {
    // Both branches of the tangent's sign give 1 / sqrt(1 + ph^2) at rest.
    const State st = defaults();
    int negativeY = 0;
    for (double ph = 0.013; ph < 60; ph += 0.0371) {
        // sin(ph) + ph cos(ph) < 0 marks the second branch; more than 100 such samples make sure
        // both branches are checked.
        negativeY += std::sin(ph) + ph * std::cos(ph) < 0;
        QVERIFY2(near(Aberr(spiralParams(st), 0, ph), 1 / std::sqrt(1 + ph * ph), 1e-9),
                 qPrintable(QString::number(ph)));
    }
    QVERIFY(negativeY > 100);
}

// --- Point counts ----------------------------------------------------------

void TestLinePulse::pointCount_data() {
    QTest::addColumn<double>("w");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("expected");
    QTest::newRow("aberration at rest, ph 1") << 1 / std::sqrt(2.0) << 200 << 141;
    // 4.99 * 8 = 39.92, truncated to 39.
    QTest::newRow("truncated toward zero") << 4.99 << 8 << 39;
    // -0.4 * 8 = -3.2 gives -3: negative counts are truncated, not raised to 0.
    QTest::newRow("negative toward zero") << -0.4 << 8 << -3;
    // The cap is the int16 range: 2e9 becomes 32767, and -8e7 in the next row becomes -32768.
    QTest::newRow("saturates high") << 1e7 << 200 << 32767;
    QTest::newRow("saturates low") << -1e7 << 8 << -32768;
    // Every input that is not finite gives 0 points, not a saturated count.
    QTest::newRow("not a number") << kNaN << 8 << 0;
    QTest::newRow("infinite") << kInf << 20 << 0;
    QTest::newRow("minus infinite") << -kInf << 20 << 0;
}

void TestLinePulse::pointCount() {
    QFETCH(double, w);
    QFETCH(int, weight);
    QFETCH(int, expected);
    // Qualified to tell the library function apart from this slot of the same name.
    QCOMPARE(int(tolvane::pointCount(w, weight)), expected);
}

void TestLinePulse::schrodingerFringes() {
    // k = 12 * 2 / 400 = 0.06: 20 points at X = 0, at most 19 at the other
    // fringe centres (0.06 X is never exactly a multiple of 3.141592 there),
    // none where cos^2 < 0.05, and fringes 52.36 plot units apart.
    const State st = defaults(2);
    const double k = 12 * 2.0 / 400;
    QCOMPARE(k, 0.06);
    // The count for one Schrodinger point at plot x X, using the picture's own weight of 20, so
    // trunc(20 cos^2(0.06 X)).
    auto count = [&](double X) {
        return int(
            tolvane::pointCount(nodeWeight(spiralParams(st), SimKind::Schrodinger, 2, 100, 1, X, k),
                                pictureWeight(SimKind::Schrodinger)));
    };
    QCOMPARE(count(0), 20);
    for (int n : {-3, -2, -1, 1, 2, 3}) {
        // The n-th bright fringe, using the truncated constant for pi; cos^2 there is just below
        // 1, so 20 times it truncates to 19.
        const double centre = n * 3.141592 / 0.06;
        QCOMPARE(count(centre), 19);
        QVERIFY(count(centre + 5) < 19 && count(centre - 5) < 19);
        // A quarter of a period of cos(0.06 X): cos is 0 there, so no points.
        QCOMPARE(count(centre + 26.18), 0); // half-way between fringes
    }
    QVERIFY(near(3.141592 / 0.06, 52.36, 0.001));
    // The dark band: cos^2(0.06 X) < 0.05 for |X - 26.18| below 3.76.
    QCOMPARE(count(22.5), 0);
    QCOMPARE(count(29.8), 0);
    // Just outside the dark band 20 cos^2 reaches 1, so a single point.
    QCOMPARE(count(21.5), 1);
    QCOMPARE(count(30.9), 1);
    // The other pictures' weights.
    QCOMPARE(pictureWeight(SimKind::Dragging), 8);
    QCOMPARE(pictureWeight(SimKind::NonRelDragging), 8);
    QCOMPARE(pictureWeight(SimKind::Aberration), 200);
    // RestSource's weight of 0 truncates every w to no points.
    QCOMPARE(pictureWeight(SimKind::RestSource), 0);
    const State rest = defaults();
    // Aberration at rest at ph 1: 200 / sqrt(2) = 141.4, so 141, the same as the first pointCount
    // row.
    QCOMPARE(int(tolvane::pointCount(
                 nodeWeight(spiralParams(rest), SimKind::Aberration, 0, 5, 1, 0, 0), 200)),
             141);
    // A dragging node's weight is DeltaR itself, here with the arguments of the "small rs above s"
    // row.
    QCOMPARE(nodeWeight(spiralParams(rest), SimKind::Dragging, 0, 0.2, 6.0, 0, 0),
             DeltaR(spiralParams(rest), 0, 0.2, 6.0));
}

// --- Engine runs -----------------------------------------------------------

void TestLinePulse::defaultRuns_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<double>("gamma");
    QTest::newRow("dragging") << "Drag_start"
                              << "Propagation Front Dragging between rest and moving source"
                              << QPointF(9, 22) << false << 1 / std::sqrt(0.99);
    QTest::newRow("non-relativistic dragging")
        << "Non_Rel_Drag"
        << "Non-relativistic Dragging between rest and moving source" << QPointF(9, 22) << true
        << 1.0;
    QTest::newRow("aberration") << "Aber_Start"
                                << "Light aberration" + QString(27, QLatin1Char(' ')) +
                                       "by moving source"
                                << QPointF(15, 22) << false << 1 / std::sqrt(0.99);
    QTest::newRow("Schroedinger wave") << "SCHR_start" << QString() << QPointF() << true << 1.0;
}

void TestLinePulse::defaultRuns() {
    QFETCH(QString, command);
    QFETCH(QString, title);
    QFETCH(QPointF, at);
    QFETCH(bool, busy);
    QFETCH(double, gamma);
    Rig r;
    r.st.frm.dt = 0.123; // not used, not changed
    // This value is replaced: the dialog proposes 180, which the check below expects.
    r.st.rmax = 7;
    r.command(command);
    const SimKind picture = pictureOf(command);
    QCOMPARE(int(r.st.simKind), int(picture));
    QCOMPARE(r.st.rmax, 180.0); // rmax3, as the dialog proposed it
    QCOMPARE(r.st.frm.dt, 0.123);
    // 1 / sqrt(0.99) for the relativistic pictures, 1 for the other two.
    QVERIFY(near(r.st.gamma, gamma, 1e-12));
    QCOMPARE(r.reports.size(), size_t(1));
    const EngineReport& rep = r.reports[0];
    QCOMPARE(rep.engine, QStringLiteral("LPDist"));
    QCOMPARE(rep.end, RunEnd::Radius);

    // Every picture: 987 steps, the last at t 9.027 with the front at 180.54.
    const Expected e = expectedRun(r.st, picture, 0);
    QCOMPARE(e.steps, int64_t(987));
    QCOMPARE(rep.steps, e.steps);
    QVERIFY(near(e.lastT, 9.027, 0.0005));
    QVERIFY(near(e.lastR, 180.54, 0.005));
    // The reported time is the one after the final increment, not the time of the last step.
    QCOMPARE(rep.t, e.tAfter);
    QCOMPARE(rep.lastY, e.lastY);
    QVERIFY(rep.lastY >= 180);
    // 5 yields in the loop and one at the end.
    QCOMPARE(e.yields, 5);
    // Each yield in the loop plus one at the end of the run.
    QCOMPARE(r.host.yields, 6);
    // The points the weights ask for, no more, no fewer.
    QCOMPARE(rep.points, e.points);
    QCOMPARE(r.points.size(), size_t(e.points));
    QVERIFY(e.points > 10000);
    // At k 0.06 no node lands where the count would be 20, so 19 is the most.
    if (picture == SimKind::Schrodinger) QCOMPARE(e.maxCount, 19);
    // The two default nodes use two palette indices and no others.
    for (const PlotPoint& p : r.points)
        QVERIFY(p.palette == 11 || p.palette == 12);

    QVERIFY(r.onTextGrid());
    // The Schrodinger row has no title, so only the summary text is checked.
    if (title.isEmpty()) {
        // No title: only the summary is printed.
        QCOMPARE(r.texts.front().text, QStringLiteral("source location"));
    } else {
        QVERIFY(r.printed(title, at));
    }
    QVERIFY(r.printed(QStringLiteral("Gamma = "), QPointF(55, 2)));
    QVERIFY(!r.host.busy);
    // Only non-relativistic dragging and Schrodinger change the busy state, but all four runs
    // finish with it cleared.
    QCOMPARE(r.host.busyChanges > 0, busy);
    QVERIFY(r.host.messages.isEmpty());
}

void TestLinePulse::pointTotals_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("jmode");
    QTest::addColumn<double>("vc");
    QTest::addColumn<int>("knode");
    QTest::addColumn<double>("x0");
    QTest::addColumn<double>("y0");
    QTest::newRow("dragging v/c 0.5, 3 nodes") << "Drag_start" << 0 << 0.5 << 3 << 0.0 << 0.0;
    QTest::newRow("dragging, table velocity") << "Drag_start" << 1 << 0.0 << 2 << 0.0 << 0.0;
    QTest::newRow("non-rel dragging v/c 0.9 away from the centre")
        << "Non_Rel_Drag" << 0 << 0.9 << 2 << -40.0 << 25.0;
    QTest::newRow("aberration, linear mode keeps v") << "Aber_Start" << 2 << 0.3 << 2 << 0.0 << 0.0;
    QTest::newRow("aberration at rest, 4 nodes") << "Aber_Start" << 0 << 0.0 << 4 << 0.0 << 0.0;
    QTest::newRow("Schroedinger, table velocity keeps k")
        << "SCHR_start" << 1 << 0.0 << 2 << 0.0 << 0.0;
    QTest::newRow("Schroedinger moved source") << "SCHR_start" << 0 << 0.2 << 3 << -40.0 << -10.0;
}

void TestLinePulse::pointTotals() {
    QFETCH(QString, command);
    QFETCH(int, jmode);
    QFETCH(double, vc);
    QFETCH(int, knode);
    QFETCH(double, x0);
    QFETCH(double, y0);
    Rig r;
    // A profile that runs from v/c 0.4 down to 0 over the run.
    for (int n = 1; n <= 17; ++n) {
        r.st.timeData[n] = (n - 1) * 0.6;
        r.st.betaData[n] = 0.4 - (n - 1) * 0.025;
    }
    // Captured by value, because the row's values are locals of this slot.
    r.host.dialog = [=](State& st) {
        acceptDefaults(st);
        st.jmode = int16_t(jmode);
        // A table run starts at the table's first v/c, 0.4.
        st.vc = jmode == 1 ? st.betaData[1] : vc;
        st.knode = int16_t(knode);
        st.x0 = x0;
        st.y0 = y0;
    };
    r.command(command);
    QCOMPARE(r.reports.size(), size_t(1));
    const Expected e = expectedRun(r.st, pictureOf(command), int16_t(jmode));
    QCOMPARE(r.reports[0].steps, e.steps);
    QCOMPARE(r.reports[0].points, e.points);
    QCOMPARE(r.reports[0].end, RunEnd::Radius);
    QVERIFY(e.points > 1000);
    if (jmode == 1) {
        // The same run with the start velocity held differs: v follows the table.
        State constant = r.st;
        const Expected held = expectedRun(constant, pictureOf(command), 0);
        if (pictureOf(command) == SimKind::Schrodinger)
            QCOMPARE(held.points, e.points); // k is taken once, from the start
        else
            QVERIFY(held.points != e.points);
    }
}

void TestLinePulse::wedge_data() {
    QTest::addColumn<double>("rs");
    QTest::addColumn<double>("ph");
    QTest::addColumn<double>("dth");
    QTest::addColumn<int>("node");
    QTest::addColumn<double>("x0");
    QTest::addColumn<double>("y0");
    QTest::newRow("wide wedge") << 50.0 << 1.0 << 0.5 << 1 << 0.0 << 0.0;
    QTest::newRow("late angle, moved source") << 120.0 << 97.3 << 0.08 << 2 << -40.0 << 30.0;
    QTest::newRow("negative angle, node 5") << 30.0 << -2.5 << 0.3 << 5 << 10.0 << -20.0;
}

void TestLinePulse::wedge() {
    // Every point lies at an angle within dth/2 of the node and at a radius
    // between the front and one wavelength beyond it, plus clight A / omega1;
    // the points fill that wedge.
    QFETCH(double, rs);
    QFETCH(double, ph);
    QFETCH(double, dth);
    QFETCH(int, node);
    QFETCH(double, x0);
    QFETCH(double, y0);
    Rig r;
    r.st.x0 = x0;
    r.st.y0 = y0;
    // Sets a plot area of ±319 by ±199 around the origin; the source offsets in the rows lie
    // inside it.
    r.surf.setCoordinates(-319, -199, 319, 199);
    // lambda 10.47197; c / omega = 1.667 is how far the radius grows for each radian of angle away
    // from the node.
    const double lambda = 6.283184 * 20 / 12, lightPerAngle = 20.0 / 12;
    const int count = 20000;
    // Asks for all 20000 points of one node at once, so their spread can be measured.
    PSetFunc(linePulseParams(r.st), r.surf, r.random, rs, ph, lambda, dth, int16_t(count),
             int16_t(node));
    QCOMPARE(r.points.size(), size_t(count));
    double minA = kInf, maxA = -kInf, minU = kInf, maxU = -kInf;
    for (const PlotPoint& p : r.points) {
        // Every point takes the colour of table entry node + 2.
        QCOMPARE(p.palette, paletteIndexForEntry(r.st.frm.colorTable, node + 2));
        const double dx = p.x - x0, dy = -y0 - p.y; // y up from the source
        // remainder brings the angle difference into [-pi, pi], so a node angle of 97.3 or -2.5
        // compares correctly.
        const double A = std::remainder(std::atan2(dy, dx) - ph, 2 * std::numbers::pi);
        // The radial distance beyond the front once the spiral's growth over angle A is taken out;
        // it must fall in [0, lambda).
        const double u = std::hypot(dx, dy) - rs - lightPerAngle * A; // u2 * lambda
        QVERIFY2(std::fabs(A) <= dth / 2 + 1e-5, qPrintable(QString::number(A)));
        QVERIFY2(u >= -1e-3 && u < lambda + 1e-3, qPrintable(QString::number(u)));
        minA = std::min(minA, A);
        maxA = std::max(maxA, A);
        minU = std::min(minU, u);
        maxU = std::max(maxU, u);
    }
    // A spread of more than 99% in both directions shows the points fill the wedge rather than
    // gathering in one part of it.
    QVERIFY(maxA - minA > 0.99 * dth);
    QVERIFY(maxU - minU > 0.99 * lambda);

    // Nothing for a count that is not positive.
    r.points.clear();
    PSetFunc(linePulseParams(r.st), r.surf, r.random, rs, ph, lambda, dth, 0, int16_t(node));
    PSetFunc(linePulseParams(r.st), r.surf, r.random, rs, ph, lambda, dth, -5, int16_t(node));
    QVERIFY(r.points.empty());
}

void TestLinePulse::sameSeedSamePoints() {
    // a and b keep the rig's default seed; only c is seeded with 2.
    Rig a, b, c;
    c.random.seed(2);
    for (Rig* r : {&a, &b, &c})
        r->command(QStringLiteral("Drag_start"));
    QCOMPARE(a.points.size(), b.points.size());
    QCOMPARE(a.surf.image(), b.surf.image());
    // Every 101st point is enough to catch a difference in placement.
    for (size_t i = 0; i < a.points.size(); i += 101) {
        QCOMPARE(a.points[i].x, b.points[i].x);
        QCOMPARE(a.points[i].y, b.points[i].y);
    }
    // Another seed: as many points (the counts do not depend on the draws),
    // in other places.
    QCOMPARE(c.points.size(), a.points.size());
    QVERIFY(c.surf.image() != a.surf.image());
}

void TestLinePulse::monoRun_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("ending");
    QTest::newRow("dragging") << "Drag_start"
                              << "radius";
    QTest::newRow("Schroedinger") << "SCHR_start"
                                  << "radius";
    QTest::newRow("aberration bounded") << "Aber_Start"
                                        << "limit";
    QTest::newRow("non-rel dragging stopped") << "Non_Rel_Drag"
                                              << "stopped";
    QTest::newRow("dragging refused") << "Drag_start"
                                      << "refused";
}

void TestLinePulse::monoRun() {
    // Black disc of radius 180 around the source, white points; the colour
    // table is never touched and the fill is as it was however the run ends.
    QFETCH(QString, command);
    QFETCH(QString, ending);
    Rig r;
    // The mono preparation is applied to the surface before the command, as it would be at
    // start-up.
    applyMonoMode(r.surf, r.st.frm);
    const ColorTable before = r.st.frm.colorTable;
    QList<ColorTable> during;
    // Records the table at each yield; in the stopped row the stop is requested at the third
    // yield.
    r.host.onYield = [&] {
        during << r.st.frm.colorTable;
        if (ending == QLatin1String("stopped") && during.size() == 3) r.run.requestStop();
    };
    // 400 steps is fewer than the 987 that the default run needs, so the bound ends it.
    if (ending == QLatin1String("limit")) r.run.maxSteps = 400;
    // With clight 0 the run is refused before its first yield.
    if (ending == QLatin1String("refused")) r.st.clight = 0;
    r.command(command);
    QCOMPARE(r.reports.size(), size_t(1));
    QCOMPARE(runEndName(r.reports[0].end), ending);
    QCOMPARE(r.st.frm.colorTable, before);
    QVERIFY(r.onTextGrid());
    if (ending == QLatin1String("refused")) {
        QVERIFY(during.isEmpty());
        QVERIFY(r.points.empty());
        return;
    }
    // White nodes, while the user's table stays as it was.
    QVERIFY(during.size() >= 2);
    for (const ColorTable& t : during)
        QCOMPARE(t, before);
    QVERIFY(!r.points.empty());
    for (const PlotPoint& p : r.points)
        QCOMPARE(p.palette, 15);
    for (const ColorTable& t : r.host.tablesAtMessage)
        QCOMPARE(t, before);
    // In these rows only the step bound shows a message, and the table must be unchanged when it
    // appears.
    QCOMPARE(r.host.tablesAtMessage.size(), ending == QLatin1String("limit") ? 1 : 0);

    // Only black and white; black only on the disc and in the text rows.
    const QImage img = r.surf.snapshot();
    // The coordinates are set again only to turn plot positions into pixels for the checks below.
    r.surf.setCoordinates(-319, -199, 319, 199);
    const double cx = r.surf.pixelX(0), cy = r.surf.pixelY(0);
    // The disc's radius of 180 plot units, in pixels.
    const double radius = 180 * r.surf.pixelX(1) - 180 * r.surf.pixelX(0);
    // Rows 3 and 22 of the 24 text rows; between them every pixel outside the disc must be white.
    const int textTop = int(r.surf.pixelY(-199 + 3 * 398 / 24.0));
    const int textBottom = int(r.surf.pixelY(-199 + 22 * 398 / 24.0));
    int blackInside = 0, whiteInside = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            QVERIFY(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255));
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // A margin of 2 pixels on each side keeps edge pixels out of both tallies.
            if (d < radius - 2) {
                blackInside += p == qRgb(0, 0, 0);
                whiteInside += p == qRgb(255, 255, 255);
            } else if (d > radius + 2 && y > textTop && y < textBottom) {
                QCOMPARE(p, qRgb(255, 255, 255));
            }
        }
    QVERIFY(blackInside > whiteInside);
    // A run that reaches its radius plots far more white than one that ends early, hence the
    // higher bar.
    QVERIFY(whiteInside > (ending == QLatin1String("radius") ? 5000 : 100));

    // The fill is transparent again: a circle leaves its inside as it was.
    r.surf.circle(0, 0, 30, 4);
    const QImage after = r.surf.snapshot();
    for (int y = int(cy) - 20; y <= int(cy) + 20; ++y)
        for (int x = int(cx) - 20; x <= int(cx) + 20; ++x)
            QCOMPARE(after.pixel(x, y), img.pixel(x, y));
}

void TestLinePulse::refusals_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<double>("clight");
    QTest::addColumn<double>("omega");
    QTest::addColumn<QString>("names");
    QTest::newRow("dragging clight 0") << "Drag_start" << 0.0 << 12.0 << "c = 0";
    QTest::newRow("non-rel dragging clight negative") << "Non_Rel_Drag" << -5.0 << 12.0 << "c =-5";
    QTest::newRow("Schroedinger clight infinite")
        << "SCHR_start" << kInf << 12.0 << "light velocity c =";
    QTest::newRow("aberration omega 0") << "Aber_Start" << 20.0 << 0.0 << "angular velocity = 0";
    QTest::newRow("Schroedinger omega 0") << "SCHR_start" << 20.0 << 0.0 << "angular velocity = 0";
    QTest::newRow("non-rel dragging omega infinite")
        << "Non_Rel_Drag" << 20.0 << kInf << "angular velocity =";
}

void TestLinePulse::refusals() {
    QFETCH(QString, command);
    QFETCH(double, clight);
    QFETCH(double, omega);
    QFETCH(QString, names);
    Rig r;
    // The light velocity is set on the state directly, while the angular velocity is set through
    // the dialog.
    r.st.clight = clight;
    r.host.dialog = [omega](State& st) {
        acceptDefaults(st);
        st.omega1 = omega;
    };
    r.command(command);
    QCOMPARE(r.reports.size(), size_t(1));
    QCOMPARE(r.reports[0].engine, QStringLiteral("LPDist"));
    QCOMPARE(r.reports[0].end, RunEnd::Refused);
    QVERIFY(r.points.empty());
    QCOMPARE(r.host.messages.size(), 1);
    const QString& m = r.host.messages[0];
    QVERIFY2(m.contains(names), qPrintable(m));
    // The message tells the user where to correct the options.
    QVERIFY(m.contains(QStringLiteral("Tools > Option...,")));
    QVERIFY(r.onTextGrid());
    QVERIFY(!r.host.busy);

    // The time step is not looked at.
    Rig dt;
    // Every time step is set to 0, and the run still takes its 987 steps, because the steps come
    // from dth / omega1.
    dt.st.frm.dt = 0;
    dt.st.dtime1 = dt.st.dtime2 = dt.st.dtime3 = 0;
    dt.command(command);
    QCOMPARE(dt.reports[0].end, RunEnd::Radius);
    QCOMPARE(dt.reports[0].steps, int64_t(987));
}

void TestLinePulse::relativisticVelocity_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<double>("vc");
    QTest::addColumn<bool>("refused");
    // The relativistic pictures refuse |v/c| of 1 or more and accept 0.99.
    for (const char* c : {"Drag_start", "Aber_Start"}) {
        QTest::addRow("%s v/c 1", c) << c << 1.0 << true;
        QTest::addRow("%s v/c -1", c) << c << -1.0 << true;
        QTest::addRow("%s v/c 1.5", c) << c << 1.5 << true;
        QTest::addRow("%s v/c 0.99", c) << c << 0.99 << false;
    }
    // The non-relativistic pictures accept v/c 1.5.
    for (const char* c : {"Non_Rel_Drag", "SCHR_start"})
        QTest::addRow("%s v/c 1.5", c) << c << 1.5 << false;
}

void TestLinePulse::relativisticVelocity() {
    QFETCH(QString, command);
    QFETCH(double, vc);
    QFETCH(bool, refused);
    Rig r;
    r.host.dialog = [vc](State& st) {
        acceptDefaults(st);
        st.vc = vc;
    };
    r.command(command);
    QCOMPARE(r.reports.size(), size_t(1));
    QCOMPARE(r.reports[0].end, refused ? RunEnd::Refused : RunEnd::Radius);
    if (refused) {
        QVERIFY(r.points.empty());
        QCOMPARE(r.host.messages, QStringList{QStringLiteral(
                                      "v/c must lie between -1 and 1 for a relativistic run.")});
        // The initial v/c is printed even though the run is refused.
        QVERIFY(r.printed(QStringLiteral("initial v/c = "), QPointF(55, 1)));
    } else {
        QCOMPARE(r.reports[0].steps, int64_t(987));
        QVERIFY(r.host.messages.isEmpty());
    }
}

void TestLinePulse::noNodes_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("knode");
    for (const char* c : {"Drag_start", "Non_Rel_Drag", "Aber_Start", "SCHR_start"}) {
        QTest::addRow("%s zero", c) << c << 0;
        QTest::addRow("%s negative", c) << c << -3;
    }
}

void TestLinePulse::noNodes() {
    QFETCH(QString, command);
    QFETCH(int, knode);
    Rig r;
    applyMonoMode(r.surf, r.st.frm);
    // The surface after the mono preparation, before the command draws anything.
    const QImage cleared = r.surf.snapshot();
    r.host.dialog = [knode](State& st) {
        acceptDefaults(st);
        st.knode = int16_t(knode);
    };
    r.command(command);
    QCOMPARE(r.reports.size(), size_t(1));
    QCOMPARE(r.reports[0].end, RunEnd::Empty);
    QVERIFY(r.points.empty());
    QVERIFY(r.onTextGrid());
    // The colour table ends equal to a default-constructed ColorTable.
    QCOMPARE(r.st.frm.colorTable, ColorTable{});
    // No disc either: the drawing area holds only text.
    const QImage img = r.surf.image();
    QCOMPARE(img.pixel(312, 196), cleared.pixel(312, 196));
    QVERIFY(!r.host.busy);
}

void TestLinePulse::hostileInputsEnd_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("ending");
    // The velocity is not finite: stopped at once, not ended at the radius.
    QTest::newRow("v/c 1e308, non-relativistic") << "Non_Rel_Drag"
                                                 << "vc" << 1e308 << "refused";
    QTest::newRow("Schroedinger v/c 1e308") << "SCHR_start"
                                            << "vc" << 1e308 << "refused";
    QTest::newRow("source far away") << "Drag_start"
                                     << "x0" << 1e300 << "radius";
    QTest::newRow("source below the radius") << "Aber_Start"
                                             << "y0" << -1e300 << "radius";
    // A radius that is not a finite number is refused by name.
    QTest::newRow("radius infinite") << "Aber_Start"
                                     << "rmax" << kInf << "refused";
    QTest::newRow("radius not a number") << "SCHR_start"
                                         << "rmax" << kNaN << "refused";
    QTest::newRow("turning backwards") << "Drag_start"
                                       << "omega" << -12.0 << "radius";
    // The time becomes infinite, or stands still: stopped at once.
    QTest::newRow("tiny angular velocity") << "Non_Rel_Drag"
                                           << "omega" << 1e-300 << "refused";
    QTest::newRow("huge angular velocity") << "SCHR_start"
                                           << "omega" << 1e300 << "refused";
    QTest::newRow("many nodes") << "Aber_Start"
                                << "knode" << 32767.0 << "limit";
}

void TestLinePulse::hostileInputsEnd() {
    // Every run ends, by its radius, by the bound or when its numbers stop
    // making sense, and plots only what it counted.
    QFETCH(QString, command);
    QFETCH(QString, field);
    QFETCH(double, value);
    QFETCH(QString, ending);
    Rig r;
    // No recorder is attached, and the bounds cap the run at 20000 steps and two million points,
    // so each hostile row ends in a known way.
    r.surf.setRecorder(nullptr);
    r.run.maxSteps = 20000;
    r.run.maxPoints = 2'000'000;
    r.host.dialog = [&](State& st) {
        acceptDefaults(st);
        if (field == QLatin1String("vc")) st.vc = value;
        if (field == QLatin1String("x0")) st.x0 = value;
        if (field == QLatin1String("y0")) st.y0 = value;
        if (field == QLatin1String("rmax")) st.rmax = value;
        if (field == QLatin1String("omega")) st.omega1 = value;
        if (field == QLatin1String("knode")) st.knode = int16_t(value);
    };
    r.command(command);
    QCOMPARE(r.reports.size(), size_t(1));
    QCOMPARE(runEndName(r.reports[0].end), ending);
    QVERIFY(r.onTextGrid());
    // Every ending other than the radius comes with exactly one message.
    QCOMPARE(r.host.messages.size(), ending == QLatin1String("radius") ? 0 : 1);
}

void TestLinePulse::stopInsideAStep() {
    // A step of many nodes listens for the stop key while it plots: a source
    // below the plotting radius would end after this one step, but the stop
    // comes first, after 256 of the 600 nodes.
    Rig r;
    r.host.dialog = [](State& st) {
        acceptDefaults(st);
        st.knode = 600;
        st.y0 = -300;
        st.vc = 0;
    };
    r.host.onKeepAlive = [&] {
        // The second keep-alive requests the stop; by the existing count this happens after 256
        // nodes have been plotted.
        if (r.host.keepAlives == 2) r.run.requestStop();
    };
    r.command(QStringLiteral("Aber_Start"));
    QCOMPARE(r.reports.size(), size_t(1));
    QCOMPARE(r.reports[0].end, RunEnd::Stopped);
    QCOMPARE(r.reports[0].steps, int64_t(1));
    // Aberration at rest gives node l trunc(200 / sqrt(1 + ph^2)) points.
    uint64_t expected = 0;
    for (int l = 1; l <= 256; ++l) {
        // In the first step t is 0.01, so Phi is 12 * 0.01 and node l is that far plus its share
        // of the turn.
        const double ph = 6.283184 / 600 * (l - 1) + 12 * 0.01;
        // Converting to uint64 truncates the same way pointCount does for these positive weights.
        expected += uint64_t(200 / std::sqrt(1 + ph * ph));
    }
    QCOMPARE(r.reports[0].points, expected);
    // The stop request has been cleared by the time the run reports.
    QVERIFY(!r.run.stopRequested());

    // Without the stop the same step is the whole run.
    Rig whole;
    // The same dialog answer, so only the stop differs between the two runs.
    whole.host.dialog = r.host.dialog;
    whole.command(QStringLiteral("Aber_Start"));
    QCOMPARE(whole.reports[0].end, RunEnd::Radius);
    QCOMPARE(whole.reports[0].steps, int64_t(1));
    QVERIFY(whole.reports[0].points > expected);
}

void TestLinePulse::moreNodesThanColours() {
    Rig r;
    r.host.dialog = [](State& st) {
        acceptDefaults(st);
        st.knode = 9;
        st.vc = 0;
    };
    r.command(QStringLiteral("Aber_Start"));
    QVERIFY(r.reports[0].points > 1000);
    QSet<int> colours;
    for (const PlotPoint& p : r.points) {
        QVERIFY(isPaletteIndex(p.palette));
        colours.insert(p.palette);
    }
    // Nine nodes with seven colours: palette indices repeat once the nodes run past the last
    // colour.
    QCOMPARE(colours.size(), 7); // the seven light colours, nodes 6 to 9 wrapping
}

void TestLinePulse::pointBoundInsideOneStep() {
    // 32767 nodes turning backwards: one step would plot hundreds of millions
    // of points. The bound ends the run inside that step, one node at most
    // past it, and the user is told.
    EngineRig r;
    r.run.maxPoints = 200000;
    r.host.answer = [](DialogModel& m, int) {
        fillAndAccept(m, {{"knode", "32767"}, {"omega", "-0.001"}, {"rmax", "2"}});
    };
    r.command(QStringLiteral("Drag_start"));
    QCOMPARE(r.reports.size(), size_t(1));
    const EngineReport& rep = r.reports[0];
    QCOMPARE(rep.end, RunEnd::Limit);
    // The overshoot is below 32767, the most points one node can add, so the bound is checked
    // after each node.
    QVERIFY2(rep.points >= 200000 && rep.points < 200000 + 32767,
             qPrintable(QString::number(rep.points)));
    QVERIFY(rep.steps <= 2);
    QCOMPARE(r.host.messages.size(), 1);
    QVERIFY(r.host.messages[0].startsWith(QStringLiteral("The picture was stopped")));
}

// --- The renderer ----------------------------------------------------------

void TestLinePulse::renderer_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("status");
    // Only this row checks the whole line with seed 1; the others check a prefix.
    QTest::newRow("dragging") << QStringList{"dragging"}
                              << "engine=LPDist steps=987 points=18563 t=9.03165544823 "
                                 "last_y=180.198390595 end=radius"
                              << 0;
    QTest::newRow("non-rel-dragging")
        << QStringList{"non-rel-dragging"} << "engine=LPDist steps=987 points=18244 " << 0;
    QTest::newRow("aberration") << QStringList{"aberration"} << "engine=LPDist steps=987 " << 0;
    QTest::newRow("schrodinger") << QStringList{"schrodinger"} << "engine=LPDist steps=987 " << 0;
    QTest::newRow("mono") << QStringList{"schrodinger", "--mono"} << "engine=LPDist steps=987 "
                          << 0;
    QTest::newRow("typed fields") << QStringList{"aberration", "--set", "knode=3", "--set",
                                                 "vc=0.5",     "--set", "rmax=120"}
                                  << "engine=LPDist steps=" << 0;
    // A refusal gives a zero step count and the stopped exit status.
    QTest::newRow("refused") << QStringList{"aberration", "--set", "vc=1"}
                             << "engine=LPDist steps=0 points=0 t=0 end=refused"
                             << int(kStatusStopped);
    // Cancelling the dialog prints only "cancelled" and exits with status 0.
    QTest::newRow("cancelled") << QStringList{"dragging", "--cancel"} << "cancelled" << 0;
}

void TestLinePulse::renderer() {
    QFETCH(QStringList, args);
    QFETCH(QString, line);
    QFETCH(int, status);
    QTemporaryDir dir;
    const QString options = writeOptionsFile(dir.path());
    QString out, err;
    QTextStream o(&out), e(&err);
    // Each row's arguments get seed 1 and a fresh options file.
    QCOMPARE(runRenderer(args + QStringList{"--seed", "1", "--options", options}, o, e), status);
    o.flush();
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Exactly one non-empty line of output, which must start with the row's text.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].startsWith(line), qPrintable(lines[0]));
}

void TestLinePulse::rendererSeed() {
    // The same seed gives the same picture and points, byte for byte.
    QTemporaryDir dir;
    const QString options = writeOptionsFile(dir.path());
    auto run = [&](const QString& name, const char* seed) {
        QString out, err;
        QTextStream o(&out), e(&err);
        // The PNG and the point list are written into the temporary directory.
        const QString png = dir.filePath(name + ".png"), txt = dir.filePath(name + ".txt");
        const int status = runRenderer({"dragging", "--seed", seed, "--options", options, "--out",
                                        png, "--points", txt, "--set", "knode=3"},
                                       o, e);
        QFile a(png), b(txt);
        // Any failure returns an empty array, which fails the size check on the first run and the
        // equality checks on the others.
        if (status != 0 || !a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
            return QByteArray();
        // Joining the image and the points compares both byte for byte in one step.
        return a.readAll() + b.readAll();
    };
    const QByteArray first = run(QStringLiteral("a"), "7");
    QVERIFY(first.size() > 100000);
    QCOMPARE(run(QStringLiteral("b"), "7"), first);
    // Seed 8 must change the output, since the draws place the points.
    QVERIFY(run(QStringLiteral("c"), "8") != first);
}

// Creates the application and runs every private slot of the class; the moc include supplies the
// meta-object code that Q_OBJECT needs when the class is defined in a .cpp file.
QTEST_MAIN(TestLinePulse)
#include "tst_linepulse.moc"

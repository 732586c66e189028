// Coulomb distribution: CLTrj, its labels and the three Coulomb commands in
// both axis modes, run through the command table.
#include "EngineRig.h"
#include "core/ColorModes.h"
#include "engines/Coulomb.h"
#include "surface/Palette.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <set>

using namespace tolvane;
using namespace tolvane::test;

namespace {

// Answers FormIn3 with typed fields.
std::function<void(DialogModel&, int)>
typed(std::initializer_list<std::pair<const char*, const char*>> fields) {
    // The initializer_list's backing array lives only until the end of the call that builds it,
    // while the returned lambda is used later, so the pairs are copied into a vector the lambda
    // owns; the strings are literals and outlive both.
    std::vector<std::pair<const char*, const char*>> copy(fields);
    // The dialog index is ignored, so in a command with two FormIn3 dialogs both get the same
    // fields.
    return [copy](DialogModel& m, int) {
        // A failing QVERIFY returns from this lambda, not from the test, so the dialog is then
        // left without the accept below.
        for (const auto& [name, text] : copy)
            QVERIFY2(m.fill(QLatin1String(name), QLatin1String(text)), name);
        QVERIFY(m.accept(nullptr));
    };
}

// The points of the first `steps` time steps, straight from the geometry:
// node i on the circle of radius c t at angle omega2 t + (i - 1) 2pi / knode,
// its plane turned about y by rxz theta and about x by ryz theta, x
// Lorentz-transformed; drawn at (X, -Y) in the half-space of the axis mode.
std::vector<PlotPoint> expectedPoints(double vc, int knode, double rxz, double ryz, int offset,
                                      int axis, int steps) {
    // These constants must equal the engine's own speed of light, angular velocity, time step and
    // turn; a different value would shift every expected point past the 1e-3 tolerance.
    const double c = 20, omega = 40, dt = 0.0005, pi2 = 6.283184;
    // With vc 0.25, gamma = 1 / sqrt(0.9375) ≈ 1.0328, the value the Gamma label shows.
    const double gamma = vc == 0 ? 1 : 1 / std::sqrt(1 - vc * vc);
    std::vector<PlotPoint> out;
    double t = 0;
    // Step k is taken at t = k * dt, so step 0 has radius 0 and puts every node at the origin.
    for (int k = 0; k < steps; ++k, t += dt) {
        const double r = c * t, theta = omega * t;
        for (int i = 1; i <= knode; ++i) {
            // Nodes are spaced evenly round the circle; with knode 2 the second node is half a
            // turn from the first, so the two always lie opposite each other.
            const double phi = theta + (i - 1) * pi2 / knode;
            const double x = r * std::cos(phi), y = r * std::sin(phi);
            // About the y axis, then about the x axis.
            const double x1 = x * std::cos(rxz * theta), z1 = x * std::sin(rxz * theta);
            // The turn about x mixes y with the z that the first turn produced; Z is kept only to
            // pick the half-space.
            const double Y = y * std::cos(ryz * theta) - z1 * std::sin(ryz * theta);
            const double Z = y * std::sin(ryz * theta) + z1 * std::cos(ryz * theta);
            // Only X is Lorentz-transformed, by the source's motion c * vc * t along x, so Y and
            // the steps to reach the radius do not depend on vc.
            const double X = gamma * (x1 - c * vc * t);
            // Axis 1 keeps Z >= 0 and axis 2 keeps X <= 0; the origin at t = 0 passes both. Points
            // are stored at (X, -Y) with palette i + offset + 8: a rest source (offset 2) gives 11
            // and 12, a moving one (offset 0) gives 9 and 10.
            if ((axis == 1 && Z >= 0) || (axis == 2 && X <= 0))
                out.push_back({float(X), float(-Y), i + offset + 8});
        }
    }
    return out;
}

} // namespace

// Each test builds its own EngineRig, so no test depends on the state another one left.
class TestCoulomb : public QObject {
    Q_OBJECT
  private slots:
    void restSourceDefaults();
    void pointsFollowTheGeometry_data();
    void pointsFollowTheGeometry();
    void xMinusDrawsOnlyTheLeftHalf();
    void gammaLabel_data();
    void gammaLabel();
    void refusesVelocityWithoutLorentzFactor_data();
    void refusesVelocityWithoutLorentzFactor();
    void typedLocationIsIgnored();
    void restAndMove();
    void restAndMoveCancelledInSecondDialog();
    void restAndMoveStopped();
    void noNodes_data();
    void noNodes();
    void singleNode();
    void moreNodesThanColours();
    void cancelled_data();
    void cancelled();
    void nonTurningNodeIsBounded();
    void axisModeCommands();
    void monoPicture();
};

// No answer is set, so the run goes ahead with the dialog's presets, which the later tests compare
// against.
void TestCoulomb::restSourceDefaults() {
    EngineRig r;
    // A stale gamma set first proves that the run resets it to 1 for a rest source.
    r.st.gamma = 7;
    r.command("QRs_Start");
    QCOMPARE(r.host.dialogNames, QStringList{QStringLiteral("FormIn3")});
    QCOMPARE(r.host.inputModes, QList<int16_t>{InputMode::Rest});
    QCOMPARE(int(r.st.simKind), int(SimKind::CoulombRest));
    QCOMPARE(r.st.rmax, 185.0);
    QCOMPARE(r.st.frm.dt, 0.0005);
    QCOMPARE(r.reports.size(), size_t(1));
    const EngineReport& rep = r.reports[0];
    QCOMPARE(rep.engine, QStringLiteral("CLTrj"));
    // 18767 steps of 0.0005 reach t = 9.3835, which is within 0.01 of 9.38.
    QCOMPARE(rep.steps, int64_t(18767));
    QCOMPARE(rep.end, RunEnd::Radius);
    QVERIFY(near(rep.t, 9.38, 0.01));
    // The run ends with RunEnd::Radius once Y reaches rmax 185, so the last Y lies between 185 and
    // 186.
    QVERIFY(rep.lastY >= 185 && rep.lastY < 186);
    // About half of the node positions (those with Z >= 0) are drawn.
    QCOMPARE(rep.points, uint64_t(r.points.size()));
    // Two nodes over 18767 steps give 37534 positions; the Z >= 0 filter keeps 40 to 60 percent of
    // them.
    QVERIFY(rep.points > 0.4 * 2 * 18767 && rep.points < 0.6 * 2 * 18767);
    float maxX = 0, maxY = 0;
    for (const PlotPoint& p : r.points) {
        maxX = std::max(maxX, std::fabs(p.x));
        maxY = std::max(maxY, std::fabs(p.y));
        QVERIFY(p.palette == 11 || p.palette == 12); // entries 3 and 4
    }
    QVERIFY2(maxX > 160 && maxX < 172, qPrintable(QString::number(maxX)));
    QVERIFY2(maxY > 175 && maxY < 187, qPrintable(QString::number(maxY)));
    QCOMPARE(r.st.gamma, 1.0);
    QCOMPARE(r.st.vc, 0.0);
    QCOMPARE(r.st.rxz, 0.065);
    QCOMPARE(r.st.ryz, 0.05);

    QVERIFY(
        r.printed(QStringLiteral("Spin Trajectory of Nodal Flux by rest source"), QPointF(17, 21)));
    QVERIFY(r.printed(QStringLiteral("source location"), QPointF(5, 0)));
    QCOMPARE(r.row(1, 5, 40), QStringLiteral("(x0,y0)=( 0 , 0 )"));
    QCOMPARE(r.row(2, 5, 40), QStringLiteral("knode= 2 "));
    QVERIFY(r.printed(QStringLiteral("relative velocity"), QPointF(55, 0)));
    QCOMPARE(r.row(1, 55), QStringLiteral("v/c =  0 "));
    QVERIFY(r.row(2, 55).isEmpty()); // no Gamma label for v/c 0
    QVERIFY(r.onTextGrid());
    QVERIFY(!r.host.busy);
    // Busy must be switched on and then off again, and the run must give control back to the host
    // more than a few times but far from every step.
    QVERIFY(r.host.busyChanges >= 2);
    QVERIFY(r.host.yields > 5 && r.host.yields < 200);
    // The last node's values stay behind.
    QVERIFY(r.st.xq != 0 || r.st.yq != 0);
}

// The vc column is filled into the dialog only for QMv_Start; the rest rows keep "0" and are
// checked with vc 0.
void TestCoulomb::pointsFollowTheGeometry_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("axis");
    QTest::addColumn<QString>("vc");
    QTest::addColumn<int>("knode");
    QTest::addColumn<QString>("rxz");
    QTest::addColumn<QString>("ryz");
    QTest::newRow("rest, Z+") << "QRs_Start" << 1 << "0" << 2 << "0.065"
                              << "0.05";
    QTest::newRow("rest, X-") << "QRs_Start" << 2 << "0" << 2 << "0.065"
                              << "0.05";
    QTest::newRow("moving 0.25, Z+") << "QMv_Start" << 1 << "0.25" << 2 << "0.065"
                                     << "0.05";
    QTest::newRow("moving, X-, 3 nodes") << "QMv_Start" << 2 << "0.6" << 3 << "0.2"
                                         << "-0.1";
}

void TestCoulomb::pointsFollowTheGeometry() {
    QFETCH(QString, command);
    QFETCH(int, axis);
    QFETCH(QString, vc);
    QFETCH(int, knode);
    QFETCH(QString, rxz);
    QFETCH(QString, ryz);
    EngineRig r;
    // The axis mode is set on the state directly, so the engine alone applies the half-space
    // filter.
    r.st.frm.axisMode = int16_t(axis);
    r.host.answer = [&](DialogModel& m, int) {
        if (command == QLatin1String("QMv_Start")) m.fill(QStringLiteral("vc"), vc);
        m.fill(QStringLiteral("knode"), QString::number(knode));
        m.fill(QStringLiteral("rxz"), rxz);
        m.fill(QStringLiteral("ryz"), ryz);
        QVERIFY(m.accept(nullptr));
    };
    r.command(command);
    const bool rest = command == QLatin1String("QRs_Start");
    // Only the first 4000 steps are compared; offset 2 selects the rest source's palettes.
    const std::vector<PlotPoint> want = expectedPoints(
        rest ? 0 : vc.toDouble(), knode, rxz.toDouble(), ryz.toDouble(), rest ? 2 : 0, axis, 4000);
    QVERIFY(want.size() > 1000);
    // The run takes more than 4000 steps, so every index into r.points below is valid, and its
    // points come in the same step-then-node order as want.
    QVERIFY(r.points.size() > want.size());
    for (size_t k = 0; k < want.size(); ++k) {
        const PlotPoint &got = r.points[k], &w = want[k];
        QVERIFY2(near(got.x, w.x, 1e-3) && near(got.y, w.y, 1e-3) && got.palette == w.palette,
                 qPrintable(QStringLiteral("point %1: (%2, %3) %4, want (%5, %6) %7")
                                .arg(k)
                                .arg(got.x)
                                .arg(got.y)
                                .arg(got.palette)
                                .arg(w.x)
                                .arg(w.y)
                                .arg(w.palette)));
    }
}

void TestCoulomb::xMinusDrawsOnlyTheLeftHalf() {
    EngineRig z, x;
    z.command("QRs_Start");
    // Running Xminus first switches the axis mode before the Coulomb run reads it.
    x.command("Xminus");
    x.command("QRs_Start");
    QCOMPARE(x.st.frm.axisMode, int16_t(AxisMode::XMinus));
    QCOMPARE(x.reports[0].steps, int64_t(18767)); // the filter does not end the run
    QVERIFY(x.points.size() > 10000);
    for (const PlotPoint& p : x.points)
        QVERIFY(p.x <= 0);
    // The two nodes are opposite each other: each half-space holds one of them
    // at every step (both at t = 0, where they coincide), in either mode.
    QCOMPARE(x.points.size(), size_t(18767 + 1));
    QCOMPARE(z.points.size(), size_t(18767 + 1));
    // The Z+ run does draw right of the centre, so the empty right half below comes from the X-
    // filter and not from the geometry.
    QVERIFY(
        std::any_of(z.points.begin(), z.points.end(), [](const PlotPoint& p) { return p.x > 1; }));
    // Nothing right of the centre line on the picture.
    const QImage& img = x.surf.image();
    // Every third pixel row is checked from column 313 to the right edge, leaving out the top 40
    // and bottom 60 rows.
    for (int row = 40; row < img.height() - 60; row += 3)
        for (int col = 313; col < img.width(); ++col)
            QCOMPARE(img.pixel(col, row), qRgb(0, 0, 0));
}

// The sign of vc does not matter, since only vc squared enters: -0.5 gives 1 / sqrt(0.75) ≈
// 1.1547. With vc 0 no label is printed at all.
void TestCoulomb::gammaLabel_data() {
    QTest::addColumn<QString>("vc");
    QTest::addColumn<QString>("label"); // row 2 from column 55
    QTest::addColumn<double>("gamma");
    QTest::newRow("0.25") << "0.25"
                          << "Gamma=1.0328" << 1 / std::sqrt(1 - 0.0625);
    QTest::newRow("-0.5") << "-0.5"
                          << "Gamma=1.1547" << 1 / std::sqrt(0.75);
    QTest::newRow("0") << "0"
                       << "" << 1.0;
}

void TestCoulomb::gammaLabel() {
    QFETCH(QString, vc);
    QFETCH(QString, label);
    QFETCH(double, gamma);
    EngineRig r;
    // A stale gamma of 7 shows that the value checked afterwards was computed by the run.
    r.st.gamma = 7;
    r.host.answer = [&](DialogModel& m, int) {
        m.fill(QStringLiteral("vc"), vc);
        QVERIFY(m.accept(nullptr));
    };
    r.command("QMv_Start");
    QCOMPARE(r.host.inputModes, QList<int16_t>{InputMode::Moving});
    QCOMPARE(r.row(2, 55), label);
    QVERIFY(near(r.st.gamma, gamma, 1e-12));
    QCOMPARE(r.reports[0].steps, int64_t(18767)); // Y does not depend on v
    QVERIFY(r.printed(QStringLiteral("Field Propagation Front by moving source"), QPointF(17, 21)));
    // A moving source's nodes take entries 1 and 2.
    for (size_t k = 0; k < 50; ++k)
        QVERIFY(r.points[k].palette == 9 || r.points[k].palette == 10);
}

// A v/c of 1 would divide by zero in the Lorentz factor and -1.2 has no real factor, so both must
// be refused before any point is drawn.
void TestCoulomb::refusesVelocityWithoutLorentzFactor_data() {
    QTest::addColumn<QString>("vc");
    QTest::newRow("1") << "1";
    QTest::newRow("-1.2") << "-1.2";
}

void TestCoulomb::refusesVelocityWithoutLorentzFactor() {
    QFETCH(QString, vc);
    EngineRig r;
    r.host.answer = [&](DialogModel& m, int) {
        m.fill(QStringLiteral("vc"), vc);
        QVERIFY(m.accept(nullptr));
    };
    r.command("QMv_Start");
    QCOMPARE(r.reports.size(), size_t(1));
    QCOMPARE(r.reports[0].engine, QStringLiteral("CLTrj"));
    QCOMPARE(r.reports[0].end, RunEnd::Refused);
    QVERIFY(r.points.empty());
    QCOMPARE(r.host.messages,
             QStringList{QStringLiteral("v/c must lie between -1 and 1 for a relativistic run.")});
    // Numbers are printed with a leading space in place of a plus sign and a trailing space: 1
    // prints as " 1 ", and -1.2 as "-1.2 ".
    QCOMPARE(r.row(1, 55), QStringLiteral("v/c = ") + (vc == QLatin1String("1") ? " 1 " : "-1.2 "));
    QVERIFY(r.row(2, 55).isEmpty());
    QVERIFY(r.onTextGrid());
    QVERIFY(!r.host.busy);
}

// The typed x0 and y0 must not reach the state, the label or the picture, which must equal a run
// that typed nothing.
void TestCoulomb::typedLocationIsIgnored() {
    EngineRig typedRig, plain;
    typedRig.host.answer = typed({{"x0", "50"}, {"y0", "-20"}});
    typedRig.command("QRs_Start");
    plain.command("QRs_Start");
    QCOMPARE(typedRig.st.x0, 0.0);
    QCOMPARE(typedRig.st.y0, 0.0);
    QCOMPARE(typedRig.row(1, 5, 40), QStringLiteral("(x0,y0)=( 0 , 0 )"));
    QCOMPARE(typedRig.surf.image(), plain.surf.image());
}

void TestCoulomb::restAndMove() {
    EngineRig r;
    // Dialog 0 is the rest source and is accepted with its presets; dialog 1 is the moving source,
    // given 3 nodes.
    r.host.answer = [](DialogModel& m, int n) {
        if (n == 1) m.fill(QStringLiteral("knode"), QStringLiteral("3"));
        QVERIFY(m.accept(nullptr));
    };
    r.command("QRM_Start");
    QCOMPARE(int(r.st.simKind), int(SimKind::CoulombRestAndMove));
    QCOMPARE(r.host.dialogNames, (QStringList{"FormIn3", "FormIn3"}));
    QCOMPARE(r.host.inputModes, (QList<int16_t>{InputMode::Rest, InputMode::Moving}));
    QCOMPARE(r.reports.size(), size_t(2));
    QCOMPARE(r.reports[0].steps, int64_t(18767));
    QVERIFY(r.printed(QStringLiteral("Field Propagation Front by rest and moving source"),
                      QPointF(17, 21)));
    // The rest source in entries 3 and 4, then the moving one (v/c 0.25, its
    // preset) in entries 1 to 3, drawn over it.
    const size_t first = r.reports[0].points;
    for (size_t k = 0; k < first; k += 97)
        QVERIFY(r.points[k].palette == 11 || r.points[k].palette == 12);
    QCOMPARE(r.points.size(), first + r.reports[1].points);
    // Three moving nodes with offset 0 take palettes 9, 10 and 11; only every 97th point is
    // sampled.
    for (size_t k = first; k < r.points.size(); k += 97)
        QVERIFY(r.points[k].palette >= 9 && r.points[k].palette <= 11);
    // Both runs print their labels at the same places.
    QCOMPARE(r.row(2, 55), QStringLiteral("Gamma=1.0328"));
    QStringList knodeLabels;
    // Both runs print their knode label at (5, 2), so the labels are collected in the order they
    // were printed.
    for (const PrintedText& t : r.texts)
        if (t.at == QPointF(5, 2)) knodeLabels << t.text;
    QCOMPARE(knodeLabels, (QStringList{"knode= 2 ", "knode= 3 "}));
    QVERIFY(!r.host.busy);
}

void TestCoulomb::restAndMoveCancelledInSecondDialog() {
    EngineRig r, rest;
    r.host.answer = [](DialogModel& m, int n) {
        if (n == 0)
            QVERIFY(m.accept(nullptr));
        else
            m.cancel();
    };
    r.command("QRM_Start");
    // Both dialogs were opened, but only the accepted first one produced a run.
    QCOMPARE(r.host.dialogs, 2);
    QCOMPARE(r.reports.size(), size_t(1));
    QCOMPARE(r.st.cancelFlag, int16_t(1));
    // The rest-source picture stays; nothing is added.
    rest.command("QRs_Start");
    QCOMPARE(r.points.size(), rest.points.size());
    QCOMPARE(r.points.back().x, rest.points.back().x);
    QVERIFY(r.row(2, 55).isEmpty()); // no Gamma label: the moving source never ran
    QVERIFY(!r.host.busy);

    // Cancelled in the first dialog, it asks no second.
    EngineRig c;
    // A cancel in the first dialog must end the command before the moving source's dialog.
    c.host.answer = [](DialogModel& m, int) { m.cancel(); };
    c.command("QRM_Start");
    QCOMPARE(c.host.dialogs, 1);
    QVERIFY(c.reports.empty());
}

void TestCoulomb::restAndMoveStopped() {
    EngineRig r;
    int yields = 0;
    // On the third yield a stop is requested during the rest run, so the second dialog is never
    // opened and only one report is made.
    r.host.onYield = [&] {
        if (++yields == 3) r.run.requestStop();
    };
    r.command("QRM_Start");
    QCOMPARE(r.reports.size(), size_t(1));
    QCOMPARE(r.reports[0].end, RunEnd::Stopped);
    QCOMPARE(r.host.dialogs, 1);
    QVERIFY(r.onTextGrid());
}

void TestCoulomb::noNodes_data() {
    QTest::addColumn<QString>("knode");
    QTest::addColumn<QString>("label");
    // Text that is not a number reads as 0; a negative count keeps its minus sign in place of the
    // leading space.
    QTest::newRow("0") << "0"
                       << "knode= 0 ";
    QTest::newRow("negative") << "-3"
                              << "knode=-3 ";
    QTest::newRow("not a number") << "abc"
                                  << "knode= 0 ";
}

void TestCoulomb::noNodes() {
    // The run ends after the three left-hand labels, on the text grid.
    QFETCH(QString, knode);
    QFETCH(QString, label);
    EngineRig r;
    r.host.answer = [&](DialogModel& m, int) {
        m.fill(QStringLiteral("knode"), knode);
        QVERIFY(m.accept(nullptr));
    };
    r.command("QMv_Start");
    QCOMPARE(r.reports.size(), size_t(1)); // every engine run says how it ended
    QCOMPARE(r.reports[0].end, RunEnd::Empty);
    QVERIFY(r.points.empty());
    QCOMPARE(r.row(2, 5, 40), label);
    // The right-hand labels, such as "relative velocity", come after the point where the run
    // stops, so they are never printed.
    QVERIFY(!r.printed(QStringLiteral("relative velocity")));
    QVERIFY(r.onTextGrid());
}

void TestCoulomb::singleNode() {
    EngineRig r;
    r.st.frm.axisMode = AxisMode::XMinus;
    // With one node in X- mode every kept point has palette 1 + 2 + 8 = 11; every seventh point is
    // compared.
    r.host.answer = typed({{"knode", "1"}});
    r.command("QRs_Start");
    QCOMPARE(r.reports.size(), size_t(1));
    const std::vector<PlotPoint> want = expectedPoints(0, 1, 0.065, 0.05, 2, 2, 3000);
    QVERIFY(want.size() > 500);
    for (size_t k = 0; k < want.size(); k += 7) {
        QVERIFY(near(r.points[k].x, want[k].x, 1e-3));
        QVERIFY(near(r.points[k].y, want[k].y, 1e-3));
        QCOMPARE(r.points[k].palette, 11);
    }
}

void TestCoulomb::moreNodesThanColours() {
    EngineRig r;
    // With 8 nodes every palette must stay a valid index, and at least six distinct colours must
    // be used.
    r.host.answer = typed({{"knode", "8"}});
    r.command("QRs_Start");
    QVERIFY(!r.points.empty());
    std::set<int> palettes;
    for (const PlotPoint& p : r.points) {
        QVERIFY(isPaletteIndex(p.palette));
        palettes.insert(p.palette);
    }
    QVERIFY(palettes.size() >= 6);
}

void TestCoulomb::cancelled_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("closeControl");
    // Each Coulomb command is tried with both ways of leaving the dialog: the Command2 button and
    // closing the control.
    for (const char* c : {"QRs_Start", "QMv_Start", "QRM_Start"}) {
        QTest::addRow("%s Cancel", c) << c << false;
        QTest::addRow("%s close control", c) << c << true;
    }
}

void TestCoulomb::cancelled() {
    // Nothing runs and nothing is stored; only the title stays.
    QFETCH(QString, command);
    QFETCH(bool, closeControl);
    EngineRig r;
    // Each parameter gets a distinct stale value, so any value stored by the cancelled dialog
    // would show in the checks below.
    r.st.x0 = 3;
    r.st.y0 = 4;
    r.st.vc = 0.7;
    r.st.knode = 5;
    r.st.rxz = 1;
    r.st.ryz = 2;
    r.st.cancelFlag = 0;
    r.host.answer = [&](DialogModel& m, int) {
        // The knode typed before cancelling must not be stored: st.knode stays 5.
        m.fill(QStringLiteral("knode"), QStringLiteral("9"));
        if (closeControl)
            m.close();
        else
            QCOMPARE(m.press(QStringLiteral("Command2"), nullptr), DialogModel::Outcome::Close);
    };
    r.command(command);
    QCOMPARE(r.st.cancelFlag, int16_t(1));
    QCOMPARE(r.host.dialogs, 1);
    QVERIFY(r.reports.empty());
    QVERIFY(r.points.empty());
    QCOMPARE(r.texts.size(), size_t(1)); // the title
    QCOMPARE(r.st.x0, 3.0);
    QCOMPARE(r.st.y0, 4.0);
    QCOMPARE(r.st.vc, 0.7);
    QCOMPARE(r.st.knode, int16_t(5));
    QCOMPARE(r.st.rxz, 1.0);
    QCOMPARE(r.st.ryz, 2.0);
    QVERIFY(!r.host.busy);
}

void TestCoulomb::nonTurningNodeIsBounded() {
    // omega2 0 with one node: the node stays on the x axis and Y never grows.
    EngineRig r;
    // With omega2 0 and one node there is no spin, so Y stays 0, the radius is never reached, and
    // the run ends at the step limit of 20000 with one message.
    r.st.omega2 = 0;
    r.run.maxSteps = 20000;
    r.host.answer = typed({{"knode", "1"}});
    r.command("QRs_Start");
    QCOMPARE(r.reports.size(), size_t(1));
    QCOMPARE(r.reports[0].end, RunEnd::Limit);
    QCOMPARE(r.reports[0].steps, int64_t(20000));
    QCOMPARE(r.host.messages.size(), 1);
    // The message names the Coulomb angular velocity, not the trajectories'.
    const QString& m = r.host.messages[0];
    QVERIFY2(m.contains(QStringLiteral("angular velocity = 0, node number = 1,")), qPrintable(m));
    QVERIFY(r.onTextGrid());
    QVERIFY(!r.host.busy);
}

void TestCoulomb::axisModeCommands() {
    EngineRig r;
    // A non-Coulomb kind shows that switching the axis mode leaves simKind as it is.
    r.st.simKind = SimKind::FrontStatic;
    const Command* zplus = findCommand(QStringLiteral("ZPlus"));
    const Command* xminus = findCommand(QStringLiteral("Xminus"));
    QVERIFY(zplus && xminus);
    QVERIFY(zplus->checked(r.st) && !xminus->checked(r.st));
    r.command("Xminus");
    QCOMPARE(r.st.frm.axisMode, int16_t(AxisMode::XMinus));
    QVERIFY(!zplus->checked(r.st) && xminus->checked(r.st));
    QCOMPARE(int(r.st.simKind), int(SimKind::FrontStatic));
    // The snapshot is a copy taken before ZPlus, so the comparison below shows that switching
    // modes, even twice, redraws nothing.
    const QImage before = r.surf.snapshot();
    r.command("ZPlus");
    r.command("ZPlus");
    QCOMPARE(r.st.frm.axisMode, int16_t(AxisMode::ZPlus));
    QVERIFY(zplus->checked(r.st) && !xminus->checked(r.st));
    QCOMPARE(r.surf.image(), before);
    QVERIFY(r.texts.empty());
    // A Coulomb run leaves the mode for the saved image's name.
    r.command("Xminus");
    r.command("QMv_Start");
    QCOMPARE(r.st.frm.axisMode, int16_t(AxisMode::XMinus));
    QCOMPARE(int(r.st.simKind), int(SimKind::CoulombMoving));
}

void TestCoulomb::monoPicture() {
    EngineRig r;
    // In black and white every point is drawn with palette 0, and the picture may hold only black
    // and white pixels, with more than 5000 of them black.
    applyMonoMode(r.surf, r.st.frm);
    r.command("QRM_Start");
    for (const PlotPoint& p : r.points)
        QCOMPARE(p.palette, 0);
    const QImage& img = r.surf.image();
    int dark = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            QVERIFY(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255));
            dark += p == qRgb(0, 0, 0);
        }
    QVERIFY(dark > 5000);
}

QTEST_MAIN(TestCoulomb)
#include "tst_coulomb.moc"

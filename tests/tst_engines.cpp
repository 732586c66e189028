/*
 * Regression tests for the trajectory, gravity, spin-chart and display-mode commands, each run
 * through a rig that records every plotted point, engine report, printed text and host call. A
 * test issues a command by its name. The host's dialog callback fills the State that the engines
 * read, and the test then checks step counts, end reasons, point coordinates, palette entries and
 * pixels against fixed numbers. Several tests compare two rigs, one run with the defaults and one
 * changed, so that a difference such as a velocity shift shows up point by point. Paced tests
 * replace the run clock with the host's fake clock, so wall time can be checked without waiting.
 */
#include "EngineRig.h"

#include "app/CommandTable.h"
#include "core/ColorModes.h"
#include "core/Pace.h"
#include "dialogs/RunProtocol.h"
#include "engines/Gravity.h"
#include "engines/SpinDistribution.h"
#include "engines/Trajectory.h"
#include "engines/commands/TrajectoryCommands.h"
#include "surface/Palette.h"
#include "velocity/Profile.h"

#include <QtTest>

#include <cmath>

using namespace tolvane;
using namespace tolvane::test;

namespace {

// Dialogs answered as OK on the presets does, or by a test's function.
struct Rig : RigWith<TestHost> {
    // Every dialog the command opens is answered with the preset values unless a test swaps in its
    // own callback, which usually calls acceptDefaults first and then changes single fields.
    Rig() { host.dialog = acceptDefaults; }
};

} // namespace

// Test methods are Qt private slots. QtTest runs each one in turn, and runs a name_data slot
// before its partner to build a table of rows.
class TestEngines : public QObject {
    Q_OBJECT
  private slots:
    void restSourceDefaults();
    void movingSourceShiftsX();
    void gravityDefaults();
    void gravityWithoutAccelIsTheRestSource();
    void gravityBothPicturesShareTheSource();
    void linearVelocityMode();
    void tableVelocityMode();
    void sourceBelowRadiusEndsAfterOneStep();
    void noNodesDrawNothing_data();
    void noNodesDrawNothing();
    void refusesUnusableValues_data();
    void refusesUnusableValues();
    void refusesTiming_data();
    void refusesTiming();
    void refusesVelocityWithoutLorentzFactor_data();
    void refusesVelocityWithoutLorentzFactor();
    void boundedRun();
    void stoppedRun();
    void moreNodesThanColours();
    void restSourceAfterMovingSource();
    void summary_data();
    void summary();
    void cancelledDialog_data();
    void cancelledDialog();
    void secondPhaseAfterCancel();
    void nonRelativisticSecondPhaseIsConstantVelocity();
    void finterp_data();
    void finterp();
    void spinChart();
    void spinChartMono();
    void displayModeCommands();
    void randomSource();
    void paceFollowsEngineTime_data();
    void paceFollowsEngineTime();
    void pauseAndResume();
    void stopWhilePaused();
};

void TestEngines::restSourceDefaults() {
    Rig r;
    // Default run: the report's 25370 points are 2 × 12685 steps, so the default run draws two
    // nodes per step. It ends when a point passes rmax 250.
    r.command("RS_start");
    QCOMPARE(r.reports.size(), size_t(1));
    const EngineReport& rep = r.reports[0];
    QCOMPARE(rep.engine, QStringLiteral("SPTrj"));
    QCOMPARE(rep.steps, int64_t(12685));
    QCOMPARE(rep.points, uint64_t(25370));
    QCOMPARE(rep.end, RunEnd::Radius);
    QVERIFY(near(rep.lastY, 250.47, 0.005));
    // The report's t less one dt matches the last step's time, (12685 − 1) × 0.001 = 12.684.
    QVERIFY(near(rep.t - 0.001, 12.684, 1e-6));
    // The index size − 3 holds a node point from the step before last; at 249.95 it still lies
    // inside the radius of 250.
    QVERIFY(near(r.points[r.points.size() - 3].y, 249.95, 0.005)); // step before
    QCOMPARE(r.points.back().palette, 12);                         // node 2: entry 4
    QCOMPARE(r.points[r.points.size() - 2].palette, 11);
    QCOMPARE(int(r.st.simKind), int(10));
    QCOMPARE(r.st.gamma, 1.0);
    QCOMPARE(r.st.rmax, 250.0);
    QVERIFY(r.onTextGrid());
    QVERIFY(
        r.printed(QStringLiteral("Spin Trajectory of Nodal Flux by rest source"), QPointF(19, 22)));
    QVERIFY(!r.host.busy);
    // The busy flag was set and later cleared at least once, and the host ends the run not busy.
    QVERIFY(r.host.busyChanges >= 2);
    // Yields about once a revolution, not per point.
    QVERIFY(r.host.yields > 10 && r.host.yields < 100);
    // Two arms half a turn apart.
    QCOMPARE(r.points[2].x, -r.points[3].x);
}

void TestEngines::movingSourceShiftsX() {
    Rig rest, moving;
    rest.command("RS_start");
    moving.command("MV_start");
    // A moving source takes the same number of steps and points as the rest source; only x
    // changes.
    QCOMPARE(moving.reports[0].steps, int64_t(12685));
    QCOMPARE(moving.points.size(), rest.points.size());
    // The default v/c is 0.1, so gamma = 1/√0.99 ≈ 1.00504.
    const double gamma = 1 / std::sqrt(1 - 0.01);
    QVERIFY(near(moving.st.gamma, gamma, 1e-12));
    for (size_t k : {size_t(0), size_t(1), size_t(5001), size_t(25368), size_t(25369)}) {
        // Two points per step, so point k belongs to step k/2. For example k = 5001 is step 2500,
        // t = 2.5, and the x shift is 20 × 0.1 × 2.5 = 5 before it is scaled by gamma.
        const double t = double(k / 2) * 0.001;
        // y is untouched by the motion, so it matches the rest run exactly.
        QCOMPARE(moving.points[k].y, rest.points[k].y);
        const double expected = gamma * (double(rest.points[k].x) - 20 * 0.1 * t);
        QVERIFY2(near(moving.points[k].x, expected, 1e-3), qPrintable(QString::number(k)));
    }
}

void TestEngines::gravityDefaults() {
    Rig r;
    r.command("Gravity");
    QCOMPARE(r.reports.size(), size_t(1));
    QCOMPARE(r.reports[0].engine, QStringLiteral("GrTrj"));
    // Gravity stops sooner, after 9807 steps, and crosses the radius at the bottom, y ≈ −250.1.
    QCOMPARE(r.reports[0].steps, int64_t(9807));
    QVERIFY(near(r.reports[0].lastY, -250.10, 0.005));
    QVERIFY(near(r.points[r.points.size() - 3].y, -249.52, 0.005));
    QCOMPARE(int(r.st.simKind), int(14));
    QVERIFY(r.printed(QStringLiteral("Field Propagation Front by rest source under gravitation"),
                      QPointF(10, 22)));
    // Unlike the rest-source run, the gravity run never changes the busy flag.
    QCOMPARE(r.host.busyChanges, 0);
}

void TestEngines::gravityWithoutAccelIsTheRestSource() {
    Rig g, rest;
    // accel is set on the state before the command; the dialog only accepts the defaults, so the
    // zero stays.
    g.st.accel = 0;
    g.command("Gravity");
    rest.command("RS_start");
    QCOMPARE(g.reports[0].steps, int64_t(12685));
    QCOMPARE(g.points.size(), rest.points.size());
    // Sampling every 997th point is enough to show that gravity with zero acceleration reproduces
    // the rest source bit for bit.
    for (size_t k = 0; k < g.points.size(); k += 997) {
        QCOMPARE(g.points[k].x, rest.points[k].x);
        QCOMPARE(g.points[k].y, rest.points[k].y);
    }
}

void TestEngines::gravityBothPicturesShareTheSource() {
    Rig r;
    r.host.dialog = [](State& st) {
        acceptDefaults(st);
        // A nonzero y0 shows up in the plotted y of both pictures; a y0 of 50 is drawn at y = −50.
        st.y0 = 50;
    };
    r.command("GandNoG");
    QCOMPARE(r.reports.size(), size_t(2));
    QCOMPARE(r.reports[0].engine, QStringLiteral("GrTrj"));
    QCOMPARE(r.reports[1].engine, QStringLiteral("SPTrj"));
    // The second picture's points start right after the first report's point count.
    const size_t second = r.reports[0].points;
    QCOMPARE(r.points[0].y, -50.f);
    QCOMPARE(r.points[second].y, -50.f);
    // The second picture starts at x = 0.
    QCOMPARE(r.points[second].x, 0.f);
    QCOMPARE(r.st.y0, 50.0);
    QCOMPARE(int(r.st.simKind), int(15));
}

void TestEngines::linearVelocityMode() {
    Rig r;
    r.host.dialog = [](State& st) {
        acceptDefaults(st);
        st.jmode = 2;
        st.betaData[1] = 0.15;
        st.betaData[2] = 0.015;
        st.vc = 0.15;
    };
    r.command("MV_start");
    const double tLast = (r.reports[0].steps - 1) * 0.001;
    // The final velocity follows beta(t) = 0.3375 − 0.015 t at the last step's time (steps − 1) ×
    // 0.001.
    QVERIFY(near(r.st.vc, 0.3375 - 0.015 * tLast, 1e-9));
    QVERIFY(near(r.st.gamma, 1 / std::sqrt(1 - r.st.vc * r.st.vc), 1e-12));

    // A = 0.15, B = 0.015 at rmax 250, c 20: beta(t) = 0.3375 - 0.015 t.
    const TrajectoryParams p = trajectoryParams(r.st, JMode::Linear);
    StepVelocity v(p);
    // K = A + B × rmax / c = 0.15 + 0.015 × 250 / 20 = 0.3375, the intercept of beta(t); S is −B,
    // its slope.
    QVERIFY(near(v.linear.K, 0.15 + 0.015 * 250 / 20, 1e-15));
    QCOMPARE(v.linear.S, -0.015);
    TrajectoryMotion motion{1, 0};
    QVERIFY(v.stepVelocity(p, motion, 0));
    QVERIFY(near(motion.velocity, 0.3375, 1e-12));
    // At t = 12.5: 0.3375 − 0.015 × 12.5 = 0.15, and gamma is the Lorentz factor of 0.15.
    QVERIFY(v.stepVelocity(p, motion, 12.5));
    QVERIFY(near(motion.velocity, 0.15, 1e-12));
    QVERIFY(near(motion.gamma, 1 / std::sqrt(1 - 0.15 * 0.15), 1e-12));
    QVERIFY(near(v.P, 3.0, 1e-12));
    // A step whose velocity has no Lorentz factor plots nothing.
    QVERIFY(!v.stepVelocity(p, motion, -100));
}

void TestEngines::tableVelocityMode() {
    Rig r;
    // Table rows 1 to 17 get times 0 to 16 and a constant beta of 0.2, so the table mode should
    // act like a constant v/c of 0.2.
    for (int n = 1; n <= 17; ++n) {
        r.st.timeData[n] = n - 1;
        r.st.betaData[n] = 0.2;
    }
    r.host.dialog = [](State& st) {
        acceptDefaults(st);
        st.jmode = 1;
        st.vc = st.betaData[1];
    };
    r.command("MV_start");
    QCOMPARE(r.reports[0].steps, int64_t(12685));
    // gamma = 1/√(1 − 0.2²) = 1/√0.96.
    const double gamma = 1 / std::sqrt(1 - 0.04);
    QVERIFY(near(r.st.gamma, gamma, 1e-12));
    QCOMPARE(r.st.vc, 0.2); // mode 1 leaves the velocity argument alone
    const size_t k = 20000;
    // Point 20000 is step 10000, t = 10, so x is shifted by 20 × 0.2 × 10 = 40 before it is scaled
    // by gamma.
    const double t = double(k / 2) * 0.001;
    Rig rest;
    rest.command("RS_start");
    QVERIFY(near(r.points[k].x, gamma * (double(rest.points[k].x) - 20 * 0.2 * t), 1e-3));
}

void TestEngines::sourceBelowRadiusEndsAfterOneStep() {
    Rig r;
    r.host.dialog = [](State& st) {
        acceptDefaults(st);
        st.knode = 3;
        st.x0 = 12;
        // Plotted y has the opposite sign of y0, so −300 is drawn at y = 300. That is already past
        // rmax 250, so the first step ends the run with one point for each of the 3 nodes.
        st.y0 = -300;
    };
    r.command("RS_start");
    QCOMPARE(r.reports[0].steps, int64_t(1));
    QCOMPARE(r.points.size(), size_t(3));
    for (const PlotPoint& p : r.points) {
        QCOMPARE(p.x, 12.f);
        QCOMPARE(p.y, 300.f);
    }
}

void TestEngines::noNodesDrawNothing_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("knode");
    for (const char* c : {"RS_start", "Gravity"}) {
        // Both zero and negative node counts are covered, for a rest-source and a gravity command.
        QTest::addRow("%s zero", c) << c << 0;
        QTest::addRow("%s negative", c) << c << -3;
    }
}

void TestEngines::noNodesDrawNothing() {
    QFETCH(QString, command);
    QFETCH(int, knode);
    Rig r;
    r.host.dialog = [knode](State& st) {
        acceptDefaults(st);
        // The knode column is an int, but the state field is int16_t, so the value is narrowed
        // here.
        st.knode = int16_t(knode);
    };
    r.command(command);
    QCOMPARE(r.reports.size(), size_t(1)); // every engine run says how it ended
    QCOMPARE(r.reports[0].end, RunEnd::Empty);
    QCOMPARE(r.reports[0].steps, int64_t(0));
    QCOMPARE(r.reports[0].points, uint64_t(0));
    QVERIFY(r.points.empty());
    QVERIFY(r.onTextGrid());
    // Even with no nodes, the source summary is still printed on the text grid.
    QVERIFY(r.printed(QStringLiteral("knode = "), QPointF(5, 2)));
}

void TestEngines::refusesUnusableValues_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("named");
    QTest::newRow("x0") << "RS_start"
                        << "x0"
                        << "x0 = Inf";
    QTest::newRow("y0") << "Gravity"
                        << "y0"
                        << "y0 = Inf";
    QTest::newRow("omega") << "RS_start"
                           << "omega1"
                           << "omega = Inf";
    QTest::newRow("rmax") << "Gravity"
                          << "rmax"
                          << "Plotting Radius = Inf";
    // Non_Rel_Traj is a two-phase command, which the point bound in the test below allows for.
    QTest::newRow("v/c, non-relativistic") << "Non_Rel_Traj"
                                           << "vc"
                                           << "v/c = Inf";
    QTest::newRow("accel") << "Gravity"
                           << "accel"
                           << "Acceleration constant = Inf";
}

void TestEngines::refusesUnusableValues() {
    // A typed "1e400" reads as infinity: refused before the engine, naming
    // the field, instead of a run that ends "at the radius" with no picture.
    QFETCH(QString, command);
    QFETCH(QString, field);
    QFETCH(QString, named);
    Rig r;
    // The lambda captures the field name by value and overwrites only the matching field with
    // +infinity, after the defaults are filled in.
    r.host.dialog = [field](State& st) {
        acceptDefaults(st);
        const double inf = std::numeric_limits<double>::infinity();
        if (field == QLatin1String("x0")) st.x0 = inf;
        if (field == QLatin1String("y0")) st.y0 = inf;
        if (field == QLatin1String("omega1")) st.omega1 = inf;
        if (field == QLatin1String("rmax")) st.rmax = inf;
        if (field == QLatin1String("vc")) st.vc = inf;
    };
    // accel is not among the dialog's fields here, so it is made infinite on the state before the
    // command instead.
    if (field == QLatin1String("accel")) r.st.accel = std::numeric_limits<double>::infinity();
    r.command(command);
    QVERIFY(!r.reports.empty());
    QCOMPARE(r.reports.back().end, RunEnd::Refused);
    QVERIFY(r.points.size() < 30000); // a two-phase command draws its first picture only
    QVERIFY(!r.host.messages.isEmpty());
    // The last message must begin with the field's label and the text "Inf".
    QVERIFY2(r.host.messages.last().startsWith(named), qPrintable(r.host.messages.last()));
    QVERIFY(r.onTextGrid());
}

void TestEngines::refusesTiming_data() {
    // Each engine family refuses a time step or light velocity of its own
    // option that is not positive, before it draws.
    QTest::addColumn<QString>("command");
    // engine is the report name expected from the command's engine family.
    QTest::addColumn<QString>("engine");
    QTest::addColumn<int>("option"); // which of the options' time steps: 1, 2 or 3
    QTest::addColumn<double>("dt");
    QTest::addColumn<double>("clight");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("shown");      // on the text grid all the same
    QTest::addColumn<bool>("firstRowEmpty"); // no location line
    struct Family {
        const char *command, *engine;
        int option;
        double dt, clight;
        const char *dtText, *clightText, *shown;
        bool firstRowEmpty;
    };
    // Four families, each with its own option slot, dt, clight, expected texts and summary layout.
    for (const Family& f : {
             Family{"RS_start", "SPTrj", 1, -0.001, -5, "dt =-.001", "c =-5", "source location",
                    false},
             Family{"Gravity", "GrTrj", 1, -0.001, -5, "dt =-.001", "c =-5", "source location",
                    false},
             Family{"QRs_Start", "CLTrj", 2, -0.0005, -1, "dt =-.0005", "c =-1", "knode= 2 ",
                    false},
             Family{"FPFStat", "FPFrontP", 3, -0.5, -20, "dt =-.5", "c =-20",
                    "rest source location", true},
         }) {
        // Each family adds four rows. The two clight rows use −f.dt, a positive time step, so only
        // the light velocity is at fault.
        const auto row = [&](const char* what, double dt, double clight, const char* names) {
            QTest::addRow("%s %s", f.command, what)
                << f.command << f.engine << f.option << dt << clight << names << f.shown
                << f.firstRowEmpty;
        };
        // dt of zero is paired with a valid c of 20.
        row("dt 0", 0.0, 20.0, "dt = 0");
        row("dt negative", f.dt, 20.0, f.dtText);
        row("clight 0", -f.dt, 0.0, "c = 0");
        row("clight negative", -f.dt, f.clight, f.clightText);
    }
}

void TestEngines::refusesTiming() {
    QFETCH(QString, command);
    QFETCH(QString, engine);
    QFETCH(int, option);
    QFETCH(double, dt);
    QFETCH(double, clight);
    QFETCH(QString, names);
    QFETCH(QString, shown);
    QFETCH(bool, firstRowEmpty);
    // Plain EngineRig, with no Rig dialog override; the bad timing is written to the state before
    // the command runs.
    EngineRig r;
    (option == 1 ? r.st.dtime1 : option == 2 ? r.st.dtime2 : r.st.dtime3) = dt;
    r.st.clight = clight;
    r.command(command);
    QCOMPARE(r.reports.size(), size_t(1));
    QCOMPARE(r.reports[0].engine, engine);
    QCOMPARE(r.reports[0].end, RunEnd::Refused);
    QVERIFY(r.points.empty());
    QCOMPARE(r.host.messages.size(), 1);
    QVERIFY2(r.host.messages[0].contains(names), qPrintable(r.host.messages[0]));
    // The menu path as a user reads it, without the access-key ampersand.
    QVERIFY(r.host.messages[0].contains(QStringLiteral("Tools > Option...,")));
    QVERIFY(!r.host.messages[0].contains(QLatin1Char('&')));
    bool found = false;
    // The summary text is searched over the first 25 grid rows, since each family prints it on a
    // different row.
    for (int row = 0; row < 25 && !found; ++row)
        found = r.row(row).contains(shown);
    QVERIFY2(found, qPrintable(shown));
    // In the FPFStat family, row 1 must stay blank.
    if (firstRowEmpty) QVERIFY(r.row(1).isEmpty());
    QVERIFY(r.onTextGrid());
}

void TestEngines::refusesVelocityWithoutLorentzFactor_data() {
    QTest::addColumn<double>("vc");
    // The three rows are exactly 1, −1 and a value beyond 1, all outside the open range (−1, 1).
    QTest::newRow("1") << 1.0;
    QTest::newRow("-1") << -1.0;
    QTest::newRow("1.5") << 1.5;
}

void TestEngines::refusesVelocityWithoutLorentzFactor() {
    QFETCH(double, vc);
    Rig r;
    r.host.dialog = [vc](State& st) {
        acceptDefaults(st);
        st.vc = vc;
    };
    r.command("MV_start");
    QCOMPARE(r.reports.size(), size_t(1));
    QCOMPARE(r.reports[0].end, RunEnd::Refused);
    QVERIFY(r.points.empty());
    QCOMPARE(r.host.messages,
             QStringList{QStringLiteral("v/c must lie between -1 and 1 for a relativistic run.")});
    // The refused run still prints the velocity summary.
    QVERIFY(r.printed(QStringLiteral("initial v/c = "), QPointF(55, 1)));
    QVERIFY(!r.host.busy);

    // Non-relativistic runs take any v/c.
    Rig nr;
    nr.host.dialog = [vc](State& st) {
        acceptDefaults(st);
        st.vc = vc;
    };
    nr.command("Non_Rel_Traj");
    // Without the relativistic check, both phases run and the second ends at the radius.
    QCOMPARE(nr.reports.size(), size_t(2));
    QCOMPARE(nr.reports[1].end, RunEnd::Radius);
}

void TestEngines::boundedRun() {
    // One node that never turns points along the x axis: Y never grows.
    Rig r;
    // omega1 is zeroed on the state as well as in the dialog, so the value holds however the
    // command reads it.
    r.st.omega1 = 0;
    r.host.dialog = [](State& st) {
        acceptDefaults(st);
        st.knode = 1;
        st.omega1 = 0;
    };
    // With no growth in Y the radius is never reached, so only the step bound of 20000 can end the
    // run.
    r.run.maxSteps = 20000;
    r.command("RS_start");
    QCOMPARE(r.reports.size(), size_t(1));
    QCOMPARE(r.reports[0].end, RunEnd::Limit);
    QCOMPARE(r.reports[0].steps, int64_t(20000));
    QCOMPARE(r.host.messages.size(), 1);
    // The message names the values in play and where the run stopped.
    const QString& m = r.host.messages[0];
    for (const char* part :
         {"time step 20000 (t = 20", "dt = .001", "light velocity c = 20", "angular velocity = 0",
          "node number = 1", "start position (x0, y0) = ( 0, 0)"})
        QVERIFY2(m.contains(QLatin1String(part)), qPrintable(m));
    QVERIFY(r.onTextGrid());
    // The program goes on: the next run is an ordinary one.
    r.reports.clear();
    r.host.dialog = acceptDefaults;
    r.st.omega1 = 12;
    r.command("RS_start");
    QCOMPARE(r.reports[0].steps, int64_t(12685));

    // The point bound, with many nodes.
    Rig p;
    // The default run draws 25370 points, so the 1000-point bound is hit first, and exactly 1000
    // points are reported.
    p.run.maxPoints = 1000;
    p.command("RS_start");
    QCOMPARE(p.reports[0].end, RunEnd::Limit);
    QCOMPARE(p.reports[0].points, uint64_t(1000));
}

void TestEngines::stoppedRun() {
    Rig r;
    int yields = 0;
    r.host.onYield = [&] {
        // A stop is asked for on the third yield, partway through the first phase.
        if (++yields == 3) r.run.requestStop();
    };
    r.command("RM_start");
    QCOMPARE(r.reports.size(), size_t(1));
    QCOMPARE(r.reports[0].end, RunEnd::Stopped);
    QVERIFY(r.reports[0].steps < 12685);
    // Only one dialog opened, so the stopped first phase did not go on to the second phase.
    QCOMPARE(r.host.dialogs, 1); // the command ended with the stopped engine
    QVERIFY(r.onTextGrid());
    // The stop request is cleared after the command, so it cannot cancel the next run.
    QVERIFY(!r.run.stopRequested());
}

void TestEngines::moreNodesThanColours() {
    Rig r;
    r.host.dialog = [](State& st) {
        acceptDefaults(st);
        st.knode = 9;
    };
    r.command("Gravity");
    // Each step plots one point per node, so the total is a multiple of 9.
    QCOMPARE(r.reports[0].points % 9, uint64_t(0));
    for (int i = 0; i < 9; ++i)
        QVERIFY(isPaletteIndex(r.points[size_t(i)].palette));
    QCOMPARE(r.points[5].palette, 9);  // node 6, entry 8 holds 16: entry 1
    QCOMPARE(r.points[6].palette, 10); // node 7, entry 9: entry 2
}

void TestEngines::restSourceAfterMovingSource() {
    Rig fresh, after;
    fresh.command("RS_start");
    after.host.dialog = [](State& st) {
        acceptDefaults(st);
        // A v/c of 0.5 gives gamma ≠ 1. The next rest run must not inherit it.
        st.vc = 0.5;
    };
    after.command("MV_start");
    // Only points are cleared; the surface keeps the moving picture, and the final image must
    // still match a fresh rest run.
    after.points.clear();
    after.host.dialog = acceptDefaults;
    after.command("RS_start");
    QCOMPARE(after.points.size(), fresh.points.size());
    QCOMPARE(after.points.back().x, fresh.points.back().x);
    QCOMPARE(after.surf.image(), fresh.surf.image());
}

void TestEngines::summary_data() {
    QTest::addColumn<int>("IM");
    QTest::addColumn<int>("nonrel");
    QTest::addColumn<double>("vc");
    QTest::addColumn<QString>("gammaText");
    // Gamma = 1/√(1 − v²): 0.1 gives 1.00504, 0.5 gives 1/√0.75 ≈ 1.1547, 0 gives exactly 1,
    // printed as "1.".
    QTest::newRow("v/c 0.1") << 2 << 0 << 0.1 << "1.00504";
    QTest::newRow("v/c 0.5") << 2 << 0 << 0.5 << "1.1547";
    QTest::newRow("v/c 0") << 2 << 0 << 0.0 << "1.";
    // With nonrel set, gamma prints "1." even at v/c 0.9.
    QTest::newRow("non-relativistic 0.9") << 2 << 1 << 0.9 << "1.";
    // Input mode 1 prints no velocity block, so no gamma text is expected.
    QTest::newRow("rest source") << 1 << 0 << 0.5 << "";
}

void TestEngines::summary() {
    QFETCH(int, IM);
    QFETCH(int, nonrel);
    QFETCH(double, vc);
    QFETCH(QString, gammaText);
    Rig r;
    // Seeding gamma with 7 shows whether Input_P recomputed it; it must stay 7 when IM is 1.
    r.st.gamma = 7;
    r.host.dialog = [vc](State& st) {
        acceptDefaults(st);
        st.vc = vc;
    };
    // A caption is printed before the summary is called.
    r.surf.Captions(QStringLiteral("title"), 19, 22);
    Input_P(r.ctx, int16_t(IM), int16_t(nonrel));
    QCOMPARE(r.st.inputMode, int16_t(IM));
    QVERIFY(r.printed(QStringLiteral("source location"), QPointF(5, 0)));
    QVERIFY(r.printed(QStringLiteral("(x0,y0) = ("), QPointF(5, 1)));
    QStringList row1;
    // Row 1 is assembled from every text printed at y 1 with x below 50, so the separate pieces of
    // the coordinate display are checked as one string.
    for (const PrintedText& t : r.texts)
        if (t.at.y() == 1 && t.at.x() < 50) row1 << t.text;
    QCOMPARE(row1.join(QString()), QStringLiteral("(x0,y0) = ( 0 , 0 )"));
    QVERIFY(r.printed(QStringLiteral("knode = "), QPointF(5, 2)));
    // r.after returns the text printed after the label, here the node count with its spaces.
    QCOMPARE(r.after(QStringLiteral("knode = ")), QStringLiteral(" 2 "));
    if (IM == 2) {
        QVERIFY(r.printed(QStringLiteral("relative velocity"), QPointF(55, 0)));
        QVERIFY(r.printed(QStringLiteral("initial v/c = "), QPointF(55, 1)));
        QVERIFY(r.printed(QStringLiteral("Gamma = "), QPointF(55, 2)));
        QCOMPARE(r.after(QStringLiteral("Gamma = ")), gammaText);
    } else {
        QVERIFY(!r.printed(QStringLiteral("relative velocity")));
        QCOMPARE(r.st.gamma, 7.0);
    }
}

void TestEngines::cancelledDialog_data() {
    QTest::addColumn<QString>("command");
    // One row for each picture command whose first dialog is FormIn2.
    for (const Command* c : pictureCommands())
        if (c->dialogs[0] == DialogId::FormIn2) QTest::newRow(c->object) << c->object;
}

void TestEngines::cancelledDialog() {
    // Cancel draws nothing and ends the command, whichever asks FormIn2; the
    // summary still shows the source at (0, 0) and the previous node number.
    QFETCH(QString, command);
    Rig r;
    // Before the run, knode is 5 and x0 is 3. Cancelling resets x0 to 0 but keeps knode for the
    // summary.
    r.st.knode = 5;
    r.st.x0 = 3;
    // This callback sets only the cancel flag, so no other field is touched.
    r.host.dialog = [](State& st) { st.cancelFlag = 1; };
    r.command(command);
    QVERIFY(r.reports.empty());
    QVERIFY(r.points.empty());
    QCOMPARE(r.host.dialogs, 1);
    QCOMPARE(r.st.x0, 0.0);
    QCOMPARE(r.after(QStringLiteral("knode = ")), QStringLiteral(" 5 "));
    QVERIFY(!r.host.busy);
}

void TestEngines::secondPhaseAfterCancel() {
    // A cancelled second dialog still draws the moving picture, from (0, 0).
    Rig r;
    int calls = 0;
    // The first dialog accepts with x0 40; the second clears jmode and cancels.
    r.host.dialog = [&calls](State& st) {
        if (++calls == 1) {
            acceptDefaults(st);
            st.x0 = 40;
        } else {
            st.jmode = 0;
            st.cancelFlag = 1;
        }
    };
    r.command("RM_start");
    QCOMPARE(r.reports.size(), size_t(2));
    QCOMPARE(r.points[0].x, 40.f);
    // The second picture's first point is at x = 0 rather than 40.
    QCOMPARE(r.points[r.reports[0].points].x, 0.f);
    QCOMPARE(int(r.st.simKind), int(12));
}

void TestEngines::nonRelativisticSecondPhaseIsConstantVelocity() {
    Rig r;
    int calls = 0;
    r.host.dialog = [&calls](State& st) {
        acceptDefaults(st);
        // Only the second dialog gets the linear-mode coefficients.
        if (++calls == 2) {
            st.jmode = 2;
            st.betaData[1] = 0.3;
            st.betaData[2] = 0.01;
            st.vc = 0.3;
        }
    };
    r.command("Non_Rel_Traj");
    QCOMPARE(int(r.st.simKind), int(31));
    QCOMPARE(r.st.rmax, 180.0); // rmax3, as the dialog proposed it
    QCOMPARE(r.reports.size(), size_t(2));
    QCOMPARE(r.st.vc, 0.3); // mode 0: left alone
    QCOMPARE(r.st.gamma, 1.0);
    // Point k is step 1000 of the second picture, t = 1.0. It is compared with the same step of
    // the first picture, shifted by 20 × 0.3 × 1.0 = 6.
    const size_t k = r.reports[0].points + 2 * 1000; // step 1000 of the second run
    QVERIFY(near(r.points[k].x, double(r.points[2 * 1000].x) - 20 * 0.3 * 1.0, 1e-3));
}

void TestEngines::finterp_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");
    QTest::addColumn<int>("table");
    // Table 0: time n − 1, beta n/100 for rows 1 to 17. x = 0.5 lies halfway between rows 1 (0.01)
    // and 2 (0.02), so the result is 0.015.
    QTest::newRow("between rows") << 0.5 << 0.015 << 0;
    // x = 3 is row 4's time, so the result is exactly 0.04.
    QTest::newRow("on a row") << 3.0 << 0.04 << 0;
    QTest::newRow("before the table") << -1.0 << 0.01 << 0;
    QTest::newRow("last row") << 16.0 << 0.17 << 0;
    // Rows 18–20 hold beta 9 but lie beyond the count of 17, so a large x stays at row 17's 0.17.
    QTest::newRow("after the table") << 100.0 << 0.17 << 0;
    QTest::newRow("rows 1-5 only, at 0") << 0.0 << 0.01 << 1;
    QTest::newRow("rows 1-5 only, after 0") << 2.5 << 0.0 << 1;
    QTest::newRow("empty table") << 7.0 << 0.0 << 2;
    QTest::newRow("equal times") << 5.0 << 0.02 << 3;
    // Row 1 is (−5e225, −5e225) and row 2 is (5e225, 5e225), so x = 0 is their midpoint with beta
    // 0. Multiplying the differences, 1e226 × 5e225, would exceed the double range.
    QTest::newRow("rows near the double range") << 0.0 << 0.0 << 4;
}

void TestEngines::finterp() {
    QFETCH(double, x);
    QFETCH(double, expected);
    QFETCH(int, table);
    // Table 2 leaves the state's tables as a freshly built State holds them.
    State st;
    if (table == 0) {
        for (int n = 1; n <= 17; ++n) {
            st.timeData[n] = n - 1;
            st.betaData[n] = n / 100.0;
        }
        for (int n = 18; n <= 20; ++n) {
            st.timeData[n] = 1000 * n;
            st.betaData[n] = 9;
        }
    } else if (table == 1) {
        for (int n = 1; n <= 5; ++n) {
            st.timeData[n] = n - 1;
            st.betaData[n] = n / 100.0;
        }
    } else if (table == 3) {
        for (int n = 1; n <= 17; ++n) {
            st.timeData[n] = n;
            st.betaData[n] = n / 100.0;
        }
        // Rows 2 and 3 share time 5, giving a zero-width interval. The expected result at x = 5 is
        // row 2's 0.02.
        st.timeData[2] = 5;
        st.timeData[3] = 5;
        st.timeData[1] = 1;
    } else if (table == 4) {
        for (int n = 1; n <= 17; ++n) {
            st.timeData[n] = 5e225 * (n - 1);
            st.betaData[n] = 5e225;
        }
        st.timeData[1] = st.betaData[1] = -5e225;
    }
    // All tables are read with a count of 17, matching the rows filled in table 0.
    const int16_t count = 17;
    QVERIFY2(near(FinterP(st, x, count), expected, 1e-15),
             qPrintable(QString::number(FinterP(st, x, count), 'g', 17)));
}

void TestEngines::spinChart() {
    Rig r;
    // The default omega2 of 40 is captured before the chart, to confirm the chart leaves it
    // untouched.
    const double coulombOmega = r.st.omega2;
    QCOMPARE(coulombOmega, 40.0);
    r.command("SpinDis");
    QCOMPARE(int(r.st.simKind), int(13));
    QCOMPARE(r.st.x0, -200.0);
    QCOMPARE(r.st.y0, 100.0);
    // The chart computes with its own omega: the Coulomb one stays.
    QCOMPARE(r.st.omega2, coulombOmega);
    QVERIFY(r.onTextGrid());
    // The origin point, then 300 curve points.
    QCOMPARE(r.points.size(), size_t(301));
    QCOMPARE(r.points[0].palette, -1);
    const double lz[][2] = {{1, 9.8757}, {6, 43.393}, {100, 62.7082}, {300, 62.8181}};
    for (const auto& v : lz) {
        const PlotPoint& p = r.points[size_t(v[0])];
        QCOMPARE(p.x, float(-200 + v[0]));
        QVERIFY2(near(100 - p.y, v[1], 5e-4), qPrintable(QString::number(100 - p.y)));
        QCOMPARE(p.palette, 12);
    }
    // The tick at x = -193.716816, five units up from the r axis, in entry 6.
    Surface& s = r.surf;
    // Setting the pixel coordinates of the drawing again lets world positions be turned into
    // pixels for the checks below.
    s.setCoordinates(-319, -199, 319, 199);
    const int tickX = int(std::floor(s.pixelX(-193.716816)));
    const int axisY = int(std::floor(s.pixelY(100)));
    QCOMPARE(s.image().pixel(tickX, int(std::floor(s.pixelY(97)))), paletteColor(14));
    // Three pixels to the right of the tick the image is black, which shows the tick is narrow.
    QCOMPARE(s.image().pixel(tickX + 3, int(std::floor(s.pixelY(97)))), qRgb(0, 0, 0));
    QCOMPARE(s.image().pixel(int(std::floor(s.pixelX(-50))), axisY), paletteColor(15));
    QCOMPARE(s.image().pixel(int(std::floor(s.pixelX(-200))), int(std::floor(s.pixelY(0)))),
             paletteColor(15));
    // Switching back to the text grid before checking the labels.
    s.setTextGrid();
    const QString labels[] = {
        QStringLiteral("0"),
        QStringLiteral("r"),
        QString::fromUtf16(u"c/\u03C9"),
        QString::fromUtf16(u"h/2\u03C0"),
        QStringLiteral("Lz"),
        QStringLiteral("Spin distribution along with distance r from the center.")};
    const QPointF at[] = {{13, 18}, {55, 18}, {15, 19}, {7, 14}, {11, 8}, {7, 21}};
    for (int i = 0; i < 6; ++i)
        QVERIFY2(r.printed(labels[i], at[i]), qPrintable(labels[i]));
}

void TestEngines::spinChartMono() {
    Rig r;
    applyMonoMode(r.surf, r.st.frm);
    r.command("SpinDis");
    const QImage& img = r.surf.image();
    int dark = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            // In mono mode every pixel is pure black or pure white.
            QVERIFY(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255));
            dark += p == qRgb(0, 0, 0);
        }
    // More than 600 dark pixels shows the chart was actually drawn.
    QVERIFY(dark > 600);
    // Points after the origin are all drawn with palette entry 0.
    for (size_t i = 1; i < r.points.size(); ++i)
        QCOMPARE(r.points[i].palette, 0);
}

void TestEngines::displayModeCommands() {
    Rig r;
    applyColorMode(r.surf, r.st.frm);
    r.command("RS_start");
    // Declining the confirmation must leave the image and monoMode unchanged, though the message
    // is still shown.
    r.host.confirmAnswer = false;
    // The snapshot is taken before Mono_Set, so the comparison below sees any repaint.
    const QImage before = r.surf.snapshot();
    r.command("Mono_Set");
    QCOMPARE(r.host.messages.last(), QStringLiteral("Set B-W Mode (monocro colors)."));
    QCOMPARE(r.surf.image(), before);
    QCOMPARE(r.st.frm.monoMode, int16_t(0));
    r.host.confirmAnswer = true;
    r.command("Mono_Set");
    QCOMPARE(r.st.frm.monoMode, int16_t(7));
    // After confirming, pixel (10, 10) is white.
    QCOMPARE(r.surf.image().pixel(10, 10), qRgb(255, 255, 255));
    r.command("Color_Set");
    QCOMPARE(r.host.messages.last(), QStringLiteral("Set Color Mode (RGB 7 colors)."));
    QCOMPARE(r.st.frm.colorTable[8], int16_t(16));
    QCOMPARE(r.surf.image().pixel(312, 196), qRgb(0, 0, 0));
}

void TestEngines::randomSource() {
    RandomSource a(42), b(42), c(43);
    std::vector<double> first;
    for (int i = 0; i < 1000; ++i) {
        const double x = a.uniform();
        QVERIFY(x >= 0 && x < 1);
        QCOMPARE(b.uniform(), x); // the same seed, the same numbers
        first.push_back(x);
    }
    int same = 0;
    for (double x : first)
        same += c.uniform() == x;
    // Seed 43 may still match seed 42 by chance on a few draws; fewer than 5 of 1000 is the bound.
    QVERIFY(same < 5);
    // Reseeding restarts the sequence from its first value.
    a.seed(42);
    QCOMPARE(a.uniform(), first[0]);
}

void TestEngines::paceFollowsEngineTime_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("pace");
    QTest::addColumn<double>("seconds"); // on the fake wall clock
    // Expected wall time is engine time divided by 12.7/3. The rest source's 12685 steps × 0.001 =
    // 12.685 s of engine time gives about 2.996 s.
    QTest::newRow("rest source to watch") << "RS_start" << int(Pace::Watch) << 12.685 / (12.7 / 3);
    // The slow pace uses 12.7/12 instead, about 11.986 s.
    QTest::newRow("rest source slowly") << "RS_start" << int(Pace::Slowly) << 12.685 / (12.7 / 12);
    // Two phases follow each other: twice the time.
    QTest::newRow("rest and moving to watch")
        << "RM_start" << int(Pace::Watch) << 2 * 12.685 / (12.7 / 3);
    // Gravity's 9807 steps give 9.807 s of engine time.
    QTest::newRow("gravity to watch") << "Gravity" << int(Pace::Watch) << 9.807 / (12.7 / 3);
    QTest::newRow("line pulse to watch") << "Drag_start" << int(Pace::Watch) << 9.03 / (12.7 / 3);
}

void TestEngines::paceFollowsEngineTime() {
    // A paced run waits for the wall clock at every step and draws exactly
    // what a run at once draws.
    QFETCH(QString, command);
    QFETCH(int, pace);
    QFETCH(double, seconds);
    // An unpaced run is the baseline; the paced run must match it image for image and report for
    // report.
    Rig once;
    once.command(command);

    Rig r;
    // The run reads time from the host's fake clock, which the host's waits advance, so no real
    // time passes.
    r.run.nowNs = [&r] { return r.host.clockNs; };
    choosePace(r.ctx, int16_t(pace));
    // The chosen pace is stored in settings as well as in the state's frm.
    QCOMPARE(r.host.settings.value(QStringLiteral("pace")), pace);
    QCOMPARE(r.st.frm.pace, int16_t(pace));
    r.command(command);
    // Elapsed fake time must lie within 0.05 s of the expected value.
    QVERIFY2(std::fabs(r.host.clockNs / 1e9 - seconds) < 0.05,
             qPrintable(QString::number(r.host.clockNs / 1e9)));
    QVERIFY(r.host.waits > 100); // it grew step by step, repainting as it went
    QVERIFY(r.host.shown > 100);
    QCOMPARE(r.surf.image(), once.surf.image());
    QCOMPARE(r.reports.size(), once.reports.size());
    for (size_t i = 0; i < r.reports.size(); ++i) {
        QCOMPARE(r.reports[i].steps, once.reports[i].steps);
        QCOMPARE(r.reports[i].points, once.reports[i].points);
    }
}

void TestEngines::pauseAndResume() {
    Rig r;
    r.run.nowNs = [&r] { return r.host.clockNs; };
    choosePace(r.ctx, Pace::Watch);
    size_t pointsAtPause = 0;
    int pausedWaits = 0;
    bool pointsStill = true;
    r.host.onWait = [&] {
        // Pause at the 100th wait and record the point count.
        if (r.host.waits == 100) {
            r.run.paused = true;
            pointsAtPause = r.points.size();
        } else if (r.run.paused) {
            // While paused, every wait checks that no point was added. The 50th paused wait
            // resumes the run.
            pointsStill = pointsStill && r.points.size() == pointsAtPause;
            if (++pausedWaits == 50) r.run.paused = false;
        }
    };
    r.command("RS_start");
    QVERIFY(pointsStill); // nothing is drawn while paused
    QCOMPARE(pausedWaits, 50);
    QCOMPARE(r.reports[0].end, RunEnd::Radius);
    QCOMPARE(r.reports[0].steps, int64_t(12685));
    // The paused second is added to the run's three.
    const double expected = 12.685 / (12.7 / 3) + 50 * 0.02;
    QVERIFY2(std::fabs(r.host.clockNs / 1e9 - expected) < 0.1,
             qPrintable(QString::number(r.host.clockNs / 1e9)));
}

void TestEngines::stopWhilePaused() {
    Rig r;
    r.run.nowNs = [&r] { return r.host.clockNs; };
    choosePace(r.ctx, Pace::Slowly);
    r.host.onWait = [&] {
        // Pause at wait 10, then request a stop at wait 30 while still paused.
        if (r.host.waits == 10) r.run.paused = true;
        if (r.host.waits == 30) r.run.requestStop();
    };
    r.command("RM_start");
    QCOMPARE(r.reports.size(), size_t(1)); // the second phase never started
    QCOMPARE(r.reports[0].end, RunEnd::Stopped);
    // The count is exactly 30, so the stop ended the paused run without one more wait.
    QCOMPARE(r.host.waits, 30);
}

// QTEST_MAIN builds the test runner's main for this class; the moc include supplies its Qt
// meta-object code.
QTEST_MAIN(TestEngines)
#include "tst_engines.moc"

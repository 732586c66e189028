// Propagation fronts: FPFrontP and PropLine, ParaInput's summary and the
// three F.P.Front commands, run through the command table.
#include "EngineRig.h"
#include "core/ColorModes.h"
#include "dialogs/FormIn1Model.h"
#include "engines/PropagationFront.h"
#include "engines/commands/PropagationFrontCommands.h"
#include "surface/Palette.h"

#include <QtTest>

#include <cmath>

using namespace tolvane;
using namespace tolvane::test;

namespace {

constexpr int kRing = 629;
constexpr double kSin225 = 0.7071062, kCos225 = 0.7071074; // magnitudes at 5*3.141592/4

// The front times t = dt, 2dt, ... up to 9, accumulated by addition.
std::vector<double> frontTimes(double dt) {
    std::vector<double> ts;
    double t = dt;
    do {
        ts.push_back(t);
        t += dt;
    } while (t <= 9);
    return ts;
}

// Answers FormIn1 with typed fields.
std::function<void(DialogModel&, int)>
typed(std::initializer_list<std::pair<const char*, const char*>> fields) {
    std::vector<std::pair<const char*, const char*>> copy(fields);
    return [copy](DialogModel& m, int) {
        for (const auto& [name, text] : copy)
            QVERIFY2(m.fill(QLatin1String(name), QLatin1String(text)), name);
        QVERIFY(m.accept(nullptr));
    };
}

} // namespace

class TestFronts : public QObject {
    Q_OBJECT
  private slots:
    void frontCount_data();
    void frontCount();
    void staticCase();
    void relativisticCase();
    void nonRelativisticCase();
    void sourceOffCentre();
    void locationLine_data();
    void locationLine();
    void propLineKeepsWithinTheArrays();
    void colours();
    void monoFronts();
    void cancelled_data();
    void cancelled();
    void refusesVelocityWithoutLorentzFactor();
    void everyRunEnds();
    void stoppedRun();
};

void TestFronts::frontCount_data() {
    QTest::addColumn<double>("dt");
    QTest::addColumn<int>("fronts");
    QTest::newRow("0.5") << 0.5 << 18;
    QTest::newRow("0.18") << 0.18 << 50;
    QTest::newRow("0.9 (tenth t is 9.000000000000002)") << 0.9 << 9;
    QTest::newRow("0.36") << 0.36 << 24;
    QTest::newRow("0.17, more than 50") << 0.17 << 52;
    QTest::newRow("0.05") << 0.05 << 180;
    QTest::newRow("9") << 9.0 << 1;
    QTest::newRow("25") << 25.0 << 1;
}

void TestFronts::frontCount() {
    QFETCH(double, dt);
    QFETCH(int, fronts);
    EngineRig r;
    r.st.dtime3 = dt;
    r.command("FPFStat");
    QCOMPARE(r.st.frm.dt, dt);
    QCOMPARE(r.reports.size(), size_t(1));
    const EngineReport& rep = r.reports[0];
    QCOMPARE(rep.engine, QStringLiteral("FPFrontP"));
    QCOMPARE(rep.end, RunEnd::Radius);
    QCOMPARE(rep.steps, int64_t(fronts));
    // The source point, then every front whole.
    QCOMPARE(rep.points, uint64_t(1 + fronts * kRing));
    QCOMPARE(r.points.size(), size_t(1 + fronts * kRing));
    const std::vector<double> ts = frontTimes(dt);
    QCOMPARE(int(ts.size()), fronts);
    // Each ring is a circle of radius 20 t around the source at (-90, 0),
    // starting at angle 0.
    for (int k : {0, fronts / 2, fronts - 1}) {
        const double R = 20 * ts[size_t(k)];
        const PlotPoint& first = r.points[1 + size_t(k) * kRing];
        QVERIFY(near(first.x, -90 + R, 1e-4));
        QVERIFY(near(first.y, 0, 1e-4));
        for (int j = 0; j < kRing; j += 37) {
            const PlotPoint& p = r.points[1 + size_t(k) * kRing + size_t(j)];
            QVERIFY(near(std::hypot(p.x + 90, p.y), R, 1e-3 * (1 + R / 100)));
        }
    }
    // The last point of a ring is at about 6.28.
    const PlotPoint& last = r.points[kRing];
    const double R1 = 20 * ts[0];
    QVERIFY(near(last.x, -90 + R1 * std::cos(6.28), 1e-3));
    QVERIFY(near(last.y, -R1 * std::sin(6.28), 1e-3));
    // Only the first 50 fronts are kept; the cross lines go through the last
    // kept one.
    const int kept = std::min(fronts, 50);
    const double tk = ts[size_t(kept - 1)];
    QVERIFY(near(r.st.frm.propPtY[size_t(kept)], 20 * tk * kSin225, 1e-5 * 20 * tk));
    QVERIFY(near(r.st.frm.propPtX[size_t(kept)], -90 - 20 * tk * kCos225, 1e-5 * 20 * tk));
    if (kept < 50) QCOMPARE(r.st.frm.propPtY[size_t(kept + 1)], 0.0);
    const double crossY = r.st.frm.propPtY[size_t(kept)];
    if (crossY < 190) QVERIFY(r.colourNear(310, crossY, paletteColor(11)));
}

void TestFronts::staticCase() {
    EngineRig r;
    r.st.gamma = 7;
    r.st.rmax = 123;
    r.command("FPFStat");
    QCOMPARE(r.host.dialogNames, QStringList{QStringLiteral("FormIn1")});
    QCOMPARE(int(r.st.simKind), int(SimKind::FrontStatic));
    QCOMPARE(r.st.inputMode, int16_t(InputMode::Static));
    QCOMPARE(r.st.commentText, QStringLiteral("Calculation for static particle."));
    QCOMPARE(r.st.rmax, 123.0); // the fronts use no plotting radius
    QCOMPARE(r.st.gamma, 1.0);
    QCOMPARE(r.st.x0, -90.0);
    QCOMPARE(r.st.vc, 0.0);
    QVERIFY(r.printed(QStringLiteral("Field Propagation Front by rest source"), QPointF(19, 21)));
    QVERIFY(r.printed(QStringLiteral("rest source location"), QPointF(4, 0)));
    QVERIFY(r.printed(QStringLiteral("relative velocity"), QPointF(60, 3)));
    QVERIFY(r.printed(QStringLiteral("v/c = "), QPointF(60, 4)));
    QCOMPARE(r.after(QStringLiteral("v/c = ")), QStringLiteral(" 0 "));
    QVERIFY(r.printed(QStringLiteral("Gamma = "), QPointF(60, 2)));
    QCOMPARE(r.after(QStringLiteral("Gamma = ")), QStringLiteral("1."));
    QCOMPARE(r.row(1, 4, 40), QStringLiteral("(x0 y0)=(-90.0, 00.0)"));
    QVERIFY(r.onTextGrid());

    // Concentric circles around (-90, 0); every marker of the source at -90.
    QCOMPARE(r.points[0].x, -90.f);
    QCOMPARE(r.points[0].y, 0.f);
    for (int i = 1; i <= 18; ++i)
        QCOMPARE(r.st.frm.propSrcX[size_t(i)], -90.0);
    // The points at 225 degrees run down and to the left; the cross lines
    // pass through the outermost one.
    const double px = r.st.frm.propPtX[18], py = r.st.frm.propPtY[18];
    QVERIFY(near(px, -90 - kCos225 * 180, 1e-4));
    QVERIFY(near(py, kSin225 * 180, 1e-4));
    QVERIFY(r.st.frm.propPtX[1] < -90 && r.st.frm.propPtY[1] > 0);
    QVERIFY(r.colourNear(px, -190, paletteColor(11))); // vertical cross line
    QVERIFY(r.colourNear(300, py, paletteColor(11)));  // horizontal cross line
    QVERIFY(!r.colourNear(300, py + 10, paletteColor(11)));
    // A propagation line halfway between the source and the ninth front's point.
    const double mx = (-90 + r.st.frm.propPtX[9]) / 2, my = r.st.frm.propPtY[9] / 2;
    QVERIFY(r.colourNear(mx, my, paletteColor(15)));
}

void TestFronts::relativisticCase() {
    EngineRig r;
    r.command("FPFRel");
    QCOMPARE(int(r.st.simKind), int(SimKind::FrontRelativistic));
    QCOMPARE(r.st.inputMode, int16_t(InputMode::Moving));
    QCOMPARE(r.st.commentText, QStringLiteral("Relativitistic calculation for moving particle."));
    QCOMPARE(r.st.vc, 0.4);
    const double gamma = 1 / std::sqrt(1 - 0.4 * 0.4);
    QVERIFY(near(r.st.gamma, 1.0910895, 1e-7));
    QCOMPARE(r.st.gamma, gamma);
    QCOMPARE(r.after(QStringLiteral("Gamma = ")), QStringLiteral("1.09109"));
    QCOMPARE(r.after(QStringLiteral("v/c = ")), QStringLiteral(" 0.4 "));
    QVERIFY(r.printed(QStringLiteral("Field Propagation Front by moving source"), QPointF(17, 21)));
    QVERIFY(r.printed(QStringLiteral("moving source location"), QPointF(56, 0)));
    QCOMPARE(r.row(1, 56), QStringLiteral("(x0 y0)=(00.0, 00.0)"));

    // Front i: an ellipse with half-axes gamma R in x and R in y, centred on
    // (-gamma v t, 0); propSrcX(i) is that centre's x.
    const std::vector<double> ts = frontTimes(0.5);
    const double v = 0.4 * 20;
    for (size_t k = 0; k < ts.size(); k += 4) {
        const double t = ts[k], R = 20 * t, cx = -gamma * v * t;
        QVERIFY(near(r.st.frm.propSrcX[k + 1], cx, 1e-12));
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (int j = 0; j < kRing; ++j) {
            const PlotPoint& p = r.points[1 + k * kRing + size_t(j)];
            const double ex = (p.x - cx) / (gamma * R), ey = p.y / R;
            QVERIFY(near(ex * ex + ey * ey, 1, 1e-4));
            minX = std::min(minX, double(p.x));
            maxX = std::max(maxX, double(p.x));
            minY = std::min(minY, double(p.y));
            maxY = std::max(maxY, double(p.y));
        }
        QVERIFY(near((maxX - minX) / 2, gamma * R, 1e-3 * R));
        QVERIFY(near((maxY - minY) / 2, R, 1e-3 * R));
    }
}

void TestFronts::nonRelativisticCase() {
    EngineRig r;
    r.st.gamma = 3;
    r.command("FPFNonRel");
    QCOMPARE(int(r.st.simKind), int(SimKind::FrontNonRelativistic));
    QCOMPARE(r.st.commentText,
             QStringLiteral("Non-relativitistic calculation for moving particle."));
    QCOMPARE(r.st.gamma, 1.0);
    QCOMPARE(r.after(QStringLiteral("Gamma = ")), QStringLiteral("1."));
    // Circles of radius c t whose centres move left by 0.4 c t.
    const std::vector<double> ts = frontTimes(0.5);
    for (size_t k : {size_t(0), size_t(9), size_t(17)}) {
        const double t = ts[k], R = 20 * t, cx = -8 * t;
        QCOMPARE(r.st.frm.propSrcX[k + 1], cx);
        for (int j = 0; j < kRing; j += 50) {
            const PlotPoint& p = r.points[1 + k * kRing + size_t(j)];
            QVERIFY(near(std::hypot(p.x - cx, p.y), R, 1e-3 * (1 + R / 100)));
        }
    }
}

void TestFronts::sourceOffCentre() {
    // With x0 != 0 and gamma != 1 the markers follow gamma (x0 - v t), not
    // the front's centre x0 - gamma v t; a source at y0 = 30 is drawn 30
    // units above the centre line.
    EngineRig r;
    r.host.answer = typed({{"x0", "50"}, {"y0", "30"}});
    r.command("FPFRel");
    const double gamma = 1 / std::sqrt(1 - 0.4 * 0.4);
    QCOMPARE(r.st.y0, 30.0);
    QCOMPARE(r.points[0].y, -30.f);
    const double t = 3.0, R = 60; // the sixth front
    const PlotPoint& zero = r.points[1 + 5 * kRing];
    QVERIFY(near(zero.x, 50 + gamma * (R - 8 * t), 1e-4));
    QVERIFY(near(zero.y, -30, 1e-4));
    QVERIFY(near(r.st.frm.propSrcX[6], gamma * (50 - 8 * t), 1e-12));
    QVERIFY(near(r.st.frm.propPtY[6], -30 + R * kSin225, 1e-4));
    QCOMPARE(r.row(1, 56), QStringLiteral("(x0 y0)=(50.0, 30.0)"));
}

void TestFronts::locationLine_data() {
    QTest::addColumn<QString>("x0");
    QTest::addColumn<QString>("y0");
    QTest::addColumn<QString>("line");
    QTest::newRow("defaults") << "-90.0"
                              << "0.0"
                              << "(x0 y0)=(-90.0, 00.0)";
    QTest::newRow("one digit") << "5"
                               << "-5"
                               << "(x0 y0)=(05.0, -05.0)";
    QTest::newRow("rounded") << "-0.04"
                             << "12.36"
                             << "(x0 y0)=(00.0, 12.4)";
    QTest::newRow("three digits") << "-123.45"
                                  << "250"
                                  << "(x0 y0)=(-123.5, 250.0)";
}

void TestFronts::locationLine() {
    QFETCH(QString, x0);
    QFETCH(QString, y0);
    QFETCH(QString, line);
    EngineRig r;
    r.host.answer = [&](DialogModel& m, int) {
        m.fill(QStringLiteral("x0"), x0);
        m.fill(QStringLiteral("y0"), y0);
        m.accept(nullptr);
    };
    r.command("FPFStat");
    QCOMPARE(r.row(1, 4, 40), line);
}

void TestFronts::propLineKeepsWithinTheArrays() {
    EngineRig r;
    for (int i = 1; i <= 50; ++i) {
        r.st.frm.propSrcX[size_t(i)] = 0;
        r.st.frm.propPtX[size_t(i)] = -5.0 * i;
        r.st.frm.propPtY[size_t(i)] = 3.0 * i;
    }
    r.surf.setCoordinates(-319, -199, 319, 199);
    int16_t imax = 70;
    PropLine(frontTrace(r.st.frm), r.st.frm.colorTable, r.surf, 0, imax);
    QCOMPARE(imax, int16_t(50));
    r.surf.setTextGrid();
    // The cross lines go through slot 50's point (-250, 150), not slot 49's.
    QVERIFY(r.colourNear(300, 150, paletteColor(11)));
    QVERIFY(r.colourNear(-250, -150, paletteColor(11)));
    QVERIFY(!r.colourNear(-245, -150, paletteColor(11)));
    QVERIFY(r.colourNear(-100, 60, paletteColor(15))); // a propagation line

    int16_t none = 0;
    const QImage before = r.surf.snapshot();
    r.surf.setCoordinates(-319, -199, 319, 199);
    PropLine(frontTrace(r.st.frm), r.st.frm.colorTable, r.surf, 0, none);
    QCOMPARE(r.surf.image(), before);
}

void TestFronts::colours() {
    EngineRig r;
    r.command("FPFStat");
    // Source point and rings in entry 2, propagation lines in entry 7.
    for (size_t k : {size_t(0), size_t(1), size_t(5000), r.points.size() - 1})
        QCOMPARE(r.points[k].palette, 10);
    // Markers: the source's in entry 3, the front points' in entry 5.
    QVERIFY(r.colourNear(r.st.frm.propPtX[10], r.st.frm.propPtY[10], paletteColor(13), 2));
    QVERIFY(r.colourNear(-90, 0, paletteColor(11), 2));
    QVERIFY(!r.colourNear(-90, -40, paletteColor(11), 2));
}

void TestFronts::monoFronts() {
    EngineRig r;
    applyMonoMode(r.surf, r.st.frm);
    r.command("FPFRel");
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

void TestFronts::cancelled_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("closeControl");
    for (const char* c : {"FPFStat", "FPFRel", "FPFNonRel"}) {
        QTest::addRow("%s Cancel", c) << c << false;
        QTest::addRow("%s close control", c) << c << true;
    }
}

void TestFronts::cancelled() {
    // Cancel, or the close control, runs no engine; the summary still shows
    // the v/c of the previous dialog, and the source is at (0, 0).
    QFETCH(QString, command);
    QFETCH(bool, closeControl);
    EngineRig r;
    r.st.vc = 0.3;
    r.st.x0 = 8;
    r.st.cancelFlag = 0;
    QStringList textsAfter;
    r.host.answer = [&](DialogModel& m, int) {
        m.fill(QStringLiteral("x0"), QStringLiteral("44"));
        if (closeControl)
            m.close();
        else
            QCOMPARE(m.press(QStringLiteral("Command2"), nullptr), DialogModel::Outcome::Close);
        for (const char* t : {"Text1", "Text2", "Text3"})
            textsAfter << m.text(QLatin1String(t));
    };
    r.command(command);
    QCOMPARE(textsAfter, (QStringList{QString(), QString(), QString()}));
    QCOMPARE(r.st.cancelFlag, int16_t(1));
    QVERIFY(r.reports.empty());
    QVERIFY(r.points.empty());
    QCOMPARE(r.st.x0, 0.0);
    QCOMPARE(r.st.vc, 0.3);
    QCOMPARE(r.after(QStringLiteral("v/c = ")), QStringLiteral(" 0.3 "));
    QVERIFY(r.host.messages.isEmpty());
}

void TestFronts::refusesVelocityWithoutLorentzFactor() {
    EngineRig r;
    r.host.answer = typed({{"vc", "1"}});
    r.command("FPFRel");
    QCOMPARE(r.reports.size(), size_t(1));
    QCOMPARE(r.reports[0].end, RunEnd::Refused);
    QVERIFY(r.points.empty());
    QCOMPARE(r.host.messages,
             QStringList{QStringLiteral("v/c must lie between -1 and 1 for a relativistic run.")});
    QCOMPARE(r.after(QStringLiteral("Gamma = ")), QString());

    // The non-relativistic case takes any v/c.
    EngineRig nr;
    nr.host.answer = typed({{"vc", "1.5"}});
    nr.command("FPFNonRel");
    QCOMPARE(nr.reports.size(), size_t(1));
    QCOMPARE(nr.reports[0].end, RunEnd::Radius);
    QCOMPARE(nr.reports[0].steps, int64_t(18));
}

void TestFronts::everyRunEnds() {
    // A tiny time step draws fronts until the point bound.
    EngineRig r;
    r.st.dtime3 = 1e-9;
    r.run.maxPoints = 100000;
    r.command("FPFStat");
    QCOMPARE(r.reports.size(), size_t(1));
    QCOMPARE(r.reports[0].end, RunEnd::Limit);
    QVERIFY(r.reports[0].points >= 100000 && r.reports[0].points < 100000 + kRing);
    QCOMPARE(r.host.messages.size(), 1);
    // The message names what a front run has: no angular velocity, no nodes.
    const QString& m = r.host.messages[0];
    QVERIFY2(m.contains(QStringLiteral(
                 "In this run: time step dt = 1E-09, light velocity c = 20, start position "
                 "(x0, y0) = (-90, 0).")),
             qPrintable(m));
    QVERIFY(r.onTextGrid());
    // The fronts drawn are still marked and crossed.
    QCOMPARE(r.st.frm.propSrcX[50], -90.0);
}

void TestFronts::stoppedRun() {
    EngineRig r;
    int yields = 0;
    r.host.onYield = [&] {
        if (++yields == 4) r.run.requestStop();
    };
    r.command("FPFRel");
    QCOMPARE(r.reports.size(), size_t(1));
    QCOMPARE(r.reports[0].end, RunEnd::Stopped);
    QCOMPARE(r.reports[0].steps, int64_t(3));
    QVERIFY(r.onTextGrid());
}

QTEST_MAIN(TestFronts)
#include "tst_fronts.moc"

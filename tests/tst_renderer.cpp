#include "Fixtures.h"
#include "app/CommandTable.h"
#include "render/Renderer.h"

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace tolvane;

namespace {

struct Result {
    int status;
    QString out, err;
    QStringList lines() const { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

} // namespace

class TestRenderer : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void usageErrors_data();
    void usageErrors();
    void restSourcePoints();
    void secondDialog();
    void cancel_data();
    void cancel();
    void refusedRun();
    void limitEnding();
    void missingOptionsFile();
    void monoAndSize();
    void velocityFile();
    void unwritableOutput();
    void refusesToReplaceDevices_data();
    void refusesToReplaceDevices();
    void noNodeStillReports();
    void runsWithoutDisplay();
    void helpListsTheCommandTable();
    void listNamesEveryPictureAndItsMenuItem();
    void helpAndUsageNeedNoApplication_data();
    void helpAndUsageNeedNoApplication();

  private:
    Result render(QStringList args, bool withOptions = true) {
        if (withOptions) args << QStringLiteral("--options") << options_;
        QString out, err;
        QTextStream o(&out), e(&err);
        const int status = runRenderer(args, o, e);
        o.flush();
        e.flush();
        return {status, out, err};
    }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
    QString options_;
};

void TestRenderer::initTestCase() {
    QVERIFY(dir_.isValid());
    options_ = test::writeOptionsFile(dir_.path());
}

void TestRenderer::usageErrors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no command") << QStringList{} << "no COMMAND";
    QTest::newRow("unknown command") << QStringList{"warp-drive"} << "unknown command";
    QTest::newRow("two commands") << QStringList{"rest-source", "gravity"} << "only one";
    QTest::newRow("unknown option")
        << QStringList{"rest-source", "--fast"} << "Unknown option 'fast'";
    QTest::newRow("unknown field")
        << QStringList{"rest-source", "--set", "speed=3"} << "unknown field";
    QTest::newRow("field without dialog")
        << QStringList{"spin-distribution", "--set", "x0=1"} << "unknown field";
    QTest::newRow("not NAME=TEXT") << QStringList{"rest-source", "--set", "x0"} << "NAME=TEXT";
    QTest::newRow("no second dialog")
        << QStringList{"rest-source", "--second", "x0=1"} << "no second dialog";
    QTest::newRow("cancel second of one")
        << QStringList{"gravity", "--cancel-second"} << "no second dialog";
    QTest::newRow("bad mode") << QStringList{"moving-source", "--set", "mode=fast"}
                              << "mode must be";
    QTest::newRow("bad size") << QStringList{"rest-source", "--size", "0x10"} << "--size";
    QTest::newRow("bad axis") << QStringList{"rest-source", "--axis", "y"} << "--axis";
    QTest::newRow("bad seed") << QStringList{"rest-source", "--seed", "abc"} << "--seed";
    // (--options follows it here, so that is taken for the missing value.)
    QTest::newRow("missing value") << QStringList{"rest-source", "--out"} << "--out needs a value";
    QTest::newRow("option as value")
        << QStringList{"rest-source", "--out", "--mono"} << "--out needs a value";
    QTest::newRow("empty out") << QStringList{"rest-source", "--out", ""}
                               << "--out needs a file name";
    QTest::newRow("empty points") << QStringList{"rest-source", "--points", ""}
                                  << "--points needs a file name";
    QTest::newRow("zero max steps")
        << QStringList{"rest-source", "--max-steps", "0"} << "--max-steps";
    QTest::newRow("knode out of range")
        << QStringList{"rest-source", "--set", "knode=99999"} << "node number";
}

void TestRenderer::usageErrors() {
    QFETCH(QStringList, args);
    QFETCH(QString, reason);
    const Result r = render(args);
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.contains(reason), qPrintable(r.err));
    QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
    QVERIFY(r.out.isEmpty());
}

void TestRenderer::restSourcePoints() {
    const QString points = path(QStringLiteral("rest.txt"));
    const QString bmp = path(QStringLiteral("rest.bmp"));
    const Result r = render({"rest-source", "--points", points, "--out", bmp});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.lines().size(), 1);
    const QString line = r.lines().first();
    QVERIFY2(line.startsWith(
                 QStringLiteral("engine=SPTrj steps=12685 points=25370 t=12.685 last_y=250.470")),
             qPrintable(line));
    QVERIFY(line.endsWith(QStringLiteral(" end=radius")));
    QFile f(points);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> rows = f.readAll().split('\n');
    QCOMPARE(rows.size(), 25371); // and a final newline
    QVERIFY(rows.last().isEmpty());
    QCOMPARE(rows[0], QByteArray("0,0,11"));
    const QList<QByteArray> last = rows[25369].split(',');
    QCOMPARE(last.size(), 3);
    QCOMPARE(last[1], QByteArray("250.470291"));
    QCOMPARE(last[2], QByteArray("12"));
    const QImage img(bmp, "BMP");
    QCOMPARE(img.width(), 624);
    QVERIFY(img.height() > 350);
}

void TestRenderer::secondDialog() {
    const QString points = path(QStringLiteral("rm.txt"));
    const Result r = render({"rest-and-moving", "--set", "x0=40", "--set", "vc=0.9", "--second",
                             "vc=0.5", "--points", points});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.lines().size(), 2);
    QVERIFY(r.lines()[0].startsWith(QStringLiteral("engine=SPTrj steps=12685")));
    QVERIFY(r.lines()[1].startsWith(QStringLiteral("engine=SPTrj steps=12685")));
    QFile f(points);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> rows = f.readAll().split('\n');
    QCOMPARE(rows[0], QByteArray("40,0,11"));
    QCOMPARE(rows[25370], QByteArray("0,0,11")); // second phase: x0 preset, 0
    // At step 1000 (t = 1) the second source has moved by gamma*c*0.5*t.
    const double gamma = 1 / std::sqrt(1 - 0.25);
    const double restX = rows[2000].split(',')[0].toDouble() - 40;
    QVERIFY(std::fabs(rows[25370 + 2000].split(',')[0].toDouble() - gamma * (restX - 10)) < 1e-3);

    // Without --second the second dialog gets the --set values.
    const Result same = render({"rest-and-moving", "--set", "vc=1.5"});
    QCOMPARE(same.lines().size(), 2);
    QVERIFY(same.lines()[1].endsWith(QStringLiteral("end=refused")));
}

void TestRenderer::cancel_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("expected"); // line prefixes
    QTest::newRow("first") << QStringList{"rest-source", "--cancel"} << QStringList{"cancelled"};
    QTest::newRow("two-phase first")
        << QStringList{"rest-and-moving", "--cancel"} << QStringList{"cancelled"};
    QTest::newRow("second still draws") << QStringList{"non-rel-trajectory", "--cancel-second"}
                                        << QStringList{"engine=SPTrj", "cancelled", "engine=SPTrj"};
}

void TestRenderer::cancel() {
    QFETCH(QStringList, args);
    QFETCH(QStringList, expected);
    const Result r = render(args);
    QCOMPARE(r.status, 0);
    const QStringList lines = r.lines();
    QCOMPARE(lines.size(), expected.size());
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(lines[i].startsWith(expected[i]), qPrintable(lines[i]));
}

void TestRenderer::refusedRun() {
    const Result r = render({"moving-source", "--set", "vc=1"});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.lines(),
             QStringList{QStringLiteral("engine=SPTrj steps=0 points=0 t=0 end=refused")});
    QVERIFY(
        r.err.contains(QStringLiteral("v/c must lie between -1 and 1 for a relativistic run.")));
}

void TestRenderer::limitEnding() {
    const Result r =
        render({"rest-source", "--set", "knode=1", "--set", "omega=0", "--max-steps", "30000"});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.lines().size(), 1);
    QVERIFY2(r.lines()[0].startsWith(QStringLiteral("engine=SPTrj steps=30000 points=30000 ")),
             qPrintable(r.out));
    QVERIFY(r.lines()[0].endsWith(QStringLiteral("end=limit")));
    QVERIFY(r.err.contains(QStringLiteral("angular velocity")));
}

void TestRenderer::missingOptionsFile() {
    const Result r = render({"rest-source", "--options", path(QStringLiteral("none.dat"))}, false);
    QCOMPARE(r.status, 0);
    QVERIFY(r.err.startsWith(QStringLiteral("Option Data file not find.")));
    // Without options the time step is 0: the run is refused, not hung.
    QCOMPARE(r.lines(),
             QStringList{QStringLiteral("engine=SPTrj steps=0 points=0 t=0 end=refused")});
    // The spin chart needs no options.
    const Result spin =
        render({"spin-distribution", "--options", path(QStringLiteral("none.dat"))}, false);
    QCOMPARE(spin.status, 0);
    QVERIFY(spin.out.isEmpty());
}

void TestRenderer::monoAndSize() {
    const QString png = path(QStringLiteral("mono.png"));
    const Result r = render({"spin-distribution", "--mono", "--size", "400x300", "--out", png});
    QCOMPARE(r.status, 0);
    const QImage img(png);
    QCOMPARE(img.size(), QSize(400, 300));
    QCOMPARE(img.pixel(2, 2), qRgb(255, 255, 255));
    int black = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            black += img.pixel(x, y) == qRgb(0, 0, 0);
    QVERIFY(black > 500);
}

void TestRenderer::velocityFile() {
    const QString data = path(QStringLiteral("test01.dat"));
    QFile f(data);
    QVERIFY(f.open(QIODevice::WriteOnly));
    for (int n = 1; n <= 20; ++n)
        f.write(QByteArray::number(n - 1) + "\r\n0.3\r\n");
    f.close();
    const QString points = path(QStringLiteral("v.txt"));
    const Result r =
        render({"moving-source", "--set", "mode=file", "--velocity", data, "--points", points});
    QCOMPARE(r.status, 0);
    QVERIFY(r.lines()[0].startsWith(QStringLiteral("engine=SPTrj steps=12685")));
    QFile p(points);
    QVERIFY(p.open(QIODevice::ReadOnly));
    const QList<QByteArray> rows = p.readAll().split('\n');
    // Step 1000, node 1: gamma (R cos W - c 0.3 t) with gamma from v/c 0.3.
    const double t = 1.0, gamma = 1 / std::sqrt(1 - 0.09);
    const double x = gamma * (20 * t * std::cos(12 * t) - 20 * 0.3 * t);
    QVERIFY(std::fabs(rows[2000].split(',')[0].toDouble() - x) < 1e-3);

    const Result missing =
        render({"moving-source", "--velocity", path(QStringLiteral("none.dat"))});
    QCOMPARE(missing.status, 1);
}

void TestRenderer::unwritableOutput() {
    const QString target = path(QStringLiteral("no-such-dir/x.bmp"));
    const Result r = render({"spin-distribution", "--out", target});
    QCOMPARE(r.status, 1);
    QVERIFY(r.err.contains(QStringLiteral("cannot write")));
    QVERIFY(!QFile::exists(target));
}

void TestRenderer::refusesToReplaceDevices_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("target");
    QTest::newRow("picture on /dev/full") << "--out"
                                          << "/dev/full";
    QTest::newRow("points on /dev/full") << "--points"
                                         << "/dev/full";
    QTest::newRow("points into a pipe") << "--points"
                                        << "fifo";
}

void TestRenderer::refusesToReplaceDevices() {
    QFETCH(QString, option);
    QFETCH(QString, target);
    if (target == QLatin1String("fifo")) {
        target = path(QStringLiteral("fifo"));
        QFile::remove(target);
        QCOMPARE(mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    }
    const Result r = render({"spin-distribution", option, target});
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains(target) && r.err.contains(QStringLiteral("not a regular file")),
             qPrintable(r.err));
    QVERIFY(!QFileInfo(target).isFile());
}

void TestRenderer::noNodeStillReports() {
    const Result r = render({"gravity", "--set", "knode=0"});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.lines(), QStringList{QStringLiteral("engine=GrTrj steps=0 points=0 t=0 end=empty")});
}

void TestRenderer::runsWithoutDisplay() {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir_.path());
    p.start(QStringLiteral(TOLVANE_RENDER_EXE),
            {QStringLiteral("gravity"), QStringLiteral("--out"), path(QStringLiteral("g.bmp"))});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(p.readAllStandardOutput().startsWith("engine=GrTrj steps=9807 "));
    QVERIFY(QFile::exists(path(QStringLiteral("g.bmp"))));

    p.start(QStringLiteral(TOLVANE_RENDER_EXE), {QStringLiteral("nothing")});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 2);
}

void TestRenderer::helpListsTheCommandTable() {
    const Result r = render({"--help"}, false);
    QCOMPARE(r.status, 0);
    QVERIFY(r.out.startsWith(QStringLiteral("Usage: tolvane-render COMMAND [options]\n")));
    for (const Command* c : pictureCommands())
        QVERIFY2(r.out.contains(QLatin1String(c->render)), c->render);
    for (const char* o : {"--set", "--second", "--seed", "--max-steps", "--points", "--version"})
        QVERIFY2(r.out.contains(QLatin1String(o)), o);
    const Result v = render({"--version"}, false);
    QCOMPARE(v.status, 0);
    QVERIFY(v.out.startsWith(QStringLiteral("tolvane-render ")));
}

void TestRenderer::listNamesEveryPictureAndItsMenuItem() {
    const Result r = render({"--list"}, false);
    QCOMPARE(r.status, 0);
    QCOMPARE(r.err, QString());
    QStringList expected;
    for (const Command* c : pictureCommands())
        expected << QStringLiteral("%1 %2").arg(QLatin1String(c->render), QLatin1String(c->object));
    QCOMPARE(r.lines(), expected);
    QVERIFY(r.out.startsWith(QStringLiteral("rest-source RS_start\n")));
    // Listing is no run: a command beside it is not drawn.
    const Result withCommand = render({"gravity", "--list"}, false);
    QCOMPARE(withCommand.status, 0);
    QCOMPARE(withCommand.out, r.out);
}

void TestRenderer::helpAndUsageNeedNoApplication_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::newRow("help") << QStringList{"--help"} << 0;
    QTest::newRow("list") << QStringList{"--list"} << 0;
    QTest::newRow("usage error") << QStringList{"rest-source", "--bogus"} << 2;
    QTest::newRow("bad field") << QStringList{"gravity", "--set", "warp=9"} << 2;
    QTest::newRow("missing value") << QStringList{"gravity", "--out"} << 2;
}

void TestRenderer::helpAndUsageNeedNoApplication() {
    // Making the application object warns without a runtime folder, and fatal
    // warnings turn that into an abort; these answers must come before one is
    // made.
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.insert(QStringLiteral("QT_FATAL_WARNINGS"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TOLVANE_RENDER_EXE), args);
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), status);

    // The same environment does stop a run that needs the application.
    p.start(QStringLiteral(TOLVANE_RENDER_EXE), {QStringLiteral("spin-distribution")});
    QVERIFY(p.waitForFinished(60000));
    QVERIFY(p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0);
}

QTEST_MAIN(TestRenderer)
#include "tst_renderer.moc"

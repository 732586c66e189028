/*
 * Drives the command-line renderer through its arguments, outputs and failures, and checks the
 * exit status, the report lines on standard output, standard error and the files left on disk.
 * Most functions go through render(), which runs the renderer in this process with the options
 * file written once by initTestCase. Functions that depend on real process behaviour start the
 * TOLVANE_RENDER_EXE program with QProcess instead: a changed environment, a kill signal, an
 * address-space limit, a device as standard output, or the exact text on standard error.
 * Data-driven slots pair an X_data table with X, which reads each row through QFETCH. Rows write
 * "@/", "@" or "OUT" where a fresh QTemporaryDir path is put in before the run.
 */
#include "Fixtures.h"
#include "RenderInProcess.h"
#include "SvgAgreement.h"
#include "app/CommandTable.h"
#include "core/Options.h"
#include "output/PictureFormats.h"
#include "render/Renderer.h"
#include "render/RunPattern.h"
#include "surface/Palette.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

using namespace tolvane;

namespace {

using test::Result;

} // namespace

// Each private slot is one QtTest function, and a slot named X_data supplies the rows that X
// fetches. Functions that share dir_ reuse file names such as light.png or scaled.png. Several of
// them therefore remove their target first, so that a file left by an earlier function cannot
// satisfy an existence or content check.
class TestRenderer : public QObject {
    Q_OBJECT
  private slots:
    // Runs once before every other function, so dir_ and options_ are ready for each of them.
    void initTestCase();
    void usageErrors_data();
    void usageErrors();
    void restSourcePoints();
    void secondDialog();
    void cancel_data();
    void cancel();
    void refusedRun();
    void exitStatus_data();
    void exitStatus();
    void limitEnding();
    void missingOptionsFile();
    void cutOptionsFileRefused_data();
    void cutOptionsFileRefused();
    void unusableOptionRefusedByName_data();
    void unusableOptionRefusedByName();
    void monoAndSize();
    void velocityFile();
    void velocityFileWarnings_data();
    void velocityFileWarnings();
    void unreadableVelocityFileStopsBeforeAnyRun_data();
    void unreadableVelocityFileStopsBeforeAnyRun();
    void unwritableOutput();
    void scaleAndZoom();
    void outFormatByEnding_data();
    void outFormatByEnding();
    void refusesToReplaceDevices_data();
    void refusesToReplaceDevices();
    void noNodeStillReports();
    void runsWithoutDisplay();
    void helpListsTheCommandTable();
    void listNamesEveryPictureAndItsMenuItem();
    void usageErrorsPointToHelp_data();
    void usageErrorsPointToHelp();
    void versionAndItsShortForms_data();
    void versionAndItsShortForms();
    void listParameters_data();
    void listParameters();
    void listParametersOfEveryCommand();
    void frontCommands_data();
    void frontCommands();
    void coulombCommands_data();
    void coulombCommands();
    void coulombAxisModes();
    void gifOfTheBuildUp_data();
    void gifOfTheBuildUp();
    void sweep();
    void heldPicturesWithinTheBound_data();
    void heldPicturesWithinTheBound();
    void sweepValues_data();
    void sweepValues();
    void runPatternExpansion_data();
    void runPatternExpansion();
    void sweepJobsChangeNothing_data();
    void sweepJobsChangeNothing();
    void sweepNumberedFiles_data();
    void sweepNumberedFiles();
    void sweepOutPatternRefused_data();
    void sweepOutPatternRefused();
    void killedWhileWritingLeavesTheOldFile_data();
    void killedWhileWritingLeavesTheOldFile();
    void helpAndUsageNeedNoApplication_data();
    void helpAndUsageNeedNoApplication();
    void defaultOptionsOutsideTheWorkingFolder_data();
    void defaultOptionsOutsideTheWorkingFolder();
    void quietWithoutRuntimeFolder();
    void brokenRunsStop_data();
    void brokenRunsStop();
    void sharedOutputFileRefused_data();
    void sharedOutputFileRefused();
    void standardOutputFailure_data();
    void standardOutputFailure();
    void vectorRecordingBounded_data();
    void vectorRecordingBounded();
    void jobsLoweredToTheBudget();
    void lightTheme_data();
    void lightTheme();
    void lightThemeInEveryOutput();
    void themeInTheScene();
    void pictureMemoryMissing();
    void besideAtTheLeft_data();
    void besideAtTheLeft();
    void pinUnderThePicture();
    void comparedSceneRefused_data();
    void comparedSceneRefused();

  private:
    // args is taken by value so that the appended --options pair never reaches the caller's list.
    // With withOptions true every run reads the test's own options file, not an Option.dat in the
    // working folder or the build's defaults. Callers pass false when their arguments already name
    // --options, when the options must be absent, or when the run prints help, a list or the
    // version and needs none.
    Result render(QStringList args, bool withOptions = true) {
        if (withOptions) args << QStringLiteral("--options") << options_;
        return test::renderInProcess(args);
    }
    // Builds a path inside the shared folder. The file need not exist; callers use it both for
    // inputs they write and for outputs the renderer is to write.
    QString path(const QString& name) const { return dir_.filePath(name); }
    // The temporary folder is made when the test object is built and removed, with everything in
    // it, when the object is destroyed after the last function.
    QTemporaryDir dir_;
    // Path of the options file that render() appends; it stays empty until initTestCase runs.
    QString options_;
};

void TestRenderer::initTestCase() {
    QVERIFY(dir_.isValid());
    // Called with only a folder, the helper writes its default options content there. Every later
    // render() call with withOptions true points at this one file.
    options_ = test::writeOptionsFile(dir_.path());
}

// Each row pairs arguments that the parser must refuse with a fragment of the expected reason;
// usageErrors also requires status 2 and an empty standard output. The memory rows count 4 bytes a
// pixel against a 1 GiB bound. For example 4000 x 4000 is 64000000 bytes, the picture and its
// writer's copy together 128000000, and 1000 frames 64000000000, which adds up to the 64128000000
// in the expected message.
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
    // 17 is past the upper end of 16, yet this row expects only the general form of the message.
    // 1/5 = 0.2 falls below the lower end of 0.25 and expects the range, and 2/0 is a fraction
    // with no value, so it expects the general form again.
    QTest::newRow("scale too large")
        << QStringList{"rest-source", "--scale", "17"} << "--scale takes a number or a fraction";
    QTest::newRow("scale too small")
        << QStringList{"rest-source", "--scale", "1/5"} << "from 0.25 to 16";
    QTest::newRow("scale over zero")
        << QStringList{"rest-source", "--scale", "2/0"} << "--scale takes";
    QTest::newRow("zoom not a number")
        << QStringList{"rest-source", "--zoom", "x2"} << "--zoom takes";
    QTest::newRow("zoom too large")
        << QStringList{"rest-source", "--zoom", "2048"} << "from 0.015625 to 1024";
    // At scale 2 each side becomes 40000 pixels, twice the 20000 that --size itself allows, so the
    // product is refused before anything is drawn.
    QTest::newRow("scaled beyond an image")
        << QStringList{"rest-source", "--size", "20000x20000", "--scale", "2"}
        << "more than one image can hold";
    // 0 and 65 sit just outside the accepted 1 to 64; the two rows expect different wordings of
    // the same rule.
    QTest::newRow("no jobs") << QStringList{"rest-source", "--jobs", "0"} << "--jobs takes a whole";
    QTest::newRow("too many jobs")
        << QStringList{"rest-source", "--jobs", "65"} << "--jobs takes 1 to 64";
    QTest::newRow("no second dialog")
        << QStringList{"rest-source", "--second", "x0=1"} << "no second dialog";
    QTest::newRow("cancel second of one")
        << QStringList{"gravity", "--cancel-second"} << "no second dialog";
    QTest::newRow("bad mode") << QStringList{"moving-source", "--set", "mode=fast"}
                              << "mode must be";
    QTest::newRow("bad size") << QStringList{"rest-source", "--size", "0x10"} << "--size";
    QTest::newRow("bad axis") << QStringList{"rest-source", "--axis", "y"} << "--axis";
    QTest::newRow("bad theme") << QStringList{"rest-source", "--theme", "white"}
                               << "--theme takes light or dark";
    QTest::newRow("bad seed") << QStringList{"rest-source", "--seed", "abc"} << "--seed";
    // (--options follows it here, so that is taken for the missing value.)
    QTest::newRow("missing value") << QStringList{"rest-source", "--out"} << "--out needs a value";
    QTest::newRow("option as value")
        << QStringList{"rest-source", "--out", "--mono"} << "--out needs a value";
    QTest::newRow("empty out") << QStringList{"rest-source", "--out", ""}
                               << "--out needs a file name";
    QTest::newRow("empty points") << QStringList{"rest-source", "--points", ""}
                                  << "--points needs a file name";
    // A count of 0 gives the sweep no value to run. Each sweep row also names --gif or an --out
    // with %d, so that the only fault present is the one the row names.
    QTest::newRow("sweep count 0")
        << QStringList{"moving-source", "--sweep", "vc=1:0:0", "--gif", "x.gif"} << "--sweep takes";
    QTest::newRow("sweep unknown field")
        << QStringList{"moving-source", "--sweep", "nosuch=0:1:3", "--gif", "x.gif"}
        << "not a number field";
    QTest::newRow("sweep not numbers")
        << QStringList{"moving-source", "--sweep", "vc=a:b:3", "--gif", "x.gif"} << "--sweep takes";
    // The dialog checks each swept value as if it had been typed. 40000 is past the node range,
    // and the reason quotes that value followed by the dialog's own text.
    QTest::newRow("sweep value the dialog refuses")
        << QStringList{"rest-source", "--sweep", "knode=1:40000:3", "--gif", "x.gif"}
        << "--sweep value 40000: The node number";
    // A sweep needs somewhere to put each run's picture: a plain x.png has no %d, so the message
    // asks for the pattern.
    QTest::newRow("sweep with nowhere to write")
        << QStringList{"moving-source", "--sweep", "vc=0:1:3", "--out", "x.png"} << "%d pattern";
    QTest::newRow("GIF frames past 1 GiB")
        << QStringList{"rest-source", "--size", "4000x4000", "--gif", "x.gif", "--frames", "1000"}
        << "--gif would hold 64128000000 bytes at once, more than 1 GiB (1073741824 bytes): the "
           "picture and its copy for writing, each 4000 x 4000 pixels (128000000 bytes), 1000 "
           "frames of 4000 x 4000 pixels (64000000000 bytes); give fewer --frames or a smaller "
           "--size";
    QTest::newRow("GIF of the largest size")
        << QStringList{"rest-source", "--size", "20000x20000", "--gif", "x.gif"}
        << "60 frames of 20000 x 20000 pixels (96000000000 bytes)";
    // The surface, the GIF's frame and the writer's copy: about 2.7 GB.
    QTest::newRow("one GIF frame of 16000 x 16000")
        << QStringList{"rest-source", "--size", "16000x16000", "--gif", "x.gif", "--frames", "1"}
        << "--gif would hold 3072000000 bytes at once";
    // 16385 x 16384 x 4 is 1073807360 bytes, already just over 1 GiB for one picture. Three of
    // them, which the message says one job holds, make 3221422080.
    QTest::newRow("sweep of pictures past 1 GiB")
        << QStringList{"moving-source", "--size", "16385x16384", "--sweep",
                       "vc=0:1:2",      "--out",  "x-%d.png"}
        << "--sweep would hold 3221422080 bytes at once, more than 1 GiB (1073741824 bytes): 3 "
           "pictures of 16385 x 16384 pixels drawn and written by 1 job (3221422080 bytes); give "
           "a smaller --size";
    // The expected figure, 3072000000, is three pictures of 16000 x 16000 x 4 = 1024000000 bytes.
    // That is the same total the one-frame GIF row reports, not eight jobs' worth.
    QTest::newRow("sweep of 16000 x 16000 on 8 jobs")
        << QStringList{"front-static", "--sweep", "x0=0:10:8", "--size", "16000x16000",
                       "--jobs",       "8",       "--out",     "s%d.png"}
        << "--sweep would hold 3072000000 bytes at once";
    // 11586 squared times 4 is 536941584 bytes, and the surface with the writer's copy make
    // 1073883168, just past 1073741824. heldPicturesWithinTheBound shows that 11585 stays under.
    QTest::newRow("one picture past half of 1 GiB")
        << QStringList{"rest-source", "--size", "11586x11586", "--out", "x.png"}
        << "--out would hold 1073883168 bytes at once";
    // Two copies of 11400 x 11400 pixels come to 1039680000 bytes, under 1 GiB. The refusal
    // therefore comes from the vector recording that an .svg output keeps, not from the pixel
    // bound.
    QTest::newRow("vector picture of a large size")
        << QStringList{"rest-source", "--size", "11400x11400", "--out", "x.svg"}
        << "the vector recording";
    // --jobs spreads sweep values over workers, so without --sweep it is a usage error rather than
    // being ignored.
    QTest::newRow("jobs without a sweep")
        << QStringList{"rest-source", "--jobs", "2"} << "--jobs goes with --sweep";
    QTest::newRow("frames without gif") << QStringList{"rest-source", "--frames", "5"}
                                        << "--frames, --fps and --hold go with --gif or --video";
    QTest::newRow("fps without an animation")
        << QStringList{"rest-source", "--fps", "10"}
        << "--frames, --fps and --hold go with --gif or --video";
    QTest::newRow("hold without an animation")
        << QStringList{"rest-source", "--hold", "1", "--out", "x.png"}
        << "--frames, --fps and --hold go with --gif or --video";
    // The message quotes the name as given, and checks only the ending: "mp4" without a dot has no
    // ending at all.
    QTest::newRow("video of another ending") << QStringList{"rest-source", "--video", "x.avi"}
                                             << "--video x.avi must end in .mp4, .webm or .gif";
    QTest::newRow("video without an ending") << QStringList{"rest-source", "--video", "mp4"}
                                             << "--video mp4 must end in .mp4, .webm or .gif";
    QTest::newRow("video and gif")
        << QStringList{"rest-source", "--video", "x.mp4", "--gif", "y.gif"}
        << "--gif and --video make one animation";
    QTest::newRow("hold past a minute")
        << QStringList{"rest-source", "--video", "x.webm", "--hold", "61"} << "--hold takes";
    QTest::newRow("hold of text") << QStringList{"rest-source", "--video", "x.webm", "--hold", "2s"}
                                  << "--hold takes";
    QTest::newRow("frame without a video")
        << QStringList{"rest-source", "--frame", "1280x720", "--out", "x.png"}
        << "--frame goes with --gif or --video";
    // --frame picks the scale that fits the picture into the frame, so an explicit --scale
    // conflicts with it.
    QTest::newRow("frame and scale")
        << QStringList{"rest-source", "--video", "x.mp4", "--frame", "1280x720", "--scale", "2"}
        << "--frame chooses the scale that fits; it takes no --scale";
    QTest::newRow("frame of no size")
        << QStringList{"rest-source", "--video", "x.mp4", "--frame", "1280"}
        << "--frame takes WxH, each 2 to 20000 pixels";
    // A frame 3 pixels wide cannot hold the default 624 x 400 picture at any scale the renderer
    // allows, since 3/624 is far below 1/4.
    QTest::newRow("frame too small for the picture")
        << QStringList{"rest-source", "--video", "x.mp4", "--frame", "3x1000"}
        << "--frame 3x1000 would draw the picture of 624 x 400 at scale";
    // Fitting a 100 x 100 picture into 20000 x 20000 would take scale 200, beyond the upper end of
    // 16.
    QTest::newRow("frame too large for the picture")
        << QStringList{"rest-source", "--video", "x.mp4",  "--frame",
                       "20000x20000", "--size",  "100x100"}
        << "it takes a frame that fits it at 1/4 to 16";
    // "./x.mp4" and "x.mp4" differ as text but name one file, so the check has to compare the
    // paths after resolving them.
    QTest::newRow("video and out naming one file")
        << QStringList{"rest-source", "--video", "x.mp4", "--out", "./x.mp4"} << "name one file";
    // %d gives 1 for the first run, so s%d.webm names s1.webm, the same file as --video; the
    // message says which run collides.
    QTest::newRow("sweep's out file is its video")
        << QStringList{"moving-source", "--sweep", "vc=0:0.5:2", "--out",
                       "s%d.webm",      "--video", "s1.webm"}
        << "--sweep: --video s1.webm is also the --out file of run 1";
    QTest::newRow("video of 4000 x 4000")
        << QStringList{"rest-source", "--size", "4000x4000", "--video", "x.mp4"}
        << "--video would hold";
    // Zero frames and zero steps are refused outright instead of producing an empty GIF or a run
    // with no steps.
    QTest::newRow("zero frames") << QStringList{"rest-source", "--gif", "x.gif", "--frames", "0"}
                                 << "--frames";
    QTest::newRow("zero max steps")
        << QStringList{"rest-source", "--max-steps", "0"} << "--max-steps";
    // Each front and Coulomb row shows that the accepted field names and the second dialog follow
    // the command: the same name is taken by one picture and refused by another.
    QTest::newRow("knode out of range")
        << QStringList{"rest-source", "--set", "knode=99999"} << "node number";
    QTest::newRow("front has no node number")
        << QStringList{"front-static", "--set", "knode=3"} << "unknown field 'knode'";
    QTest::newRow("front has no second dialog")
        << QStringList{"front-relativistic", "--cancel-second"} << "no second dialog";
    QTest::newRow("Coulomb has no angular velocity")
        << QStringList{"coulomb-rest", "--set", "omega=3"} << "unknown field 'omega'";
    QTest::newRow("Coulomb rest has no second dialog")
        << QStringList{"coulomb-rest", "--second", "vc=0.5"} << "no second dialog";
    QTest::newRow("Coulomb knode out of range")
        << QStringList{"coulomb-rest-and-move", "--set", "knode=40000"} << "node number";
}

// Besides the reason, the shape of standard error is checked: one or two lines ending in a
// newline, with the reason on the first. SkipEmptyParts drops the empty piece after the final
// newline, so the trailing newline does not count as a line. A second line, when present, must be
// exactly the pointer to --help.
void TestRenderer::usageErrors() {
    QFETCH(QStringList, args);
    QFETCH(QString, reason);
    const Result r = render(args);
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.contains(reason), qPrintable(r.err));
    // The reason in one line, and for an error in the command line's shape
    // the line that points to --help (usageErrorsPointToHelp says which).
    const QStringList lines = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(r.err.endsWith(QLatin1Char('\n')) && !lines.isEmpty() && lines.size() <= 2,
             qPrintable(r.err));
    QVERIFY2(lines[0].contains(reason), qPrintable(r.err));
    if (lines.size() == 2)
        QCOMPARE(lines[1], QStringLiteral("Try 'tolvane-render --help' for more information."));
    QVERIFY(r.out.isEmpty());
}

// The report pairs steps=12685 with points=25370, two points a step. The points file then holds
// 25370 rows, and splitting it on '\n' gives one more, empty piece after the last newline.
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
    // Index 25369 is the last point, because index 25370 is that empty piece. Its second column is
    // last_y from the report: 250.470 shown there with three decimals, 250.470291 in the file with
    // six.
    const QList<QByteArray> last = rows[25369].split(',');
    QCOMPARE(last.size(), 3);
    QCOMPARE(last[1], QByteArray("250.470291"));
    QCOMPARE(last[2], QByteArray("12"));
    // The picture goes to a .bmp and is read back with the BMP format named; 624 is the default
    // width, while the height is only checked to be above 350.
    const QImage img(bmp, "BMP");
    QCOMPARE(img.width(), 624);
    QVERIFY(img.height() > 350);
}

// Both phases write into one points file, the second phase's rows after the first's. With 25370
// rows a phase, rows[25370] is the second phase's first point, which starts at 0 instead of the
// typed x0 of 40.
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
    // vc 1.5 reaches both dialogs, so the second phase is refused as well and its report line ends
    // in end=refused.
    QCOMPARE(same.lines().size(), 2);
    QVERIFY(same.lines()[1].endsWith(QStringLiteral("end=refused")));
}

// The expected column holds line prefixes, not whole lines, because the engine lines carry numbers
// that are not checked here.
void TestRenderer::cancel_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("expected"); // line prefixes
    QTest::newRow("first") << QStringList{"rest-source", "--cancel"} << QStringList{"cancelled"};
    QTest::newRow("two-phase first")
        << QStringList{"rest-and-moving", "--cancel"} << QStringList{"cancelled"};
    // With --cancel-second only the second dialog is cancelled; the three expected lines show
    // engine runs on both sides of the cancelled line.
    QTest::newRow("second still draws") << QStringList{"non-rel-trajectory", "--cancel-second"}
                                        << QStringList{"engine=SPTrj", "cancelled", "engine=SPTrj"};
}

// A cancel leaves status 0: it is the user's choice, not a failure. The number of lines must match
// exactly, so an extra engine run after a cancel would fail.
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

// A refused run still prints its report with zero steps and points, and the dialog's own reason
// appears on standard error.
void TestRenderer::refusedRun() {
    const Result r = render({"moving-source", "--set", "vc=1"});
    QCOMPARE(r.status, kStatusStopped);
    QCOMPARE(r.lines(),
             QStringList{QStringLiteral("engine=SPTrj steps=0 points=0 t=0 end=refused")});
    QVERIFY(
        r.err.contains(QStringLiteral("v/c must lie between -1 and 1 for a relativistic run.")));
}

// The err column is a fragment of standard error, or empty when standard error must be empty. The
// "@/" rows get a fresh folder so the sweep's files have a place to go.
void TestRenderer::exitStatus_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err"); // what standard error says, if anything
    QTest::newRow("drawn") << QStringList{"rest-source"} << 0 << "";
    QTest::newRow("bound reached")
        << QStringList{"rest-source", "--max-steps", "50"} << 0 << "The picture was stopped";
    QTest::newRow("no node") << QStringList{"rest-source", "--set", "knode=0"}
                             << int(kStatusStopped)
                             << "SPTrj drew nothing: the node number knode is 0 or less.";
    QTest::newRow("second phase refused, first drawn")
        << QStringList{"rest-and-moving", "--second", "vc=1.5"} << int(kStatusStopped)
        << "v/c must lie between";
    QTest::newRow("first phase cancelled") << QStringList{"rest-and-moving", "--cancel"} << 0 << "";
    QTest::newRow("sweep, one value refused")
        << QStringList{"moving-source", "--sweep",    "vc=0.5:1:2", "--max-steps", "50",
                       "--out",         "@/ok-%d.png"}
        << int(kStatusStopped) << "v/c must lie between";
    QTest::newRow("sweep, one value without a node")
        << QStringList{"rest-source", "--sweep", "knode=0:1:2", "--max-steps",
                       "50",          "--out",   "@/ok-%d.png"}
        << int(kStatusStopped) << "SPTrj drew nothing";
    QTest::newRow("sweep, its GIF cannot be written")
        << QStringList{"moving-source",       "--sweep", "vc=0:0.5:2", "--max-steps", "50", "--gif",
                       "@/no-such-dir/s.gif", "--out",   "@/ok-%d.png"}
        << int(kStatusFile) << "cannot write";
    // A refused value and an unwritable file in one sweep: the status is kStatusFile rather than
    // kStatusStopped, so a failed write outranks a refused run.
    QTest::newRow("sweep, refused and unwritable: the file counts")
        << QStringList{"moving-source",         "--sweep", "vc=0.5:1:2",
                       "--max-steps",           "50",      "--out",
                       "@/no-such-dir/x-%d.png"}
        << int(kStatusFile) << "cannot write";
}

void TestRenderer::exitStatus() {
    // 3 tells a script that no picture of what it asked for was drawn.
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, err);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Puts the fresh folder's path, with its slash, where each "@/" stands, so every run writes
    // into a folder no other row has used.
    args.replaceInStrings(QStringLiteral("@/"), dir.path() + QLatin1Char('/'));
    const Result r = render(args);
    QCOMPARE(r.status, status);
    // An empty expectation means standard error must be empty, not merely unchecked.
    if (err.isEmpty())
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    else
        QVERIFY2(r.err.contains(err), qPrintable(r.err));
}

// With knode 1 and omega 0 the run is ended by the 30000-step bound: steps and points are both
// 30000 and the report ends in end=limit. Standard error also speaks of the angular velocity.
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
    // withOptions false, so the only --options is the missing file and the fixture's file cannot
    // stand in for it.
    const Result r = render({"rest-source", "--options", path(QStringLiteral("none.dat"))}, false);
    QCOMPARE(r.status, kStatusStopped);
    QVERIFY(r.err.startsWith(QStringLiteral("Option Data file not find.")));
    // Without options the time step is 0: the run is refused, not hung.
    QCOMPARE(r.lines(),
             QStringList{QStringLiteral("engine=SPTrj steps=0 points=0 t=0 end=refused")});
    // The spin chart needs no options.
    const Result spin =
        render({"spin-distribution", "--options", path(QStringLiteral("none.dat"))}, false);
    QCOMPARE(spin.status, 0);
    // The spin chart draws without an options file, and with no --points or --out it prints
    // nothing on standard output.
    QVERIFY(spin.out.isEmpty());
}

// line1 gives four CRLF-ended fields, and fifth adds a second line with one more, so the file
// stops after its fifth field. Each row names the engine that must refuse and the fields it lacks,
// in the message's wording; an empty engine means the picture is drawn. With the names from
// unusableOptionRefusedByName, the row "inside the second line" reads fields 4 to 7 in full, so
// rmax1 (field 7, 250) is present and the rest source draws.
void TestRenderer::cutOptionsFileRefused_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("engine"); // "": drawn
    QTest::addColumn<QString>("missing");
    const QByteArray line1 = "20,12,40,0.05\r\n";
    const QByteArray fifth = line1 + "0.001\r\n";
    // Drawn blank and reported as success before.
    QTest::newRow("fifth field, rest source") << fifth << QStringList{"rest-source"} << "SPTrj"
                                              << "rmax1";
    QTest::newRow("fifth field, dragging") << fifth << QStringList{"dragging"} << "LPDist"
                                           << "rmax3";
    QTest::newRow("fifth field, gravity") << fifth << QStringList{"gravity"} << "GrTrj"
                                          << "rmax1";
    QTest::newRow("fifth field, coulomb") << fifth << QStringList{"coulomb-rest"} << "CLTrj"
                                          << "dtime2, rmax2";
    QTest::newRow("fifth field, fronts") << fifth << QStringList{"front-static"} << "FPFrontP"
                                         << "dtime3";
    QTest::newRow("fifth field, non-relativistic trajectory")
        << fifth << QStringList{"non-rel-trajectory"} << "SPTrj"
        << "rmax3";
    QTest::newRow("inside the second line")
        << QByteArray(line1 + "0.001,0.0005,0.5,250,18") << QStringList{"rest-source"} << ""
        << "";
    // The trailing comma leaves field 8, rmax2, without a value, so a Coulomb picture, which needs
    // it, is refused, while the row above draws the rest source.
    QTest::newRow("inside the second line, a radius not read")
        << QByteArray(line1 + "0.001,0.0005,0.5,250,") << QStringList{"coulomb-rest"} << "CLTrj"
        << "rmax2";
    QTest::newRow("first line only") << line1 << QStringList{"rest-source"} << "SPTrj"
                                     << "dtime1, rmax1";
    // The third line is cut after its opening quote, yet all ten numbers, rmax3 (180) among them,
    // are read, so the line pulse is drawn.
    QTest::newRow("inside the third line")
        << QByteArray(line1 + "0.001,0.0005,0.5,250,185,180\r\n\"/usr/b") << QStringList{"dragging"}
        << ""
        << "";
    // The spin chart takes no option from the file.
    QTest::newRow("fifth field, spin chart") << fifth << QStringList{"spin-distribution"} << ""
                                             << "";
}

void TestRenderer::cutOptionsFileRefused() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, args);
    QFETCH(QString, engine);
    QFETCH(QString, missing);
    const QString options = test::writeOptionsFile(dir_.path(), content, QStringLiteral("cut.dat"));
    const QString png = path(QStringLiteral("cut.png"));
    // Removes a picture left by an earlier row, so QFileInfo::exists proves that this row wrote
    // it.
    QFile::remove(png);
    const Result r = render(args + QStringList{"--options", options, "--out", png}, false);
    if (engine.isEmpty()) {
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY(QFileInfo::exists(png));
        return;
    }
    QCOMPARE(r.status, kStatusStopped);
    // A refused run prints exactly one report line with zeros and end=refused, named by the engine
    // the row expects.
    QCOMPARE(r.lines(), QStringList{QStringLiteral("engine=") + engine +
                                    QStringLiteral(" steps=0 points=0 t=0 end=refused")});
    QVERIFY2(r.err.contains(QStringLiteral("The options file did not give ") + missing +
                            QStringLiteral(", which this picture needs")),
             qPrintable(r.err));
}

// The rows' names give the field order of the options file: 0 clight, 1 omega1, 2 omega2, 3 accel,
// 4 dtime1, 7 rmax1, 8 rmax2, 9 rmax3. A refusal is either the dialog rejecting a preset or the
// engine rejecting a value it reads itself.
void TestRenderer::unusableOptionRefusedByName_data() {
    QTest::addColumn<int>("field"); // of the eleven in the options file, from 0
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("refusal"); // on standard error
    const QString drawing = QStringLiteral("is not a number the picture can be drawn with");
    // Through the dialog's presets: a one-step picture, a run only the bound
    // ended.
    QTest::newRow("rmax1, rest source") << 7 << QStringList{"rest-source"} << int(kStatusStopped)
                                        << "Plotting Radius = Inf " + drawing;
    QTest::newRow("omega1, rest source")
        << 1 << QStringList{"rest-source"} << int(kStatusStopped) << "omega = Inf " + drawing;
    QTest::newRow("rmax3, line pulse") << 9 << QStringList{"dragging"} << int(kStatusStopped)
                                       << "Plotting Radius = Inf " + drawing;
    QTest::newRow("omega1, line pulse") << 1 << QStringList{"dragging"} << int(kStatusStopped)
                                        << "The angular velocity = Inf must be";
    // Read by the engines themselves.
    QTest::newRow("clight") << 0 << QStringList{"front-static"} << int(kStatusStopped)
                            << "The light velocity c = Inf must be";
    QTest::newRow("dtime1") << 4 << QStringList{"gravity"} << int(kStatusStopped)
                            << "The time step dt = Inf must be";
    QTest::newRow("accel") << 3 << QStringList{"gravity"} << int(kStatusStopped)
                           << "Acceleration constant = Inf " + drawing;
    QTest::newRow("omega2") << 2 << QStringList{"coulomb-rest"} << int(kStatusStopped)
                            << "Angular velocity for the Coulomb distribution = Inf";
    QTest::newRow("rmax2") << 8 << QStringList{"coulomb-rest"} << int(kStatusStopped)
                           << "Plotting Radius = Inf " + drawing;
    // A value typed over the preset is the one the run uses.
    QTest::newRow("rmax1 typed over")
        << 7 << QStringList{"rest-source", "--set", "rmax=100"} << 0 << "";
    // Field 8 is rmax2, which the rest source does not read. The picture is drawn, but start-up
    // still names the field on standard error.
    QTest::newRow("not used by the picture") << 8 << QStringList{"rest-source"} << 0 << "";
}

void TestRenderer::unusableOptionRefusedByName() {
    QFETCH(int, field);
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, refusal);
    QList<QByteArray> fields = QByteArray("20,12,40,0.05,0.001,0.0005,0.5,250,185,180").split(',');
    // ".1e400" is past the largest double, so it reads as infinity. The ten numbers are joined
    // again with a quoted path as the eleventh field and written as inf.dat.
    fields[field] = ".1e400";
    const QString options = test::writeOptionsFile(
        dir_.path(), fields.join(',') + ",\"/usr/bin/xdg-open\"\r\n", QStringLiteral("inf.dat"));
    const Result r = render(args + QStringList{"--options", options}, false);
    QCOMPARE(r.status, status);
    // Said at start-up by its name in the file, whether a picture uses it or not.
    const QString name = optionFieldNames()[field];
    QVERIFY2(r.err.startsWith(QStringLiteral("The options file \"inf.dat\" holds a value that is "
                                             "not a finite number in %1 (\".1e400\").")
                                  .arg(name)),
             qPrintable(r.err));
    // Status 0 rows must not print end=refused; the others must print it and also give the row's
    // refusal text after the start-up message.
    if (status == 0) {
        QVERIFY2(!r.out.contains(QStringLiteral("end=refused")), qPrintable(r.out));
    } else {
        QVERIFY2(r.out.contains(QStringLiteral("end=refused")), qPrintable(r.out));
        QVERIFY2(r.err.contains(refusal), qPrintable(r.err));
    }
}

void TestRenderer::monoAndSize() {
    const QString png = path(QStringLiteral("mono.png"));
    // --size sets the picture's pixel size exactly, and --mono is checked through its colours.
    const Result r = render({"spin-distribution", "--mono", "--size", "400x300", "--out", png});
    QCOMPARE(r.status, 0);
    const QImage img(png);
    QCOMPARE(img.size(), QSize(400, 300));
    // In black and white the background is white, as the pixel at (2, 2) shows, and the drawing is
    // pure black: at least 500 black pixels are required.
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
    // The velocity file alternates a time line and a v/c line, each ending in CRLF: times 0 to 19,
    // each with v/c 0.3, so the speed is constant.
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

    // A velocity file that does not exist ends the run with status 1, and the fixture's options
    // are appended as usual.
    const Result missing =
        render({"moving-source", "--velocity", path(QStringLiteral("none.dat"))});
    QCOMPARE(missing.status, 1);
}

// The err column lists every line expected on standard error, in order. The same order warning is
// expected for each short profile, and in a sweep of three values it must appear only once.
void TestRenderer::velocityFileWarnings_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("more"); // further arguments
    QTest::addColumn<QStringList>("err");  // the lines of standard error
    QByteArray rising;
    for (int n = 1; n <= 20; ++n)
        rising += QByteArray::number(n - 1) + "\r\n0.3\r\n";
    const QString order =
        QStringLiteral("The time of row 3 (t = 0) is smaller than the time of row 2 (t = 1). The "
                       "engines read rows 1 to 17 as times that do not decrease: after t = 0 "
                       "they use the velocity of row 17 (v/c = 0).");
    const QStringList none;
    QTest::newRow("rising times") << rising << none << QStringList();
    QTest::newRow("short profile")
        << QByteArray("0\r\n0.1\r\n1\r\n0.2\r\n") << none << QStringList{order};
    QTest::newRow("a word, short profile")
        << QByteArray("0\r\n0.1\r\n1\r\nfast\r\n") << none
        << QStringList{"Line 4 of the velocity data file \"v.dat\" does not begin with a number "
                       "and is read as 0.",
                       order};
    QTest::newRow("said once in a sweep")
        << QByteArray("0\r\n0.1\r\n1\r\n0.2\r\n")
        << QStringList{"--sweep", "x0=0:1:3", "--out", "@/s-%d.png"} << QStringList{order};
}

// --max-steps 100 keeps each run short. The bound's message is removed before comparing, so the
// remaining lines must equal the row's list exactly.
void TestRenderer::velocityFileWarnings() {
    // What the data maker shows after Data Read, on standard error.
    QFETCH(QByteArray, content);
    QFETCH(QStringList, more);
    QFETCH(QStringList, err);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("v.dat"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(content), content.size());
    f.close();
    // Only the extra arguments carry "@/"; the sweep's numbered pictures then land in this row's
    // folder.
    more.replaceInStrings(QStringLiteral("@/"), dir.path() + QLatin1Char('/'));
    const Result r = render(QStringList{"moving-source", "--set", "mode=file", "--max-steps", "100",
                                        "--velocity", file} +
                            more);
    QCOMPARE(r.status, 0);
    QStringList lines = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The bound's own message is not asked about here.
    lines.removeIf([](const QString& l) { return l.startsWith(QLatin1String("The picture was")); });
    QCOMPARE(lines, err);
}

// "none.dat" names a file that does not exist, and "folder" names a folder the test makes, so each
// row reads something that is not a readable file.
void TestRenderer::unreadableVelocityFileStopsBeforeAnyRun_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("velocity"); // in the test's folder
    const QStringList sweepGif{"moving-source", "--set", "mode=file", "--sweep",
                               "vc=0:0.5:3",    "--gif", "@/s.gif"};
    QTest::newRow("single run") << QStringList{"moving-source", "--set", "mode=file", "--out",
                                               "@/p.png"}
                                << "none.dat";
    QTest::newRow("build-up GIF") << QStringList{"moving-source", "--set", "mode=file", "--gif",
                                                 "@/g.gif"}
                                  << "none.dat";
    // The sweep gave the GIF writer a picture that was never drawn: SIGSEGV.
    QTest::newRow("sweep into a GIF") << sweepGif << "none.dat";
    QTest::newRow("sweep into a GIF and files")
        << sweepGif + QStringList{"--out", "@/p-%d.png"} << "none.dat";
    // The sweep's GIF row is reused with a folder as the velocity file, to show that a folder is
    // caught as early as a missing file.
    QTest::newRow("a folder") << sweepGif << "folder";
}

void TestRenderer::unreadableVelocityFileStopsBeforeAnyRun() {
    QFETCH(QStringList, args);
    QFETCH(QString, velocity);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder is made in every row, so it is present when the row's --velocity names it.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString file = dir.filePath(velocity);
    args.replaceInStrings(QStringLiteral("@/"), dir.path() + QLatin1Char('/'));
    const Result r = render(args + QStringList{"--velocity", file});
    QCOMPARE(r.status, kStatusFile);
    QVERIFY2(r.out.isEmpty(), qPrintable(r.out)); // not one run started
    QVERIFY2(r.err.startsWith(QStringLiteral("cannot read ") + file + QStringLiteral(": ")),
             qPrintable(r.err));
    // One newline in standard error: the message is given once for all runs. The empty file list
    // that follows shows that no picture, GIF or numbered file was begun.
    QCOMPARE(r.err.count(QLatin1Char('\n')), 1); // said once, not once a run
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void TestRenderer::unwritableOutput() {
    const QString target = path(QStringLiteral("no-such-dir/x.bmp"));
    // The parent folder does not exist, so the write fails with status 1 and no partial file is
    // left at the target.
    const Result r = render({"spin-distribution", "--out", target});
    QCOMPARE(r.status, 1);
    QVERIFY(r.err.contains(QStringLiteral("cannot write")));
    QVERIFY(!QFile::exists(target));
}

void TestRenderer::scaleAndZoom() {
    // Removes the earlier output before each run and returns a null image when the run fails, so a
    // failed run fails the comparisons below instead of reusing an old file.
    auto picture = [this](const QStringList& more) {
        const QString out = path(QStringLiteral("scaled.png"));
        QFile::remove(out);
        const Result r = render(QStringList{"rest-source", "--out", out} + more);
        return r.status == 0 ? QImage(out).convertToFormat(QImage::Format_RGB32) : QImage();
    };
    const QImage one = picture({});
    QVERIFY(!one.isNull());
    QCOMPARE(picture({"--scale", "1", "--zoom", "1/1"}), one);
    // 1008/400 is 2.52: 624 x 2.52 = 1572.48, kept as 1572, and 400 x 2.52 = 1008, so the default
    // 624 x 400 becomes 1572 x 1008.
    QCOMPARE(picture({"--scale", "1008/400"}).size(), QSize(1572, 1008));

    // At ratio 2 a point covers its logical pixel's four device pixels, so
    // below the text rows the picture is the 1x one doubled; the text is
    // drawn at full resolution, not doubled.
    const QImage two = picture({"--scale", "2"});
    QCOMPARE(two.size(), 2 * one.size());
    // FastTransformation scales by nearest neighbour, so each 1x pixel becomes a 2 x 2 block, the
    // form a ratio-2 point is expected to take.
    const QImage doubled = one.scaled(two.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Logical rows 60 to 320, doubled to device rows 120 to 640, hold only the plot and must match
    // the doubled picture exactly. Rows 0 to 50, the title, must differ because text is drawn at
    // full resolution.
    const QRect plot(0, 2 * 60, two.width(), 2 * 260);
    QVERIFY(two.copy(plot) == doubled.copy(plot));
    const QRect title(0, 0, two.width(), 2 * 50);
    QVERIFY(two.copy(title) != doubled.copy(title));

    // Zoom: the same text rows; the plot twice as large about the centre.
    const QString noNode = QStringLiteral("knode=0");
    // With knode 0 nothing is plotted, so zoom 2 must leave the picture unchanged: only the plot
    // zooms, the text rows stay as they are.
    QCOMPARE(picture({"--zoom", "2", "--set", noNode}), picture({"--set", noNode}));
    const QImage zoomed = picture({"--zoom", "2"});
    QCOMPARE(zoomed.size(), one.size());
    QVERIFY(zoomed != one);
    // The bottom-right pixel gives the background colour, against which every drawn pixel is
    // judged.
    const QRgb back = one.pixel(one.width() - 1, one.height() - 1);
    int moved = 0, checked = 0;
    // A 100 x 100 window about x = 312, half the 624 width, is sampled. Each drawn pixel must
    // reappear near its zoomed place: x = 300 maps to 312 + 2 x (300 - 312) = 288, and y maps
    // about the picture's middle row in the same way.
    for (int y = 150; y < 250; ++y)
        for (int x = 262; x < 362; ++x) {
            if (one.pixel(x, y) == back) continue;
            ++checked;
            const int zx = 312 + 2 * (x - 312), zy = one.height() / 2 + 2 * (y - one.height() / 2);
            bool near = false;
            // A 5 x 5 neighbourhood absorbs rounding of the doubled coordinates; valid() keeps
            // places that fall outside the picture from being read.
            for (int dy = -2; dy <= 2 && !near; ++dy)
                for (int dx = -2; dx <= 2 && !near; ++dx)
                    near = zoomed.valid(zx + dx, zy + dy) && zoomed.pixel(zx + dx, zy + dy) != back;
            moved += near;
        }
    QVERIFY(checked > 100);
    // At least 95 in 100 of the sampled pixels must be found again, and at least 100 must have
    // been sampled, so an almost empty window cannot pass.
    QVERIFY2(moved * 100 >= checked * 95,
             qPrintable(QStringLiteral("%1 of %2").arg(moved).arg(checked)));
}

// The start column holds the first bytes of each format, and matching ignores case, as "r.PNG"
// shows. An empty start means the ending is not a picture ending and the run must be a usage
// error.
void TestRenderer::outFormatByEnding_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("start"); // empty: a usage error
    QTest::newRow("bitmap") << "r.bmp" << QByteArray("BM");
    QTest::newRow("PNG in capitals") << "r.PNG" << QByteArray("\x89PNG");
    QTest::newRow("SVG") << "r.svg" << QByteArray("<?xml");
    QTest::newRow("PDF") << "r.pdf" << QByteArray("%PDF");
    QTest::newRow("another ending") << "r.gif" << QByteArray();
    QTest::newRow("no ending") << "r" << QByteArray();
}

void TestRenderer::outFormatByEnding() {
    QFETCH(QString, name);
    QFETCH(QByteArray, start);
    const QString target = path(name);
    QFile::remove(target);
    const Result r = render({"rest-source", "--out", target});
    if (start.isEmpty()) {
        QCOMPARE(r.status, 2);
        // The expected wording is built from pictureEndings(), so the message and this check
        // follow the same list of endings.
        QVERIFY2(r.err.contains(QStringLiteral("must end in ") + pictureEndings()),
                 qPrintable(r.err));
        QVERIFY(!QFile::exists(target));
        return;
    }
    QCOMPARE(r.status, 0);
    QFile f(target);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY2(bytes.startsWith(start), bytes.left(16).constData());
    // Page objects are counted with the following newline, carriage return or space, so "/Type
    // /Pages" is not counted. Exactly one page, no embedded image and a font show a vector page
    // with real text.
    if (start == "%PDF") {
        // One page, drawn as vectors: no image in it, the text as text.
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                     bytes.count("/Type /Page "),
                 qsizetype(1));
        QVERIFY(!bytes.contains("/Subtype /Image"));
        QVERIFY(bytes.contains("/Font"));
        return;
    }
    // Only the SVG goes on to the comparison; BMP and PNG have nothing more to check.
    if (start != "<?xml") return;
    // Drawn at the picture's size, the vector file covers the bitmap's drawn
    // pixels: nearly every one has a drawn pixel within one pixel of it.
    const QString bmp = path(QStringLiteral("same.bmp"));
    QCOMPARE(render({"rest-source", "--out", bmp}).status, 0);
    const QImage raster = QImage(bmp).convertToFormat(QImage::Format_RGB32);
    QSvgRenderer svg(bytes);
    QVERIFY(svg.isValid());
    QCOMPARE(svg.viewBox().size(), raster.size());
    // The SVG is drawn into an image of the raster's size filled with its background, so only
    // pixels the SVG draws differ from that colour.
    QImage drawn(raster.size(), QImage::Format_RGB32);
    drawn.fill(raster.pixel(0, 0));
    {
        QPainter p(&drawn);
        svg.render(&p);
    }
    const QRgb back = raster.pixel(0, 0);
    qsizetype marked = 0, covered = 0;
    // For each non-background raster pixel, some drawn SVG pixel must lie within one pixel of it;
    // at least 1000 must be marked and at least 95 in 100 covered.
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x) {
            if (raster.pixel(x, y) == back) continue;
            ++marked;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int u = x + dx, v = y + dy;
                    near = drawn.valid(u, v) && drawn.pixel(u, v) != back;
                }
            covered += near;
        }
    QVERIFY(marked > 1000);
    QVERIFY2(covered * 100 >= marked * 95,
             qPrintable(QStringLiteral("%1 of %2").arg(covered).arg(marked)));
}

// Each row names a place that is not a regular file: a symbolic link to /dev/full, /dev/full
// itself, and a named pipe.
void TestRenderer::refusesToReplaceDevices_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("target");
    QTest::newRow("picture on a device") << "--out"
                                         << "device.bmp";
    QTest::newRow("points on /dev/full") << "--points"
                                         << "/dev/full";
    QTest::newRow("points into a pipe") << "--points"
                                        << "fifo";
}

// The pipe is made with mkfifo and mode 0600, and device.bmp becomes a link to /dev/full, both
// after removing what an earlier row left. Opening either for writing would block on the pipe or
// fail on the device, so the renderer has to refuse it by its type.
void TestRenderer::refusesToReplaceDevices() {
    QFETCH(QString, option);
    QFETCH(QString, target);
    if (target == QLatin1String("fifo")) {
        target = path(QStringLiteral("fifo"));
        QFile::remove(target);
        QCOMPARE(mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    }
    if (target == QLatin1String("device.bmp")) {
        target = path(target);
        QFile::remove(target);
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), target));
    }
    const Result r = render({"spin-distribution", option, target});
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains(target) && r.err.contains(QStringLiteral("not a regular file")),
             qPrintable(r.err));
    // QFileInfo follows links, so isFile() stays false only if the link or pipe was left in place
    // and not replaced by a regular file.
    QVERIFY(!QFileInfo(target).isFile());
}

void TestRenderer::noNodeStillReports() {
    const Result r = render({"gravity", "--set", "knode=0"});
    QCOMPARE(r.status, kStatusStopped);
    // A picture with no node ends as end=empty rather than end=refused, and still counts as
    // stopped.
    QCOMPARE(r.lines(), QStringList{QStringLiteral("engine=GrTrj steps=0 points=0 t=0 end=empty")});
}

// A separate process with no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM has to draw and write a
// picture on its own. The second start checks that a usage error in that environment still exits
// with 2.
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
    // Every command that draws is named in the help, taken from the command table itself, so a
    // command added there is checked without changing this test.
    for (const Command* c : pictureCommands())
        QVERIFY2(r.out.contains(QLatin1String(c->render)), c->render);
    for (const char* o : {"--set", "--second", "--seed", "--max-steps", "--points", "--version",
                          "--list-parameters <COMMAND>"})
        QVERIFY2(r.out.contains(QLatin1String(o)), o);
    // Each dialog's fields, with the commands that ask it.
    QVERIFY(r.out.contains(QStringLiteral("  FormIn1  x0, y0, vc\n      (asked by front-static, "
                                          "front-relativistic, front-non-relativistic)\n")));
    QVERIFY(
        r.out.contains(QStringLiteral("  FormIn3  x0, y0, knode, vc, rxz, ryz\n      (asked by "
                                      "coulomb-rest, coulomb-moving, coulomb-rest-and-move)\n")));
    QVERIFY(r.out.contains(QStringLiteral("mode (constant|file|linear)")));
    // Captions that two menus share are told apart by their menu.
    QVERIFY(r.out.contains(
        QRegularExpression(QStringLiteral("\n  coulomb-rest +Coulomb > Rest Source\n"))));
    QVERIFY(r.out.contains(
        QRegularExpression(QStringLiteral("\n  rest-source +Trajectry > Rest Source\n"))));
    QVERIFY(r.out.contains(QStringLiteral("F.P.Front > Moving Case > Non-relativitistic")));
    const Result v = render({"--version"}, false);
    QCOMPARE(v.status, 0);
    QVERIFY(v.out.startsWith(QStringLiteral("tolvane-render ")));
}

// --list prints one line per picture command, its render name and then the menu object name, in
// the command table's order.
void TestRenderer::listNamesEveryPictureAndItsMenuItem() {
    const Result r = render({"--list"}, false);
    QCOMPARE(r.status, 0);
    QCOMPARE(r.err, QString());
    QStringList expected;
    for (const Command* c : pictureCommands())
        expected << QStringLiteral("%1 %2").arg(QLatin1String(c->render), QLatin1String(c->object));
    QCOMPARE(r.lines(), expected);
    QVERIFY(r.out.contains(QStringLiteral("\nrest-source RS_start\n")));
    // Listing is no run: a command beside it is not drawn.
    const Result withCommand = render({"gravity", "--list"}, false);
    QCOMPARE(withCommand.status, 0);
    QCOMPARE(withCommand.out, r.out);
}

// The first column is the first line of standard error without the program prefix, which
// usageErrorsPointToHelp adds. pointsToHelp tells whether a second line names --help; refused
// values get only one line.
void TestRenderer::usageErrorsPointToHelp_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("first");     // the first line of standard error
    QTest::addColumn<bool>("pointsToHelp"); // and the line that names --help
    QTest::newRow("no command") << QStringList{} << "no COMMAND given" << true;
    QTest::newRow("only options") << QStringList{"--mono", "--seed", "1"} << "no COMMAND given"
                                  << true;
    QTest::newRow("unknown option")
        << QStringList{"rest-source", "--fast"} << "Unknown option 'fast'." << true;
    QTest::newRow("unknown short option")
        << QStringList{"rest-source", "-q"} << "Unknown option 'q'." << true;
    QTest::newRow("unknown command")
        << QStringList{"warp-drive"} << "unknown command warp-drive" << true;
    QTest::newRow("two commands") << QStringList{"rest-source", "gravity"}
                                  << "only one COMMAND may be given" << true;
    QTest::newRow("missing value")
        << QStringList{"rest-source", "--out"} << "Missing value after '--out'." << true;
    QTest::newRow("option as value")
        << QStringList{"rest-source", "--out", "--mono"} << "--out needs a value" << true;
    QTest::newRow("parameters of an unknown command")
        << QStringList{"--list-parameters", "warp-drive"} << "unknown command warp-drive" << true;
    QTest::newRow("parameters of no command")
        << QStringList{"--list-parameters"} << "Missing value after '--list-parameters'." << true;
    // A value refused is said in one line: --help would not tell more.
    QTest::newRow("unknown field") << QStringList{"rest-source", "--set", "speed=3"}
                                   << "unknown field 'speed' for rest-source" << false;
    QTest::newRow("bad size") << QStringList{"rest-source", "--size", "0x10"}
                              << "--size takes WxH, each 1 to 20000 pixels" << false;
}

// A real process, so the exact bytes of standard error and the exit code are seen. chopped(1)
// removes the final newline before splitting, so the expected list has no empty last entry.
void TestRenderer::usageErrorsPointToHelp() {
    QFETCH(QStringList, args);
    QFETCH(QString, first);
    QFETCH(bool, pointsToHelp);
    QProcess p;
    p.setWorkingDirectory(dir_.path());
    p.start(QStringLiteral(TOLVANE_RENDER_EXE), args);
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), int(kStatusUsage));
    QCOMPARE(p.readAllStandardOutput(), QByteArray());
    QStringList expected{QStringLiteral("tolvane-render: ") + first};
    if (pointsToHelp)
        expected << QStringLiteral("Try 'tolvane-render --help' for more information.");
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    QVERIFY2(err.endsWith(QLatin1Char('\n')), qPrintable(err));
    QCOMPARE(err.chopped(1).split(QLatin1Char('\n')), expected);
}

// -v works like -V but is kept out of the help; the third row checks it all the same.
void TestRenderer::versionAndItsShortForms_data() {
    QTest::addColumn<QString>("option");
    QTest::newRow("--version") << "--version";
    QTest::newRow("-V") << "-V";
    QTest::newRow("-v, not shown") << "-v";
}

void TestRenderer::versionAndItsShortForms() {
    QFETCH(QString, option);
    const Result r = render({option}, false);
    QCOMPARE(r.status, 0);
    QCOMPARE(r.err, QString());
    // The version comes from the build's TOLVANE_VERSION, so the line changes with it and is never
    // written out by hand here.
    QCOMPARE(r.out, QStringLiteral("tolvane-render " TOLVANE_VERSION "\n"));
    // --help shows -V only.
    const Result help = render({QStringLiteral("--help")}, false);
    QVERIFY(help.out.contains(QStringLiteral("\n  -V, --version ")));
    // \b after -v keeps the regex from matching "-V" or a longer option such as --version.
    QVERIFY(!help.out.contains(QRegularExpression(QStringLiteral("\n  -v\\b"))));
}

// A listed line has five tab-separated columns: the option, the field, the kind (number, whole or
// list), the unit or "-", and the range or choices. listed false means the line must not appear.
void TestRenderer::listParameters_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("line"); // one line of the list
    QTest::addColumn<bool>("listed");
    QTest::newRow("a position in dots") << "moving-source"
                                        << "--set\tx0\tnumber\tdots\t-300..300" << true;
    QTest::newRow("an angular velocity") << "moving-source"
                                         << "--set\tomega\tnumber\trad/s\t-100..100" << true;
    QTest::newRow("a whole number") << "moving-source"
                                    << "--set\tknode\twhole\t-\t1..64" << true;
    QTest::newRow("a list") << "moving-source"
                            << "--set\tmode\tlist\t-\tconstant|file|linear" << true;
    QTest::newRow("a one-dialog command has no --second")
        << "moving-source"
        << "--second\tx0\tnumber\tdots\t-300..300" << false;
    QTest::newRow("the second dialog") << "rest-and-moving"
                                       << "--second\tvc\tnumber\t-\t-0.99..0.99" << true;
    QTest::newRow("and the first") << "rest-and-moving"
                                   << "--set\tvc\tnumber\t-\t-0.99..0.99" << true;
    QTest::newRow("a front") << "front-static"
                             << "--set\tvc\tnumber\t-\t-0.99..0.99" << true;
    QTest::newRow("a front has no node") << "front-static"
                                         << "--set\tknode\twhole\t-\t1..64" << false;
    QTest::newRow("a Coulomb ratio") << "coulomb-rest"
                                     << "--set\trxz\tnumber\t-\t-1..1" << true;
    QTest::newRow("the Coulomb second dialog") << "coulomb-rest-and-move"
                                               << "--second\tryz\tnumber\t-\t-1..1" << true;
}

void TestRenderer::listParameters() {
    QFETCH(QString, command);
    QFETCH(QString, line);
    QFETCH(bool, listed);
    const Result r = render({QStringLiteral("--list-parameters"), command}, false);
    QCOMPARE(r.status, 0);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.lines().contains(line), listed);
    // Listing is no run, whatever else is given.
    const Result withMore = render({QStringLiteral("--list-parameters"), command,
                                    QStringLiteral("gravity"), QStringLiteral("--mono")},
                                   false);
    QCOMPARE(withMore.status, 0);
    QCOMPARE(withMore.out, r.out);
}

void TestRenderer::listParametersOfEveryCommand() {
    // The names each dialog takes, as --set and --second check them, and
    // each accepted at either end of its range.
    for (const Command* c : pictureCommands()) {
        const QString name = QLatin1String(c->render);
        const Result r = render({QStringLiteral("--list-parameters"), name}, false);
        QCOMPARE(r.status, 0);
        QStringList expected;
        for (size_t phase = 0; phase < 2; ++phase)
            for (const DialogField& f : dialogFields(c->dialogs[phase]))
                expected << (phase ? QStringLiteral("--second ") : QStringLiteral("--set ")) +
                                f.name;
        QStringList got;
        for (const QString& l : r.lines()) {
            const QStringList cols = l.split(QLatin1Char('\t'));
            QVERIFY2(cols.size() == 5, qPrintable(l));
            got << cols[0] + QLatin1Char(' ') + cols[1];
            // A range must have two ends, the lower one first; a list offers each choice. Every
            // end and every choice is then given back to parseRenderArgs, which must accept it, so
            // the listed range is one the parser takes.
            const QStringList ends = cols[4].split(QStringLiteral(".."));
            const QStringList values =
                cols[2] == QLatin1String("list") ? cols[4].split(QLatin1Char('|')) : ends;
            if (cols[2] != QLatin1String("list")) {
                QVERIFY2(ends.size() == 2 && ends[0].toDouble() < ends[1].toDouble(),
                         qPrintable(l));
            }
            for (const QString& v : values) {
                const QStringList args{name, cols[0], cols[1] + QLatin1Char('=') + v};
                RenderJob job;
                QString why;
                QVERIFY2(parseRenderArgs(args, job, why) == ParseResult::Run,
                         qPrintable(args.join(QLatin1Char(' ')) + QStringLiteral(": ") + why));
            }
        }
        QCOMPARE(got, expected);
        // A command without a first dialog has no parameters, and its listing must be empty.
        if (c->dialogs[0] == DialogId::None) QCOMPARE(r.out, QString());
    }
}

void TestRenderer::frontCommands_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("report");
    // The source column is the points file's first row. In "static typed", y0 = 30 is written as
    // -30 while x0 = -40 keeps its sign.
    QTest::addColumn<QByteArray>("source"); // the first point: the source
    QTest::newRow("static defaults")
        << QStringList{"front-static"} << "engine=FPFrontP steps=18 points=11323 t=9.5 end=radius"
        << QByteArray("-90,0,10");
    QTest::newRow("static typed") << QStringList{"front-static", "--set", "x0=-40", "--set",
                                                 "y0=30"}
                                  << "engine=FPFrontP steps=18 points=11323 t=9.5 end=radius"
                                  << QByteArray("-40,-30,10");
    QTest::newRow("relativistic") << QStringList{"front-relativistic", "--set", "vc=0.6"}
                                  << "engine=FPFrontP steps=18 points=11323 t=9.5 end=radius"
                                  << QByteArray("0,0,10");
    // The non-relativistic front accepts v/c 1.5, while the relativistic one refuses v/c 1 on the
    // row below.
    QTest::newRow("non-relativistic, v/c above 1")
        << QStringList{"front-non-relativistic", "--set", "vc=1.5"}
        << "engine=FPFrontP steps=18 points=11323 t=9.5 end=radius" << QByteArray("0,0,10");
    QTest::newRow("relativistic, v/c 1")
        << QStringList{"front-relativistic", "--set", "vc=1"}
        << "engine=FPFrontP steps=0 points=0 t=0 end=refused" << QByteArray();
    // For a cancelled or refused run the expected first row is empty: the points file is written
    // with nothing in it, and splitting it gives one empty piece.
    QTest::newRow("cancelled") << QStringList{"front-static", "--cancel"} << "cancelled"
                               << QByteArray();
}

void TestRenderer::frontCommands() {
    QFETCH(QStringList, args);
    QFETCH(QString, report);
    QFETCH(QByteArray, source);
    const QString points = path(QStringLiteral("front.txt"));
    // Removes the previous row's points so the opened file is this row's own.
    QFile::remove(points);
    const Result r = render(args + QStringList{"--points", points});
    QCOMPARE(r.status, report.endsWith(QLatin1String("end=refused")) ? kStatusStopped : 0);
    QCOMPARE(r.lines(), QStringList{report});
    QFile f(points);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> rows = f.readAll().split('\n');
    QCOMPARE(rows.first(), source);
}

void TestRenderer::coulombCommands_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("expected"); // line prefixes
    const QString run = QStringLiteral("engine=CLTrj steps=18767 points=18768 ");
    QTest::newRow("rest defaults") << QStringList{"coulomb-rest"} << QStringList{run};
    QTest::newRow("moving") << QStringList{"coulomb-moving", "--set", "vc=0.5"} << QStringList{run};
    // The second phase with --second knode=3 stops at a different step count from the first, so a
    // second line with its own prefix is expected.
    QTest::newRow("rest and move") << QStringList{"coulomb-rest-and-move", "--second", "knode=3"}
                                   << QStringList{run, "engine=CLTrj steps=18719 "};
    QTest::newRow("cancelled in the second dialog")
        << QStringList{"coulomb-rest-and-move", "--cancel-second"} << QStringList{run, "cancelled"};
    QTest::newRow("cancelled in the first dialog")
        << QStringList{"coulomb-rest-and-move", "--cancel"} << QStringList{"cancelled"};
    QTest::newRow("no node") << QStringList{"coulomb-moving", "--set", "knode=0"}
                             << QStringList{"engine=CLTrj steps=0 points=0 t=0 end=empty"};
    QTest::newRow("v/c 1") << QStringList{"coulomb-moving", "--set", "vc=1"}
                           << QStringList{"engine=CLTrj steps=0 points=0 t=0 end=refused"};
    // OMEGA0 stands for an options file that coulombCommands writes; in its content the third
    // field, omega2, is 1E-300.
    QTest::newRow("bounded") << QStringList{"coulomb-rest", "--set",     "knode=1", "--max-steps",
                                            "5000",         "--options", "OMEGA0"}
                             << QStringList{"engine=CLTrj steps=5000 "};
}

void TestRenderer::coulombCommands() {
    QFETCH(QStringList, args);
    QFETCH(QStringList, expected);
    // When the placeholder is present it is replaced by the written file, and render() is told not
    // to append the fixture's --options, which would give a second one.
    const qsizetype o = args.indexOf(QStringLiteral("OMEGA0"));
    if (o >= 0) {
        // Start-up turns a Coulomb angular velocity of 0 into 40; a tiny one
        // keeps the single node on the x axis, so only the bound ends the run.
        args[o] = test::writeOptionsFile(
            dir_.path(), "20,12,1E-300,0.05\r\n0.001,0.0005,0.5,250,185,180\r\n\"x\"\r\n",
            QStringLiteral("omega0.dat"));
    }
    const Result r = render(args, o < 0);
    // The status says whether any run was refused or had no node.
    const bool stopped = std::any_of(expected.begin(), expected.end(), [](const QString& e) {
        return e.endsWith(QLatin1String("end=refused")) || e.endsWith(QLatin1String("end=empty"));
    });
    QCOMPARE(r.status, stopped ? kStatusStopped : 0);
    const QStringList lines = r.lines();
    QCOMPARE(lines.size(), expected.size());
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(lines[i].startsWith(expected[i]), qPrintable(lines[i]));
}

// Counts rows whose first column, x, is above 0. 18768 rows match the points in the report, and
// the z mode must put more than 5000 of them on the right.
void TestRenderer::coulombAxisModes() {
    // X- draws only X <= 0; Z+ draws on both sides.
    for (const char* axis : {"x", "z"}) {
        const QString points = path(QStringLiteral("coulomb-%1.txt").arg(QLatin1String(axis)));
        const Result r = render({"coulomb-rest", "--axis", axis, "--points", points});
        QCOMPARE(r.status, 0);
        QFile f(points);
        QVERIFY(f.open(QIODevice::ReadOnly));
        int right = 0, rows = 0;
        for (const QByteArray& row : f.readAll().split('\n')) {
            if (row.isEmpty()) continue;
            ++rows;
            right += row.split(',')[0].toDouble() > 0;
        }
        QCOMPARE(rows, 18768);
        if (axis[0] == 'x')
            QCOMPARE(right, 0);
        else
            QVERIFY(right > 5000);
    }
}

namespace {

// Reads frames until the reader returns a null image. Each frame is converted to RGB32 so it
// compares by pixel with other pictures converted the same way, and the delay the reader reports
// is kept beside it when asked for.
QList<QImage> gifFrames(const QString& path, QList<int>* delays = nullptr) {
    QImageReader r(path, "gif");
    QList<QImage> frames;
    for (;;) {
        const QImage f = r.read();
        if (f.isNull()) break;
        frames << f.convertToFormat(QImage::Format_RGB32);
        if (delays) *delays << r.nextImageDelay();
    }
    return frames;
}

// Counts the pixels that are not pure black, the dark background, as a measure of how much is
// drawn.
int ink(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) != qRgb(0, 0, 0);
    return n;
}

} // namespace

// The frames column is the GIF's expected frame count; the line pulse row gives no --frames and
// expects 60.
void TestRenderer::gifOfTheBuildUp_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("frames");
    QTest::newRow("rest source, 30 frames") << QStringList{"rest-source", "--frames", "30"} << 30;
    QTest::newRow("two phases, one after the other")
        << QStringList{"rest-and-moving", "--frames", "12", "--second", "vc=0.5"} << 12;
    QTest::newRow("fronts") << QStringList{"front-static", "--frames", "8", "--fps", "4"} << 8;
    QTest::newRow("line pulse") << QStringList{"dragging", "--seed", "2"} << 60;
    QTest::newRow("spin chart: no time, every frame finished")
        << QStringList{"spin-distribution", "--frames", "3"} << 3;
}

void TestRenderer::gifOfTheBuildUp() {
    QFETCH(QStringList, args);
    QFETCH(int, frames);
    const QString gif = path(QStringLiteral("build-up.gif"));
    const QString bmp = path(QStringLiteral("build-up.bmp"));
    // --out writes the finished picture beside the GIF, so the last frame can be compared with it.
    const Result r = render(args + QStringList{"--gif", gif, "--out", bmp});
    QCOMPARE(r.status, 0);
    QList<int> delays;
    const QList<QImage> f = gifFrames(gif, &delays);
    QCOMPARE(f.size(), frames);
    // The last frame is the finished picture, held for two seconds.
    QCOMPARE(f.last(), QImage(bmp, "BMP").convertToFormat(QImage::Format_RGB32));
    QCOMPARE(delays.last(), 2000);
    const bool timed = !args.contains(QStringLiteral("spin-distribution"));
    if (timed) {
        // The drawn area grows frame by frame.
        for (int i = 1; i < f.size(); ++i)
            QVERIFY2(ink(f[i]) >= ink(f[i - 1]), qPrintable(QString::number(i)));
        QVERIFY(ink(f.first()) < ink(f.last()));
        // Delays are in milliseconds: 50 without --fps, and 1000/4 = 250 at --fps 4.
        QCOMPARE(delays.first(), args.contains(QStringLiteral("--fps")) ? 250 : 50);
    } else {
        // The spin chart has no time to build up, so the first frame is already the finished
        // picture.
        QCOMPARE(f.first(), f.last());
    }
}

void TestRenderer::sweep() {
    // One process, one finished picture per value, each equal to a separate
    // run with that value typed.
    const QString gif = path(QStringLiteral("sweep.gif"));
    const Result r = render({"moving-source", "--sweep", "vc=0:0.8:5", "--gif", gif, "--out",
                             path(QStringLiteral("sweep-%02d.png"))});
    QCOMPARE(r.status, 0);
    // vc=0:0.8:5 gives five values, 0 to 0.8 in steps of 0.8/4 = 0.2, each announced by a run=
    // line.
    QCOMPARE(r.lines().filter(QStringLiteral("run=")),
             (QStringList{"run=1 vc=0", "run=2 vc=0.2", "run=3 vc=0.4", "run=4 vc=0.6",
                          "run=5 vc=0.8"}));
    const QList<QImage> frames = gifFrames(gif);
    QCOMPARE(frames.size(), 5);
    for (int i = 0; i < 5; ++i) {
        const QString single = path(QStringLiteral("single.bmp"));
        QCOMPARE(render({"moving-source", "--set", QStringLiteral("vc=%1").arg(i * 0.2), "--out",
                         single})
                     .status,
                 0);
        const QImage expected = QImage(single, "BMP").convertToFormat(QImage::Format_RGB32);
        QCOMPARE(frames[i], expected);
        // arg(i + 1, 2, 10, '0') pads to two digits, 01 to 05, the same names the %02d pattern
        // gives.
        QCOMPARE(QImage(path(QStringLiteral("sweep-%1.png").arg(i + 1, 2, 10, QLatin1Char('0'))))
                     .convertToFormat(QImage::Format_RGB32),
                 expected);
        if (i > 0) QVERIFY(frames[i] != frames[i - 1]);
    }
    // A value the run refuses gives a picture with the message on its last row,
    // and the sweep goes on.
    const Result refused = render(
        {"moving-source", "--sweep", "vc=0.9:1.1:3", "--out", path(QStringLiteral("r-%d.png"))});
    QCOMPARE(refused.status, kStatusStopped);
    QVERIFY(refused.out.contains(QStringLiteral("run=2 vc=1\nengine=SPTrj steps=0 points=0 t=0 "
                                                "end=refused")));
    QVERIFY(refused.out.contains(QStringLiteral("run=3 vc=1.1\n")));
    const QImage picture(path(QStringLiteral("r-2.png")));
    QVERIFY(!picture.isNull());
    // The bottom 1/24 of the picture, from row height * 23/24, must hold more than 50 non-black
    // pixels: the refusal's text.
    QImage lastRow =
        picture.copy(0, picture.height() * 23 / 24, picture.width(), picture.height() / 24);
    QVERIFY(ink(lastRow) > 50);
}

// Each row must fit the 1 GiB bound. "one frame at the bound" counts three of 9459 x 9459 x 4 =
// 357890724 bytes, 1073672172 in all, just under 1073741824.
void TestRenderer::heldPicturesWithinTheBound_data() {
    QTest::addColumn<QStringList>("args");
    // 1000 frames of the default 624 x 400: 998,400,000 bytes.
    QTest::newRow("most frames at the default size")
        << QStringList{"rest-source", "--gif", "x.gif", "--frames", "1000"};
    // The picture, the writer's copy and the frame: three of 9459 x 9459.
    QTest::newRow("one frame at the bound")
        << QStringList{"rest-source", "--size", "9459x9459", "--gif", "x.gif", "--frames", "1"};
    // Written as they are made: only one picture counts, however many values.
    QTest::newRow("sweep of 1000 pictures")
        << QStringList{"moving-source", "--sweep", "vc=0:1:1000", "--gif", "x.gif"};
    QTest::newRow("sweep at 8000 x 8000") << QStringList{
        "moving-source", "--size", "8000x8000", "--sweep", "vc=0:1:2", "--gif", "x.gif"};
    // The jobs are lowered to what fits, not refused.
    QTest::newRow("sweep at 8000 x 8000 on 64 jobs")
        << QStringList{"moving-source", "--size",  "8000x8000", "--sweep", "vc=0:1:2",
                       "--out",         "x%d.png", "--jobs",    "64"};
    // The surface and the writer's copy: two of 11585 x 11585.
    QTest::newRow("single picture at the bound")
        << QStringList{"rest-source", "--size", "11585x11585", "--out", "x.png"};
    QTest::newRow("largest picture without a file")
        << QStringList{"rest-source", "--size", "16000x16000"};
}

// Parsing alone must accept the row and give no message; nothing is drawn, so large sizes cost no
// time.
void TestRenderer::heldPicturesWithinTheBound() {
    QFETCH(QStringList, args);
    RenderJob job;
    QString message;
    QCOMPARE(parseRenderArgs(args, job, message), ParseResult::Run);
    QVERIFY2(message.isEmpty(), qPrintable(message));
}

// vc=1:0:3 runs downwards in steps of 0.5. The last two rows end near the largest double: their
// spans, 2e308 and 3.4e308, are beyond it, yet every value must come out finite and exactly as the
// expected column gives.
void TestRenderer::sweepValues_data() {
    QTest::addColumn<QString>("sweep");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("upwards") << "vc=0:0.8:5" << QStringList{"0", "0.2", "0.4", "0.6", "0.8"};
    QTest::newRow("downwards") << "vc=1:0:3" << QStringList{"1", "0.5", "0"};
    QTest::newRow("one value twice") << "x0=3:3:2" << QStringList{"3", "3"};
    QTest::newRow("ends near the largest double")
        << "x0=1e308:-1e308:3" << QStringList{"1e+308", "0", "-1e+308"};
    QTest::newRow("whole range of doubles")
        << "x0=-1.7e308:1.7e308:5"
        << QStringList{"-1.7e+308", "-8.5e+307", "0", "8.5e+307", "1.7e+308"};
}

void TestRenderer::sweepValues() {
    // Typed into the dialog as they are: each a finite number, the ends as given.
    QFETCH(QString, sweep);
    QFETCH(QStringList, values);
    RenderJob job;
    QString message;
    QCOMPARE(parseRenderArgs({"rest-source", "--sweep", sweep, "--gif", "x.gif"}, job, message),
             ParseResult::Run);
    // sweepValues holds each value as the text typed into the dialog, in run order, as the
    // expected column lists it.
    QCOMPARE(job.sweepValues, values);
}

// An empty name means parseRunPattern must refuse, and why is the start of the reason it gives.
void TestRenderer::runPatternExpansion_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("run");
    QTest::addColumn<QString>("name"); // empty: refused
    QTest::addColumn<QString>("why");
    QTest::newRow("plain") << "vc-%d.png" << 7 << "vc-7.png"
                           << "";
    QTest::newRow("padded") << "vc-%03d.png" << 7 << "vc-007.png"
                            << "";
    // Padding is a minimum width: %02d with 1000 gives all four digits, not a cut to two.
    QTest::newRow("wider than the padding") << "vc-%02d.png" << 1000 << "vc-1000.png"
                                            << "";
    QTest::newRow("widest padding") << "%09d" << 42 << "000000042"
                                    << "";
    // As in printf, the sign counts toward the width: %03d with -3 gives -03.
    QTest::newRow("sign inside the width") << "%03d" << -3 << "-03"
                                           << "";
    QTest::newRow("only the number") << "%d" << 12 << "12"
                                     << "";
    QTest::newRow("number as wide as the padding") << "%02d" << 10 << "10"
                                                   << "";
    QTest::newRow("no number") << "vc.png" << 1 << ""
                               << "has no %d";
    QTest::newRow("two numbers") << "%d-%d" << 1 << ""
                                 << "has more than one %d";
    QTest::newRow("string") << "a-%s%d" << 1 << ""
                            << "has %s, which is not %d or %0Nd";
    QTest::newRow("escaped percent") << "a-%%d" << 1 << ""
                                     << "has %%,";
    QTest::newRow("width from an argument") << "%*d" << 1 << ""
                                            << "has %*d,";
    QTest::newRow("width not a number") << "%0xd" << 1 << ""
                                        << "has %0x,";
    QTest::newRow("padding without a width") << "%0d" << 1 << ""
                                             << "has %0d,";
    // Padding is allowed from 1 to 9 digits, so %010d with ten is refused.
    QTest::newRow("ten digits") << "%010d" << 1 << ""
                                << "has %010d,";
    QTest::newRow("lone percent") << "%d%" << 1 << ""
                                  << "ends in a lone %";
}

void TestRenderer::runPatternExpansion() {
    QFETCH(QString, pattern);
    QFETCH(int, run);
    QFETCH(QString, name);
    QFETCH(QString, why);
    QString reason;
    const std::optional<RunPattern> parsed = parseRunPattern(pattern, &reason);
    // A name is expected exactly when the pattern parses; the expansion is checked only then, the
    // reason only otherwise.
    QCOMPARE(parsed.has_value(), !name.isEmpty());
    if (parsed)
        QCOMPARE(expandRunPattern(*parsed, run), name);
    else
        QVERIFY2(reason.startsWith(why), qPrintable(reason));
}

void TestRenderer::sweepJobsChangeNothing_data() {
    QTest::addColumn<QStringList>("args"); // written into the folder OUT
    // The rows mix empty runs, random points drawn from a fixed --seed, and refused runs, so the
    // comparison covers output of every kind.
    QTest::newRow("empty runs among the values, files and a GIF") << QStringList{
        "rest-source", "--sweep", "knode=-1:3:5", "--out", "OUT/p-%d.png", "--gif", "OUT/g.gif"};
    QTest::newRow("random points as vector files")
        << QStringList{"dragging", "--sweep", "vc=0:0.5:4", "--seed", "7", "--out", "OUT/d-%d.svg"};
    QTest::newRow("refused runs") << QStringList{"moving-source", "--sweep", "vc=0.5:1.5:3",
                                                 "--out", "OUT/m-%d.bmp"};
}

void TestRenderer::sweepJobsChangeNothing() {
    // Values drawn at once give the same output, status and files, byte for
    // byte and in the same order, as one after the other.
    QFETCH(QStringList, args);
    QList<Result> results;
    QList<QMap<QString, QByteArray>> files;
    // Each jobs count gets its own folder. The folder path is turned back into OUT in the output
    // and standard error, so the two runs compare as text.
    for (const char* jobs : {"1", "3"}) {
        QTemporaryDir out;
        QStringList a = args;
        for (QString& s : a)
            s.replace(QLatin1String("OUT"), out.path());
        Result r = render(a + QStringList{"--jobs", QLatin1String(jobs)});
        r.out.replace(out.path(), QLatin1String("OUT"));
        r.err.replace(out.path(), QLatin1String("OUT"));
        results << r;
        QMap<QString, QByteArray> written;
        for (const QString& f : QDir(out.path()).entryList(QDir::Files)) {
            QFile file(out.filePath(f));
            QVERIFY(file.open(QIODevice::ReadOnly));
            written.insert(f, file.readAll());
        }
        QVERIFY(!written.isEmpty());
        files << written;
    }
    QCOMPARE(results[1].status, results[0].status);
    QCOMPARE(results[1].out, results[0].out);
    QCOMPARE(results[1].err, results[0].err);
    QCOMPARE(files[1].keys(), files[0].keys());
    // Both runs must write the same names, and each file must hold the same bytes.
    QVERIFY(files[1] == files[0]);
    // At least three runs, so that three jobs really have values to share.
    QVERIFY(results[0].out.count(QStringLiteral("run=")) >= 3);
}

void TestRenderer::sweepNumberedFiles_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("files"); // PNG for .png, BMP otherwise
    QTest::newRow("plain") << "p-%d.png" << 2 << QStringList{"p-1.png", "p-2.png"};
    QTest::newRow("padded") << "p-%03d.png" << 3
                            << QStringList{"p-001.png", "p-002.png", "p-003.png"};
    // %01d with 10 runs gives p-10.bmp for the tenth, wider than the padding.
    QTest::newRow("runs wider than the padding")
        << "p-%01d.bmp" << 10
        << QStringList{"p-1.bmp", "p-2.bmp", "p-3.bmp", "p-4.bmp", "p-5.bmp",
                       "p-6.bmp", "p-7.bmp", "p-8.bmp", "p-9.bmp", "p-10.bmp"};
    QTest::newRow("only the number") << "%02d.bmp" << 2 << QStringList{"01.bmp", "02.bmp"};
    QTest::newRow("vector pictures") << "p-%d.svg" << 2 << QStringList{"p-1.svg", "p-2.svg"};
}

void TestRenderer::sweepNumberedFiles() {
    QFETCH(QString, pattern);
    QFETCH(int, count);
    QFETCH(QStringList, files);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // --max-steps 20 keeps each run short; only the names and formats of the files are checked.
    const Result r = render({"rest-source", "--sweep", QStringLiteral("vc=0:0.5:%1").arg(count),
                             "--max-steps", "20", "--out", dir.filePath(pattern)});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.lines().filter(QStringLiteral("run=")).size(), count);
    QStringList written = QDir(dir.path()).entryList(QDir::Files);
    // entryList order is not relied on; both lists are sorted before comparing.
    std::sort(written.begin(), written.end());
    std::sort(files.begin(), files.end());
    QCOMPARE(written, files);
    for (const QString& f : files) {
        if (f.endsWith(QLatin1String(".svg"))) {
            QVERIFY(QSvgRenderer(dir.filePath(f)).isValid());
            continue;
        }
        QImageReader reader(dir.filePath(f));
        // QImageReader detects the format from the content, so the ending must have chosen PNG or
        // BMP when the file was written.
        QCOMPARE(reader.format(),
                 f.endsWith(QLatin1String(".png")) ? QByteArray("png") : QByteArray("bmp"));
        QVERIFY(!reader.read().isNull());
    }
}

// statesTheRule says whether the message also spells out the rule for a pattern; the last two rows
// refuse a valid pattern for a file clash and do not state it.
void TestRenderer::sweepOutPatternRefused_data() {
    QTest::addColumn<QString>("out");
    QTest::addColumn<QStringList>("more");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("statesTheRule");
    const QStringList none;
    QTest::newRow("string") << "a-%s%d.png" << none << "--out a-%s%d.png has %s, which is not"
                            << true;
    QTest::newRow("store") << "a-%n%d.png" << none << "has %n," << true;
    QTest::newRow("two numbers") << "a-%d-%d.png" << none << "has more than one %d" << true;
    QTest::newRow("escaped percent") << "a-%%d.png" << none << "has %%," << true;
    QTest::newRow("escaped percent beside a number") << "a-%%-%d.png" << none << "has %%," << true;
    QTest::newRow("no number") << "a.png" << none << "has no %d" << true;
    QTest::newRow("no number beside --gif")
        << "a.png" << QStringList{"--gif", "a.gif"} << "has no %d" << true;
    QTest::newRow("width from an argument") << "a-%*d.png" << none << "has %*d," << true;
    QTest::newRow("width not a number") << "a-%0xd.png" << none << "has %0x," << true;
    QTest::newRow("spaces for padding") << "a-%3d.png" << none << "has %3d," << true;
    QTest::newRow("left aligned") << "a-%-3d.png" << none << "has %-3d," << true;
    QTest::newRow("ten digits") << "a-%010d.png" << none << "has %010d," << true;
    QTest::newRow("long") << "a-%ld.png" << none << "has %ld," << true;
    QTest::newRow("lone percent") << "a-%d.png%" << none << "ends in a lone %" << true;
    // r%d/../a.png resolves to a.png in every run; the message names the second run's spelling as
    // the one that repeats the first.
    QTest::newRow("one file in the end")
        << "r%d/../a.png" << none << "gives runs 1 and 2 the same file r2/../a.png" << false;
    QTest::newRow("--gif among the pictures")
        << "a-%d.png" << QStringList{"--gif", "./a-2.png"}
        << "--gif ./a-2.png is also the --out file of run 2" << false;
}

void TestRenderer::sweepOutPatternRefused() {
    // As a process: printf with these names crashed or wrote memory.
    QFETCH(QString, out);
    QFETCH(QStringList, more);
    QFETCH(QString, reason);
    QFETCH(bool, statesTheRule);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral(TOLVANE_RENDER_EXE),
            QStringList{"rest-source", "--sweep", "vc=0:0.5:2", "--out", out} + more);
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 2);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    QVERIFY2(err.startsWith(QStringLiteral("tolvane-render: --sweep: ")), qPrintable(err));
    QVERIFY2(err.contains(reason), qPrintable(err));
    QCOMPARE(err.contains(QStringLiteral("one %d or %0Nd (N from 1 to 9) and no other %")),
             statesTheRule);
    QCOMPARE(err.count(QLatin1Char('\n')), 1);
    QVERIFY(p.readAllStandardOutput().isEmpty());
    // The working folder is the temporary one, so relative names would land there; it must stay
    // empty.
    QVERIFY(QDir(dir.path()).isEmpty());
}

namespace {

// The size of the file that process `pid` is writing unnamed in `dir` (a
// file written whole is made there without a name, then linked in), or -1
// while it has none open.
qint64 unnamedFileSize(qint64 pid, const QString& dir) {
    // Each entry in /proc/PID/fd is a link to an open file. A file still open but with no name
    // shows " (deleted)" after its path. stat() follows the fd link to the file, so st_size is the
    // bytes written so far; the first such file in dir is the one returned.
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString& fd : QDir(fds).entryList(QDir::AllEntries | QDir::System)) {
        const QByteArray link = QFile::encodeName(fds + QLatin1Char('/') + fd);
        char buf[4096];
        const ssize_t n = readlink(link.constData(), buf, sizeof buf);
        // A descriptor closed between listing and reading gives n <= 0 and is skipped.
        if (n <= 0) continue;
        const QString target = QFile::decodeName(QByteArray(buf, n));
        if (!target.startsWith(dir + QLatin1Char('/')) ||
            !target.endsWith(QLatin1String(" (deleted)")))
            continue;
        struct stat st {};
        if (stat(link.constData(), &st) == 0) return st.st_size;
    }
    return -1;
}

} // namespace

// The written column is how far a file must grow before the kill: 8 << 20 is 8388608 bytes, 256 <<
// 10 is 262144.
void TestRenderer::killedWhileWritingLeavesTheOldFile_data() {
    QTest::addColumn<QStringList>("args"); // @ stands for the file written
    QTest::addColumn<qint64>("written");   // bytes written when it is killed
    QTest::addColumn<QString>("name");     // of the file, old and new
    QTest::newRow("large points file")
        << QStringList{"rest-source", "--set", "knode=1000", "--points", "@"} << qint64(8 << 20)
        << "old";
    QTest::newRow("GIF of a build-up")
        << QStringList{"rest-source", "--gif", "@", "--frames", "1000"} << qint64(256 << 10)
        << "old";
    QTest::newRow("GIF of a sweep")
        << QStringList{"moving-source", "--sweep", "vc=0:0.9:1000", "--gif", "@"}
        << qint64(256 << 10) << "old";
    QTest::newRow("MP4 of a build-up")
        << QStringList{"rest-source", "--video", "@", "--frames", "1000", "--frame", "1920x1080"}
        << qint64(256 << 10) << "old.mp4";
    QTest::newRow("WebM of a build-up")
        << QStringList{"rest-source", "--video", "@", "--frames", "1000", "--frame", "1920x1080"}
        << qint64(256 << 10) << "old.webm";
    QTest::newRow("MP4 of a sweep")
        << QStringList{"moving-source", "--sweep", "vc=0:0.9:1000", "--video", "@"}
        << qint64(256 << 10) << "old.mp4";
}

void TestRenderer::killedWhileWritingLeavesTheOldFile() {
    // SIGKILL in the middle of writing: the old file stays as it was and
    // nothing is left beside it.
    QFETCH(QStringList, args);
    QFETCH(qint64, written);
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(name);
    {
        // The old file's content is fixed text, so any change or truncation by the renderer shows
        // when it is read back.
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the old file");
    }
    // Every "@" becomes the target; the rows' arguments hold "@" only where the file goes.
    args.replaceInStrings(QStringLiteral("@"), target);
    QProcess p;
    p.start(QStringLiteral(TOLVANE_RENDER_EXE), args + QStringList{"--options", options_});
    QVERIFY(p.waitForStarted());
    QElapsedTimer clock;
    clock.start();
    // Polls every 5 ms until the unnamed file has grown to the row's size. This way the kill falls
    // during the write, not before it starts or after the file is linked in.
    while (unnamedFileSize(p.processId(), dir.path()) < written) {
        QVERIFY2(p.state() == QProcess::Running, "ended before it was killed");
        // Only a bound against a hang: under the sanitizers on a busy
        // machine a thousand GIF frames take minutes.
        QVERIFY2(clock.elapsed() < 300000, "wrote too little in five minutes");
        QTest::qWait(5);
    }
    // QProcess::kill sends SIGKILL, so the renderer runs no cleanup; the exit status must be
    // CrashExit.
    p.kill();
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitStatus(), QProcess::CrashExit);
    QFile f(target);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("the old file"));
    // Hidden entries are listed too, so a leftover temporary file of any name would be seen; only
    // the old file may remain.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{name});
}

// Each row must answer before the application object is made: help, the list, and usage errors.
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
    // A runtime folder that is a file warns, whatever the renderer does for an
    // unset one.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString notAFolder = dir.filePath(QStringLiteral("runtime"));
    QVERIFY(QFile(notAFolder).open(QIODevice::WriteOnly));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // XDG_RUNTIME_DIR names a regular file, and QT_FATAL_WARNINGS=1 makes Qt abort at its first
    // warning.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), notAFolder);
    env.insert(QStringLiteral("QT_FATAL_WARNINGS"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral(TOLVANE_RENDER_EXE), args);
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), status);

    // The same environment does stop a run that needs the application.
    p.start(QStringLiteral(TOLVANE_RENDER_EXE), {QStringLiteral("spin-distribution")});
    QVERIFY(p.waitForFinished(60000));
    // The control run needs the application object, so it must fail in this environment, by a
    // crash or a nonzero code; otherwise the rows above would prove nothing.
    QVERIFY(p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0);
}

// firstLine is the expected start of standard output, so refused and empty runs are checked along
// with a drawn one.
void TestRenderer::defaultOptionsOutsideTheWorkingFolder_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("firstLine"); // of standard output
    QTest::newRow("the default picture")
        << QStringList{"rest-source"} << 0 << "engine=SPTrj steps=";
    QTest::newRow("a refused run still refused")
        << QStringList{"moving-source", "--set", "vc=1"} << kStatusStopped
        << "engine=SPTrj steps=0 points=0 t=0 end=refused";
    QTest::newRow("no node") << QStringList{"gravity", "--set", "knode=0"} << kStatusStopped
                             << "engine=GrTrj steps=0 points=0 t=0 end=empty";
}

void TestRenderer::defaultOptionsOutsideTheWorkingFolder() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, firstLine);
    // In a folder without Option.dat and without --options: the defaults the
    // build keeps beside its programs, as an installed renderer takes those
    // of <prefix>/share/tolvane.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Beside the renderer program the build keeps share/tolvane/Option.dat, and defaultOptionsFile
    // given the program's folder must return that path.
    const QString defaults = QFileInfo(QStringLiteral(TOLVANE_RENDER_EXE)).absolutePath() +
                             QStringLiteral("/share/tolvane/Option.dat");
    QVERIFY(QFileInfo(defaults).isFile());
    QCOMPARE(tolvane::defaultOptionsFile(QFileInfo(QStringLiteral(TOLVANE_RENDER_EXE)).path()),
             defaults);
    QProcess p;
    p.setWorkingDirectory(dir.path());
    // A fixed seed, so the picture drawn with the defaults and the one with them named can be
    // compared pixel for pixel.
    const QStringList common{"--seed", "1", "--out"};
    p.start(QStringLiteral(TOLVANE_RENDER_EXE), args + common + QStringList{"here.png"});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), status);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(out.startsWith(firstLine), qPrintable(out));
    QVERIFY2(err.startsWith(
                 QStringLiteral(
                     "tolvane-render: no Option.dat here; using the default options from %1\n")
                     .arg(defaults)),
             qPrintable(err));
    QVERIFY(!err.contains(QStringLiteral("Option Data file not find.")));
    // The renderer reads the default file where it is and does not copy Option.dat into the
    // working folder.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("Option.dat"))));

    // The same picture as with those options named; then nothing is said.
    p.start(QStringLiteral(TOLVANE_RENDER_EXE),
            args + common + QStringList{"named.png", "--options", defaults});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), status);
    QVERIFY(!p.readAllStandardError().contains("default options"));
    const QImage here(dir.filePath(QStringLiteral("here.png")));
    QVERIFY(!here.isNull());
    QCOMPARE(here, QImage(dir.filePath(QStringLiteral("named.png"))));

    // An Option.dat in the working folder wins, even one that cannot be read:
    // the program's own message says so.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Option.dat")));
    p.start(QStringLiteral(TOLVANE_RENDER_EXE), args + common + QStringList{"own.png"});
    QVERIFY(p.waitForFinished(60000));
    const QString ownErr = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(ownErr.startsWith(QStringLiteral("The options file \"Option.dat\" is not a regular "
                                              "file and was not read.")),
             qPrintable(ownErr));
    QVERIFY(!ownErr.contains(QStringLiteral("default options")));
}

// TMPDIR points at a fresh folder, so any folder the renderer made in place of the runtime one
// would show in the final listing.
void TestRenderer::quietWithoutRuntimeFolder() {
    // As under su or in a bare container: no XDG_RUNTIME_DIR. Qt's warning
    // about it would abort with fatal warnings; the run is silent instead and
    // leaves no folder behind.
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.insert(QStringLiteral("QT_FATAL_WARNINGS"), QStringLiteral("1"));
    env.insert(QStringLiteral("TMPDIR"), tmp.path());
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir_.path());
    p.start(QStringLiteral(TOLVANE_RENDER_EXE),
            {QStringLiteral("spin-distribution"), QStringLiteral("--out"),
             path(QStringLiteral("quiet.png"))});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(p.readAllStandardError(), QByteArray());
    QVERIFY(QFileInfo(path(QStringLiteral("quiet.png"))).size() > 0);
    QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

// The end column is the end of the last report line; why is a fragment of standard error, empty
// when it must stay empty. addRow makes two rows for each of four pictures, the same omegas
// failing in different ways.
void TestRenderer::brokenRunsStop_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("end"); // the end of the (last) engine line
    QTest::addColumn<QString>("why"); // what standard error says
    const QString notFinite = QStringLiteral("is no longer a finite number");
    const QString standing = QStringLiteral("a time step no longer changes the time (t + dt = t");
    for (const char* picture : {"aberration", "dragging", "non-rel-dragging", "schrodinger"}) {
        QTest::addRow("%s, angular velocity 1e-300", picture)
            << QStringList{picture, "--set", "omega=1e-300"} << int(kStatusStopped) << "end=refused"
            << notFinite;
        QTest::addRow("%s, angular velocity 1e300", picture)
            << QStringList{picture, "--set", "omega=1e300"} << int(kStatusStopped) << "end=refused"
            << standing;
    }
    // Its time moves on by a few parts in 10^16 a step: the step bound ends
    // it, with the bound's message, in a few seconds.
    QTest::newRow("dragging, angular velocity 1e10")
        << QStringList{"dragging", "--set", "omega=1e10"} << 0 << "end=limit"
        << "The picture was stopped at time step 10000000";
    // exp() of the acceleration overflows as the node turns.
    QTest::newRow("gravity, acceleration 1e300")
        << QStringList{"gravity", "--options", "@/accel.dat"} << int(kStatusStopped)
        << "end=refused"
        << "the position x = Inf is no longer a finite number";
    QTest::newRow("ordinary picture still ends at its radius")
        << QStringList{"dragging"} << 0 << "end=radius"
        << "";
}

void TestRenderer::brokenRunsStop() {
    // A run whose numbers stop meaning anything ends at once, as refused,
    // instead of drawing nothing to its bound or ending as if it had
    // reached its radius.
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, end);
    QFETCH(QString, why);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // accel.dat is written in every row, with accel, the fourth field, at 1e300; only the gravity
    // row names it through "@/".
    test::writeOptionsFile(dir.path(), "20,12,40,1e300\r\n0.001,0.0005,0.5,250,185,180\r\n\"\"\r\n",
                           QStringLiteral("accel.dat"));
    args.replaceInStrings(QStringLiteral("@/"), dir.path() + QLatin1Char('/'));
    // A row that names its own --options gets no second one from render().
    const Result r = render(args + QStringList{"--seed", "1"}, !args.contains("--options"));
    QCOMPARE(r.status, status);
    QVERIFY2(!r.lines().isEmpty() && r.lines().last().endsWith(end), qPrintable(r.out));
    if (why.isEmpty())
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    else
        QVERIFY2(r.err.contains(why), qPrintable(r.err));
}

// In the link rows, link.png, or link1.png for a sweep whose %d gives 1, is made as a link to the
// file named in the column, before that file exists.
void TestRenderer::sharedOutputFileRefused_data() {
    QTest::addColumn<QStringList>("args"); // @/ is a fresh folder
    QTest::addColumn<QString>("link");     // @/link.png leads here, if given
    QTest::addColumn<QString>("why");
    QTest::newRow("picture and points")
        << QStringList{"rest-source", "--out", "@/o.png", "--points", "@/o.png"} << ""
        << "--out @/o.png and --points @/o.png name one file";
    QTest::newRow("picture and GIF")
        << QStringList{"rest-source", "--out", "@/p.png", "--gif", "@/p.png"} << ""
        << "--out @/p.png and --gif @/p.png name one file";
    QTest::newRow("GIF and points")
        << QStringList{"rest-source", "--gif", "@/g.gif", "--points", "@/g.gif"} << ""
        << "--points @/g.gif and --gif @/g.gif name one file";
    QTest::newRow("scene and picture")
        << QStringList{"rest-source", "--save-scene", "@/s.png", "--out", "@/s.png"} << ""
        << "--out @/s.png and --save-scene @/s.png name one file";
    QTest::newRow("scene and points")
        << QStringList{"rest-source", "--points", "@/s.txt", "--save-scene", "@/s.txt"} << ""
        << "--points @/s.txt and --save-scene @/s.txt name one file";
    // "@/./sub/../p.png" spells @/p.png another way; the folder sub is made so the path resolves.
    QTest::newRow("one file by two spellings")
        << QStringList{"rest-source", "--out", "@/p.png", "--points", "@/./sub/../p.png"} << ""
        << "name one file";
    QTest::newRow("a link to a file not yet written")
        << QStringList{"rest-source", "--out", "@/link.png", "--gif", "@/g.gif"} << "g.gif"
        << "--out @/link.png and --gif @/g.gif name one file";
    QTest::newRow("a sweep's file a link to its GIF")
        << QStringList{"moving-source", "--sweep", "vc=0:0.5:2", "--out",
                       "@/link%d.png",  "--gif",   "@/s.gif"}
        << "s.gif"
        << "--out of run 1 @/link1.png and --gif @/s.gif name one file";
}

void TestRenderer::sharedOutputFileRefused() {
    // The last writer would win and the run look done: a usage error before
    // any run instead, and nothing written.
    QFETCH(QStringList, args);
    QFETCH(QString, link);
    QFETCH(QString, why);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString at = dir.path() + QLatin1Char('/');
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    QStringList made{QStringLiteral("sub")};
    if (!link.isEmpty()) {
        const QString name = args.contains(QStringLiteral("--sweep")) ? QStringLiteral("link1.png")
                                                                      : QStringLiteral("link.png");
        // QFile::link with a relative target makes a link pointing at g.gif or s.gif in the same
        // folder, a file not yet written.
        QVERIFY(QFile::link(link, at + name));
        made << name;
    }
    args.replaceInStrings(QStringLiteral("@/"), at);
    const Result r = render(args);
    QCOMPARE(r.status, kStatusUsage);
    QVERIFY2(r.err.contains(QString(why).replace(QStringLiteral("@/"), at)), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    made.sort();
    // Only sub and the link may be present afterwards; System lists the dangling link, so any file
    // the refused run wrote would show.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             made);
}

// Every row that prints something on standard output must end with kStatusFile; a usage error
// prints only to standard error, so it keeps kStatusUsage.
void TestRenderer::standardOutputFailure_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    const QString full = QStringLiteral("tolvane-render: cannot write standard output: ");
    QTest::newRow("a picture") << QStringList{"rest-source", "--out", "a.png"} << int(kStatusFile);
    QTest::newRow("a refused run")
        << QStringList{"moving-source", "--set", "vc=1"} << int(kStatusFile);
    QTest::newRow("--list") << QStringList{"--list"} << int(kStatusFile);
    QTest::newRow("--help") << QStringList{"--help"} << int(kStatusFile);
    QTest::newRow("--version") << QStringList{"--version"} << int(kStatusFile);
    // Nothing goes to standard output: nothing fails there.
    QTest::newRow("a usage error") << QStringList{"warp-drive"} << int(kStatusUsage);
}

void TestRenderer::standardOutputFailure() {
    // A full disk under standard output: the lines are lost, and the exit
    // status and standard error say so.
    if (!QFileInfo(QStringLiteral("/dev/full")).exists()) QSKIP("no /dev/full here");
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess p;
    p.setWorkingDirectory(dir.path());
    // Writes to /dev/full fail with "No space left on device", the text the expected message ends
    // with.
    p.setStandardOutputFile(QStringLiteral("/dev/full"));
    // Options are appended only for a command; --list, --help and --version take none.
    if (!args.first().startsWith(QLatin1String("--"))) args << "--options" << options_;
    p.start(QStringLiteral(TOLVANE_RENDER_EXE), args);
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), status);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    const QString said =
        QStringLiteral("tolvane-render: cannot write standard output: No space left on device\n");
    if (status == kStatusFile)
        QVERIFY2(err.endsWith(said), qPrintable(err));
    else
        QVERIFY2(!err.contains(QStringLiteral("standard output")), qPrintable(err));
}

// Every row has 32767 nodes. As SVG or PDF the recording passes its bound and the run stops; as
// PNG, with --max-points raised to 3000000, it is drawn and ends at its limit.
void TestRenderer::vectorRecordingBounded_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("end");
    QTest::newRow("SVG of 32767 nodes")
        << QStringList{"rest-source", "--set", "knode=32767", "--out", "@/c.svg"}
        << int(kStatusStopped) << "end=stopped";
    QTest::newRow("PDF of 32767 nodes, with points")
        << QStringList{"rest-source", "--set",    "knode=32767", "--out",
                       "@/c.pdf",     "--points", "@/c.txt"}
        << int(kStatusStopped) << "end=stopped";
    QTest::newRow("line pulse SVG of 32767 nodes")
        << QStringList{"aberration", "--set", "knode=32767", "--seed", "1", "--out", "@/a.svg"}
        << int(kStatusStopped) << "end=stopped";
    QTest::newRow("the same as PNG is drawn")
        << QStringList{"rest-source", "--set", "knode=32767", "--max-points",
                       "3000000",     "--out", "@/c.png"}
        << 0 << "end=limit";
}

void TestRenderer::vectorRecordingBounded() {
    // A vector picture keeps its drawing calls; past their bound the run
    // stops instead of exhausting memory, and no file is written.
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, end);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    args.replaceInStrings(QStringLiteral("@/"), dir.path() + QLatin1Char('/'));
    const Result r = render(args);
    QCOMPARE(r.status, status);
    QVERIFY2(!r.lines().isEmpty() && r.lines().last().endsWith(end), qPrintable(r.out));
    // Hidden and system entries are listed too, so a partly written file or leftover temporary
    // file would show.
    const QStringList written =
        QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (status == kStatusStopped) {
        QVERIFY2(r.err.contains(QStringLiteral("the picture needs more than 2000000 drawing "
                                               "calls (or 32 MB of them), the bound of the vector "
                                               "formats; nothing was written")),
                 qPrintable(r.err));
        QCOMPARE(written, QStringList());
    } else {
        QCOMPARE(written.size(), 1);
    }
}

void TestRenderer::jobsLoweredToTheBudget() {
    // Eight jobs of 4000 x 4000 pictures would hold more than 1 GiB: the
    // sweep runs on as many as fit, says so, and gives the files of one job.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList args{"front-static", "--sweep", "x0=0:10:3", "--size", "4000x4000"};
    // files[0] holds the three pictures of the --jobs 8 run and files[1] those of --jobs 1,
    // compared byte for byte at the end.
    QList<QByteArray> files[2];
    int i = 0;
    for (const char* jobs : {"8", "1"}) {
        const QString pattern = dir.filePath(QStringLiteral("j%1-%d.png").arg(jobs));
        const Result r = render(args + QStringList{"--jobs", jobs, "--out", pattern});
        QCOMPARE(r.status, 0);
        if (i == 0)
            QVERIFY2(r.err.startsWith(QStringLiteral(
                         "tolvane-render: --jobs 8 lowered to 2: the pictures of more jobs "
                         "would not fit in 1 GiB at once (3 jobs: ")),
                     qPrintable(r.err));
        else
            QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        for (int run = 1; run <= 3; ++run) {
            QFile f(dir.filePath(QStringLiteral("j%1-%2.png").arg(jobs).arg(run)));
            QVERIFY(f.open(QIODevice::ReadOnly));
            files[i] << f.readAll();
        }
        ++i;
    }
    QVERIFY(files[0] == files[1]);
}

void TestRenderer::pictureMemoryMissing() {
    // Memory the picture cannot get: a message with its size and what it
    // needs, status 1, nothing written (not a crash in the engine).
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer reserves more address space than any limit here");
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    QSKIP("AddressSanitizer reserves more address space than any limit here");
#endif
#endif
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // setChildProcessModifier runs in the child after fork and before exec, so RLIMIT_AS bounds
    // only the renderer, not the test.
    auto run = [&](const QStringList& args, rlim_t limit) {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.setChildProcessModifier([limit] {
            const rlimit l{limit, limit};
            setrlimit(RLIMIT_AS, &l);
        });
        p.start(QStringLiteral(TOLVANE_RENDER_EXE), args + QStringList{"--options", options_});
        p.waitForFinished(60000);
        return std::make_pair(p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError()));
    };
    // What the renderer needs for a small picture, and a little more: enough
    // to start, far too little for 11000 x 11000 pixels (484 MB).
    rlim_t limit = 0;
    // Searches from 256 MiB upward in 128 MiB steps for the smallest limit at which a 10 x 10
    // picture succeeds, then allows one step more. If 384 MiB is the first to pass, the limit is
    // 512 MiB; mb << 20 turns MiB into bytes.
    for (rlim_t mb = 256; mb <= 4096 && limit == 0; mb += 128)
        if (run({"spin-distribution", "--size", "10x10"}, mb << 20).first == 0)
            limit = (mb + 128) << 20;
    QVERIFY2(limit != 0, "the renderer does not start within 4 GiB of address space");
    const auto [status, err] =
        run({"rest-source", "--size", "11000x11000", "--out", dir.filePath("big.png")}, limit);
    // 11000 x 11000 x 4 is 484000000 bytes, 461.6 MiB, which the message rounds to about 462. The
    // run must end with kStatusFile and write nothing.
    QCOMPARE(status, kStatusFile);
    QVERIFY2(err.contains(QStringLiteral("tolvane-render: cannot make a picture of 11000 x 11000 "
                                         "pixels: there is not the memory for it (484000000 "
                                         "bytes, about 462 MiB)")),
             qPrintable(err));
    QVERIFY(!QFile::exists(dir.filePath("big.png")));
}

namespace {

// The colours of a picture other than white that read below 3:1 on white,
// and how many pixels are white.
struct OnWhite {
    // white counts pure-white pixels and drawn all the others; unreadable lists, in hex, each
    // colour below kLightContrast against white.
    qsizetype white = 0, drawn = 0;
    QStringList unreadable;
};
// seen lets each colour be judged once, however many pixels have it. The input is converted to
// RGB32 first so every pixel compares as an opaque RGB value.
OnWhite onWhite(const QImage& image) {
    OnWhite o;
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> seen;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            if (c == qRgb(255, 255, 255)) {
                ++o.white;
                continue;
            }
            ++o.drawn;
            if (!seen.contains(c) && contrastRatio(c, qRgb(255, 255, 255)) < kLightContrast)
                o.unreadable << QString::number(c, 16);
            seen.insert(c);
        }
    return o;
}

} // namespace

// The mono column marks black-and-white pictures, whose light version must equal the dark one.
void TestRenderer::lightTheme_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("mono");
    QTest::newRow("rest source") << QStringList{"rest-source"} << false;
    QTest::newRow("coulomb") << QStringList{"coulomb-rest"} << false;
    QTest::newRow("fronts") << QStringList{"front-relativistic"} << false;
    QTest::newRow("spin chart") << QStringList{"spin-distribution"} << false;
    QTest::newRow("line pulse") << QStringList{"dragging", "--seed", "3"} << false;
    QTest::newRow("zoomed at twice the pixels")
        << QStringList{"rest-source", "--zoom", "2", "--scale", "2"} << false;
    QTest::newRow("black and white line pulse")
        << QStringList{"dragging", "--seed", "3", "--mono"} << true;
    QTest::newRow("black and white spin chart")
        << QStringList{"spin-distribution", "--mono"} << true;
}

void TestRenderer::lightTheme() {
    QFETCH(QStringList, args);
    QFETCH(bool, mono);
    const QString light = path(QStringLiteral("light.png")),
                  dark = path(QStringLiteral("dark.png")),
                  plain = path(QStringLiteral("plain.png"));
    QCOMPARE(render(args + QStringList{"--theme", "light", "--out", light}).status, 0);
    QCOMPARE(render(args + QStringList{"--theme", "dark", "--out", dark}).status, 0);
    QCOMPARE(render(args + QStringList{"--out", plain}).status, 0);
    // plain is drawn without --theme, so comparing it with dark shows dark is the default.
    const QImage darkImage(dark), lightImage(light);
    // Dark is the picture as it always was.
    QCOMPARE(darkImage, QImage(plain));
    if (mono) {
        QCOMPARE(lightImage, darkImage);
        return;
    }
    QCOMPARE(lightImage.size(), darkImage.size());
    // The bottom-left pixel must be white, the light background, and white must cover more of the
    // picture than the drawing, which needs more than 100 pixels.
    QCOMPARE(lightImage.pixel(0, lightImage.height() - 1), qRgb(255, 255, 255));
    const OnWhite o = onWhite(lightImage);
    QVERIFY2(o.unreadable.isEmpty(), qPrintable(o.unreadable.join(QLatin1Char(' '))));
    QVERIFY(o.drawn > 100);
    QVERIFY(o.white > o.drawn);
}

void TestRenderer::lightThemeInEveryOutput() {
    const QStringList args{"rest-source", "--theme", "light"};
    const QString bmp = path(QStringLiteral("light.bmp")), gif = path(QStringLiteral("light.gif")),
                  svg = path(QStringLiteral("light.svg")), pdf = path(QStringLiteral("light.pdf")),
                  darkPdf = path(QStringLiteral("dark.pdf")),
                  points = path(QStringLiteral("light.txt")),
                  darkPoints = path(QStringLiteral("dark.txt"));
    QCOMPARE(
        render(args + QStringList{"--out", bmp, "--gif", gif, "--frames", "6", "--points", points})
            .status,
        0);
    // The build-up's last frame must equal the BMP, and the first frame's bottom-left pixel must
    // already be white.
    const QImage raster = QImage(bmp, "BMP").convertToFormat(QImage::Format_RGB32);
    // The build-up's frames in the light colours, the last the picture.
    const QList<QImage> frames = gifFrames(gif);
    QCOMPARE(frames.size(), 6);
    QCOMPARE(frames.last(), raster);
    QCOMPARE(frames.first().pixel(0, raster.height() - 1), qRgb(255, 255, 255));
    // The SVG drawn again is the raster picture but for its text's smoothing.
    QCOMPARE(render(args + QStringList{"--out", svg}).status, 0);
    QFile svgFile(svg);
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    // svgAgreement gives the share of pixels where the drawn SVG agrees with the raster; more than
    // 98 in 100 must agree.
    const double share = test::svgAgreement(svgFile.readAll(), raster);
    QVERIFY2(share > 0.98, qPrintable(QString::number(share)));
    // The PDF is another document than the dark one; the points are the same.
    QCOMPARE(render(args + QStringList{"--out", pdf}).status, 0);
    QCOMPARE(render({"rest-source", "--out", darkPdf, "--points", darkPoints}).status, 0);
    QFile a(pdf), b(darkPdf), pa(points), pb(darkPoints);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Not by the second each was written in.
    const auto undated = [](QByteArray pdf) {
        static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[^)]*\\)"));
        return QString::fromLatin1(pdf).remove(date);
    };
    QVERIFY(undated(a.readAll()) != undated(b.readAll()));
    QVERIFY(pa.open(QIODevice::ReadOnly) && pb.open(QIODevice::ReadOnly));
    const QByteArray lightRows = pa.readAll();
    QVERIFY(!lightRows.isEmpty());
    // The points do not depend on the theme: the light and dark runs write identical rows.
    QCOMPARE(lightRows, pb.readAll());
}

void TestRenderer::themeInTheScene() {
    const QString light = path(QStringLiteral("light.tolvane")),
                  dark = path(QStringLiteral("dark.tolvane"));
    QCOMPARE(
        render({"rest-source", "--seed", "1", "--theme", "light", "--save-scene", light}).status,
        0);
    QCOMPARE(render({"rest-source", "--seed", "1", "--save-scene", dark}).status, 0);
    QFile l(light), d(dark);
    QVERIFY(l.open(QIODevice::ReadOnly) && d.open(QIODevice::ReadOnly));
    const QByteArray lightText = l.readAll(), darkText = d.readAll();
    // A dark scene's file is as it was; a light one has one line more.
    QVERIFY(!darkText.contains("theme"));
    // The light scene file is the dark one with one line added at the end, so files without that
    // line read as dark.
    QCOMPARE(lightText, darkText + "theme = light\n");
    const QString fromScene = path(QStringLiteral("scene.png")),
                  direct = path(QStringLiteral("direct.png")),
                  overridden = path(QStringLiteral("overridden.png")),
                  plain = path(QStringLiteral("plain.png"));
    // A scene loaded with --scene must draw exactly what the same command with the same seed and
    // theme draws.
    QCOMPARE(render({"--scene", light, "--out", fromScene}).status, 0);
    QCOMPARE(render({"rest-source", "--seed", "1", "--theme", "light", "--out", direct}).status, 0);
    QCOMPARE(QImage(fromScene), QImage(direct));
    // --theme over the scene's.
    QCOMPARE(render({"--scene", light, "--theme", "dark", "--out", overridden}).status, 0);
    QCOMPARE(render({"rest-source", "--seed", "1", "--out", plain}).status, 0);
    QCOMPARE(QImage(overridden), QImage(plain));
    QVERIFY(QImage(overridden) != QImage(direct));
}

void TestRenderer::besideAtTheLeft_data() {
    QTest::addColumn<QString>("size"); // of the scene at the left
    // The column is the left scene's size: the default 624 x 400, or 300 x 200, lower than the
    // gravity picture on its right.
    QTest::newRow("same size") << QStringLiteral("624x400");
    // A lower one: the rest of its side in the background.
    QTest::newRow("lower") << QStringLiteral("300x200");
}

void TestRenderer::besideAtTheLeft() {
    QFETCH(QString, size);
    const QString scene = path(QStringLiteral("beside-a.tolvane"));
    const QString alone = path(QStringLiteral("beside-a.png"));
    QCOMPARE(render({"rest-source", "--seed", "1", "--size", size, "--save-scene", scene, "--out",
                     alone})
                 .status,
             0);
    const QString picture = path(QStringLiteral("beside-b.png"));
    QCOMPARE(render({"gravity", "--seed", "2", "--out", picture}).status, 0);
    const QString both = path(QStringLiteral("beside-c.png"));
    // The left scene is read from its saved file, but only the gravity engine runs, so the
    // standard output equals that of gravity alone.
    const Result r = render({"gravity", "--seed", "2", "--beside", scene, "--out", both});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    // Only the picture's own engine reports.
    const Result own = render({"gravity", "--seed", "2"});
    QCOMPARE(r.out, own.out);
    const QImage a = QImage(alone).convertToFormat(QImage::Format_RGB32);
    const QImage b = QImage(picture).convertToFormat(QImage::Format_RGB32);
    const QImage c = QImage(both).convertToFormat(QImage::Format_RGB32);
    // Widths add and the height is the larger one; each picture must appear unchanged in its
    // place, the scene at the left.
    QCOMPARE(c.size(), QSize(a.width() + b.width(), std::max(a.height(), b.height())));
    QCOMPARE(c.copy(QRect(QPoint(0, 0), a.size())), a);
    QCOMPARE(c.copy(QRect(QPoint(a.width(), 0), b.size())), b);
    // Under the lower scene the rest of its side is background, black in the dark theme.
    if (a.height() < c.height())
        QCOMPARE(c.pixel(0, c.height() - 1), qRgb(0, 0, 0)); // the background

    // The vector formats: both pictures as vectors, side by side.
    const QString svg = path(QStringLiteral("beside-c.svg"));
    QCOMPARE(render({"gravity", "--seed", "2", "--beside", scene, "--out", svg}).status, 0);
    QFile f(svg);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // No <image element and a viewBox of the combined size show both pictures drawn as vectors on
    // one page.
    QVERIFY(!bytes.contains("<image"));
    QVERIFY(bytes.contains(
        QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(c.width()).arg(c.height()).toLatin1()));
}

void TestRenderer::pinUnderThePicture() {
    const QString scene = path(QStringLiteral("pin-a.tolvane"));
    QCOMPARE(render({"rest-source", "--seed", "1", "--save-scene", scene}).status, 0);
    const QString plain = path(QStringLiteral("pin-plain.png"));
    const QString pinned = path(QStringLiteral("pin-pinned.png"));
    QCOMPARE(render({"gravity", "--seed", "2", "--out", plain}).status, 0);
    const Result r = render({"gravity", "--seed", "2", "--pin", scene, "--out", pinned});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    const QImage p = QImage(plain), q = QImage(pinned);
    // Pinning leaves the picture's size unchanged and only marks it, so the pinned and plain
    // images have one size but differ.
    QCOMPARE(q.size(), p.size());
    // The pinned picture shows where the picture leaves the background:
    // some pixels are neither background nor as the picture has them.
    QVERIFY(p != q);
    // What the window's pin draws is held against this in tst_projector.
}

void TestRenderer::comparedSceneRefused_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reason");
    // The status column is 1 for a scene that cannot be read as a file, and 2 for a usage error in
    // the scene or in the options combined with it.
    QTest::newRow("missing") << QStringList{"gravity", "--pin", "@/none.tolvane"} << 1
                             << "cannot read @/none.tolvane";
    QTest::newRow("folder") << QStringList{"gravity", "--beside", "@"} << 1 << "it is a folder";
    QTest::newRow("no scene") << QStringList{"gravity", "--beside", "@/bad.tolvane"} << 2
                              << "--beside bad.tolvane";
    QTest::newRow("both") << QStringList{"gravity", "--beside", "@/a.tolvane", "--pin",
                                         "@/a.tolvane"}
                          << 2 << "either beside or under";
    QTest::newRow("beside a gif") << QStringList{"gravity", "--beside", "@/a.tolvane", "--gif",
                                                 "@/a.gif"}
                                  << 2 << "takes no --gif";
}

void TestRenderer::comparedSceneRefused() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // bad.tolvane holds text that is no scene, and a.tolvane is saved by a real run, so each row
    // has a file of each kind to name.
    QFile bad(dir.filePath(QStringLiteral("bad.tolvane")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("no scene at all\n");
    bad.close();
    QCOMPARE(
        render({"rest-source", "--save-scene", dir.filePath(QStringLiteral("a.tolvane"))}).status,
        0);
    // Every '@' becomes the folder's path, so the "folder" row's lone "@" names the folder itself;
    // the expected reason is changed the same way.
    for (QString& a : args)
        a.replace(QLatin1Char('@'), dir.path());
    reason.replace(QLatin1Char('@'), dir.path());
    const Result r = render(args);
    QCOMPARE(r.status, status);
    QVERIFY2(r.err.contains(reason), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
}

QTEST_MAIN(TestRenderer)
#include "tst_renderer.moc"

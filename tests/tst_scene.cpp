// Scenes: the file's text read back into the same scene, every refusal of a
// bad file naming its file and line, and tolvane-render drawing a scene file
// as it draws the same values given on its command line (--scene,
// --save-scene, what overrides a scene and what never reaches it).
#include "Fixtures.h"
#include "PanelPictures.h"
#include "app/CommandTable.h"
#include "app/Scene.h"
#include "core/Options.h"
#include "core/Parameters.h"
#include "core/View.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <cstdint>
#include <iterator>
#include <limits>

using namespace tolvane;

// Tests scene files in two layers. In process, sceneText, parseScene, writeSceneFile and
// readSceneFile are held to exact round trips and to refusals whose message starts with the file's
// name and, where a line is named, its number. Out of process, render() starts tolvane-render, and
// the exit status, printed output and picture bytes of a scene run are compared with those of the
// same values given as arguments. initTestCase must run first: later tests take the options files
// and velocity file it writes into dir_ by path, while each test draws in a QTemporaryDir of its
// own so relative names resolve there. Q_DECLARE_METATYPE here lets Scene be a QTest data column.
Q_DECLARE_METATYPE(tolvane::Scene)

namespace {

// What one tolvane-render run left behind; tests compare status with 0, 1 or 2, so the -1 of a
// crash or a hang never passes any of them.
struct Run {
    int status = -1; // -1: it crashed or did not end
    // Standard output and standard error, decoded as UTF-8 once the process has ended.
    QString out, err;
};

// tolvane-render as a process of its own, started in `workDir`.
Run render(const QStringList& args, const QString& workDir) {
    QProcess p;
    p.setWorkingDirectory(workDir);
    // TOLVANE_RENDER_EXE comes from the build, so the test runs the binary that was built
    // alongside it, not one found on the search path.
    p.start(QStringLiteral(TOLVANE_RENDER_EXE), args);
    Run r;
    // 300000 ms is five minutes. On a hang the process is killed and waited for again so it is
    // reaped, and the result keeps status -1 with only the message in err.
    if (!p.waitForFinished(300000)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("tolvane-render did not end");
        return r;
    }
    // A crash makes exitStatus CrashExit, which leaves status at -1 even though exitCode holds
    // some number.
    if (p.exitStatus() == QProcess::NormalExit) r.status = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// An empty array stands both for a file that could not be opened and for an empty file;
// difference() treats both as a missing picture.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the file opened and every byte was written, so a short write fails the QVERIFY
// that wraps it.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Where two picture files differ, for a failure's message; empty when their
// bytes are the same.
QByteArray difference(const QString& a, const QString& b) {
    // Both files are read whole and compared byte for byte; only when they differ are the pictures
    // decoded to find where.
    const QByteArray x = bytesOf(a), y = bytesOf(b);
    // This comes before the equality test, so two missing pictures, whose empty arrays are equal,
    // still fail instead of passing as the same.
    if (x.isEmpty() || y.isEmpty()) return "a picture is missing or empty";
    if (x == y) return {};
    const QByteArray where = test::firstDifference(QImage(a), QImage(b));
    // An empty firstDifference means the decoded pixels match although the bytes differ, so the
    // message says so. Either way it ends with both byte counts, as in "...; 1078 and 1080 bytes".
    return (where.isEmpty() ? QByteArray("the same pixels") : where) + "; " +
           QByteArray::number(x.size()) + " and " + QByteArray::number(y.size()) + " bytes";
}

// An options file with light velocity `clight`, the others the installed
// defaults.
QByteArray optionsWithLight(int clight) {
    // Starts from the default options bytes the tests share, so only the leading value changes.
    QByteArray bytes = test::kDefaultOptions;
    // The first two bytes are swapped for the number's text. With 24 that is two bytes for two, so
    // the length stays the same and the rest of the file is untouched.
    bytes.replace(0, 2, QByteArray::number(clight));
    return bytes;
}

// The values the hand-written scenes give each dialog: a first dialog's and
// a second dialog's, different from the presets and from each other.
QStringList firstValues(DialogId id) {
    // Each case returns NAME=TEXT items, usable both as --set arguments and, through sceneLine, as
    // scene lines. The default case covers every dialog kind not named here.
    switch (id) {
    case DialogId::FormIn1:
        return {"x0=-40", "y0=30", "vc=0.5"};
    case DialogId::FormIn3:
        return {"x0=-30", "y0=20", "knode=3", "vc=0.4", "rxz=0.05", "ryz=0.06"};
    // A command with no dialog gets no values, so its scene has no value lines and its command
    // line no --set.
    case DialogId::None:
        return {};
    default:
        return {"x0=-40",      "y0=25", "omega=9", "knode=3", "vc=0.3",
                "mode=linear", "A=0.2", "B=0.01",  "rmax=220"};
    }
}

// The second dialog's values. None again gives an empty list, so commands with one dialog get no
// second. lines and no --second.
QStringList secondValues(DialogId id) {
    switch (id) {
    case DialogId::FormIn3:
        return {"x0=25", "knode=4", "vc=0.45", "ryz=0.04"};
    case DialogId::None:
        return {};
    default:
        return {"x0=30", "y0=-10", "knode=2", "vc=0.5", "mode=linear", "A=0.1", "B=0.02"};
    }
}

// "NAME=TEXT" as the scene file's line, under `prefix`.
QByteArray sceneLine(const QString& prefix, const QString& assignment) {
    // The text is split at the first '='. For example prefix "second." and "vc=0.5" give
    // "second.vc = 0.5\n".
    const qsizetype eq = assignment.indexOf(QLatin1Char('='));
    return (prefix + assignment.left(eq) + QStringLiteral(" = ") + assignment.mid(eq + 1) +
            QLatin1Char('\n'))
        .toUtf8();
}

// Repeats the option before each value: ("--set", {"x0=1", "y0=2"}) gives --set x0=1 --set y0=2.
QStringList withEach(const QString& option, const QStringList& values) {
    QStringList args;
    for (const QString& v : values)
        args << option << v;
    return args;
}

// A scene with every field away from its preset.
Scene everyField() {
    // Starts from the presets of a two-dialog command, so both first and second can hold values.
    Scene s = defaultScene(QStringLiteral("rest-and-moving"));
    // Values are kept as texts. Spellings such as "-1e-3", "-7.5E1" and "+4" must come back
    // character for character, since the round trip compares the lists of texts.
    s.first = {{"x0", "-40"},      {"y0", "12.5"}, {"omega", "8"}, {"knode", "3"}, {"vc", "0.25"},
               {"mode", "linear"}, {"A", "0.2"},   {"B", "-1e-3"}, {"rmax", "210"}};
    s.second = {{"x0", "30"}, {"y0", "-7.5E1"}, {"vc", "0.5"}, {"mode", "file"}, {"knode", "+4"}};
    // The second dialog is marked cancelled while it still holds values, so the text must carry
    // both the values and the cancel.
    s.secondCancelled = true;
    // Values whose shortest text is long, tiny, huge or negative.
    const double values[] = {25, 11.5, -40, 0.1 + 0.2, 1e-06, 0.00025, 2.0 / 3, 300, 1e300, -0.5};
    // Options are filled by cycling the ten values with i % 10, so each option gets one of them
    // whatever the number of options is.
    for (size_t i = 0; i < s.options.size(); ++i)
        s.options[i] = values[i % std::size(values)];
    // Rows 1..20 of both tables are filled. The betaData values such as 0.1/3 - 0.05 have no short
    // decimal text, which tests the shortest text that still reads back exactly.
    for (size_t i = 1; i <= 20; ++i) {
        s.timeData[i] = 0.7 * double(i);
        s.betaData[i] = 0.1 / 3 - 0.05 * double(i);
    }
    // A row of zeros inside the table stays a row.
    s.timeData[5] = s.betaData[5] = 0;
    s.axis = AxisMode::XMinus;
    s.mono = true;
    // The largest uint64_t; the refused rows show that 18446744073709551616, one more, is refused.
    s.seed = std::numeric_limits<uint64_t>::max();
    // A width of 20000 reads back here, while "20001x10" is among the refused sizes, so this sits
    // at the edge.
    s.size = QSize(20000, 1);
    s.zoom = 1.0 / 3;
    // Values with no short decimal text, read back and compared exactly, not within a tolerance.
    s.pan = QPointF(-12.5, 1e-3 / 7);
    return s;
}

} // namespace

// Each private slot is a QTest case. The ones ending in _data fill the table the slot of the same
// name is run once per row with.
class TestScene : public QObject {
    Q_OBJECT
  private slots:
    // Runs once before every other slot and fills the fields below, which the tests that follow
    // assume are set.
    void initTestCase();

    // The file's text.
    void textRoundTrip_data();
    void textRoundTrip();
    void refusedFiles_data();
    void refusedFiles();
    void acceptedFiles_data();
    void acceptedFiles();
    void largeFiles_data();
    void largeFiles();
    void optionsFileFromTheTable();

    // tolvane-render.
    void listIsThePictureCommands();
    void sceneDrawsAsTheCommandLine_data();
    void sceneDrawsAsTheCommandLine();
    void saveSceneHoldsEveryField();
    void saveThenSceneDrawsTheSame_data();
    void saveThenSceneDrawsTheSame();
    void saveSceneAloneDrawsNothing();
    void vectorPictureShowsTheScenesView();
    void sweepOverAScene_data();
    void sweepOverAScene();
    void commandLineOverridesTheScene_data();
    void commandLineOverridesTheScene();
    void sceneOfAnotherCommandIsAUsageError();
    void heldPicturesBoundCountsTheScenesSize_data();
    void heldPicturesBoundCountsTheScenesSize();
    void sceneNeverReadsTheWorkingFoldersOptions();
    void unreadableScene_data();
    void unreadableScene();
    void valuesThatAreNoNumberRefused_data();
    void valuesThatAreNoNumberRefused();
    void numbersWithBlanksAndExponentsAccepted();

  private:
    // A file path inside dir_, the folder shared by the whole test case.
    QString path(const QString& name) const { return dir_.filePath(name); }
    // Lives as long as the test object, so the files initTestCase writes stay until every slot has
    // run.
    QTemporaryDir dir_;
    // Paths to the default options file, to the same file with light velocity 24, and to the
    // 20-row velocity file.
    QString options_, options24_, velocity_;
};

void TestScene::initTestCase() {
    QVERIFY(dir_.isValid());
    options_ = test::writeOptionsFile(dir_.path());
    // Scenes that say option.clight = 24 are drawn the same as the command line given this file,
    // as sceneDrawsAsTheCommandLine and sceneNeverReadsTheWorkingFoldersOptions check.
    options24_ =
        test::writeOptionsFile(dir_.path(), optionsWithLight(24), QStringLiteral("Option24.dat"));
    // A velocity data file: 40 lines, time and v/c of rows 1..20.
    QByteArray velocity;
    for (int i = 1; i <= 20; ++i)
        velocity += QByteArray::number(0.75 * i) + "\r\n" + QByteArray::number(0.02 * i) + "\r\n";
    velocity_ = path(QStringLiteral("profile.dat"));
    QVERIFY(writeFile(velocity_, velocity));
}

void TestScene::textRoundTrip_data() {
    QTest::addColumn<Scene>("scene");
    // Every field away from its preset, so a field the text drops or misreads fails here.
    QTest::newRow("every field") << everyField();
    QTest::newRow("presets only") << defaultScene(QStringLiteral("rest-source"));

    Scene front = defaultScene(QStringLiteral("front-static"));
    // ".5" with no leading digit must come back as that same text, not as "0.5".
    front.first = {{"x0", "-40"}, {"vc", ".5"}};
    QTest::newRow("one dialog, no seed, no size") << front;

    Scene coulomb = defaultScene(QStringLiteral("coulomb-rest-and-move"));
    coulomb.first = {{"rxz", "0.05"}, {"knode", "3"}};
    coulomb.second = {{"vc", "0.4"}, {"ryz", "6e-2"}};
    coulomb.axis = AxisMode::XMinus;
    QTest::newRow("coulomb, both dialogs") << coulomb;

    Scene spin = defaultScene(QStringLiteral("spin-distribution"));
    // A seed of 0 must read back as a seed of 0, not as no seed, since seed is optional.
    spin.seed = 0;
    spin.mono = true;
    QTest::newRow("no dialog, seed 0") << spin;
    // The same scene is reused, so this row differs from the one before only in its theme.
    spin.theme = Theme::Light;
    QTest::newRow("black and white in the light theme") << spin;
    front.theme = Theme::Light;
    QTest::newRow("light theme") << front;

    Scene view = defaultScene(QStringLiteral("dragging"));
    view.zoom = kMaxZoom;
    view.size = QSize(1, 1);
    // Pans near the largest finite double must read back exactly, with no overflow to infinity.
    view.pan = QPointF(1e308, -1e308);
    QTest::newRow("view at its largest") << view;
    view.zoom = kMinZoom;
    // The tallest size the refused rows allow, paired with the smallest zoom.
    view.size = QSize(1, 20000);
    view.pan = QPointF(0, -2.5);
    QTest::newRow("view at its smallest") << view;

    Scene oneRow = defaultScene(QStringLiteral("moving-source"));
    // Only row 1 is set, so the table's text must keep the one row without padding or dropping it.
    oneRow.first = {{"mode", "file"}};
    oneRow.betaData[1] = 0.5;
    QTest::newRow("velocity table of one row") << oneRow;
    // Row 1 is cleared and only row 20 set, so the rows before it, all zero, must still be kept in
    // place.
    oneRow.betaData[1] = 0;
    oneRow.timeData[20] = 9;
    QTest::newRow("velocity table's last row only") << oneRow;
}

void TestScene::textRoundTrip() {
    // Each field is compared on its own first so a failure names it, then operator== checks the
    // whole scene.
    QFETCH(Scene, scene);
    const QByteArray text = sceneText(scene);
    // The browser path is an option that never belongs in a scene's text.
    QVERIFY2(!text.contains("browser"), text.constData());
    QString why;
    // The file name given is the one any refusal message would start with.
    const std::optional<Scene> back = parseScene(text, QStringLiteral("x.tolvane"), &why);
    QVERIFY2(back, qPrintable(why + QLatin1Char('\n') + QString::fromUtf8(text)));
    QCOMPARE(back->command, scene.command);
    QCOMPARE(back->first, scene.first);
    QCOMPARE(back->second, scene.second);
    QCOMPARE(back->secondCancelled, scene.secondCancelled);
    QCOMPARE(back->options, scene.options);
    QCOMPARE(back->timeData, scene.timeData);
    QCOMPARE(back->betaData, scene.betaData);
    QCOMPARE(back->axis, scene.axis);
    QCOMPARE(back->mono, scene.mono);
    QCOMPARE(back->seed, scene.seed);
    QCOMPARE(back->size, scene.size);
    QCOMPARE(back->zoom, scene.zoom);
    QCOMPARE(back->pan, scene.pan);
    QCOMPARE(back->theme, scene.theme);
    // Only a light scene says its theme.
    QCOMPARE(text.contains("theme = light\n"), scene.theme == Theme::Light);
    QVERIFY(*back == scene);
    // The text of the scene read back is the same text.
    QCOMPARE(sceneText(*back), text);

    // The same through a file.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("s.tolvane"));
    // writeSceneFile writes exactly sceneText's bytes, and readSceneFile gives back an equal
    // scene.
    QVERIFY2(writeSceneFile(scene, file, &why), qPrintable(why));
    QCOMPARE(bytesOf(file), text);
    const std::optional<Scene> read = readSceneFile(file, &why);
    QVERIFY2(read, qPrintable(why));
    QVERIFY(*read == scene);
}

void TestScene::refusedFiles_data() {
    QTest::addColumn<QByteArray>("text");
    // The expected message starts "bad.tolvane:N: " when a line is named and "bad.tolvane: "
    // otherwise, and after that prefix it names `named`.
    QTest::addColumn<int>("line"); // 0: the whole file, no line named
    QTest::addColumn<QString>("named");
    const QByteArray rs = "format = 1\ncommand = rest-source\n";
    const QByteArray rm = "format = 1\ncommand = rest-and-moving\n";

    QTest::newRow("unknown name") << rs + "speed = 3\n" << 3 << "speed";
    QTest::newRow("unknown option") << rs + "option.warp = 1\n" << 3 << "warp";
    QTest::newRow("another dialog's name") << rs + "rxz = 0.05\n" << 3 << "rxz";
    QTest::newRow("a fronts' dialog has no omega")
        << QByteArray("format = 1\ncommand = front-static\nomega = 3\n") << 3 << "omega";
    QTest::newRow("a command without dialog")
        << QByteArray("format = 1\ncommand = spin-distribution\nx0 = 3\n") << 3 << "x0";
    QTest::newRow("no NAME = VALUE") << rs + "x0 -40\n" << 3 << "NAME = VALUE";
    QTest::newRow("no name") << rs + "= 5\n" << 3 << "NAME = VALUE";
    for (const char* bad : {"abc", "nan", "NaN", "inf", "-inf", "Infinity", "0x10", "1.2.3", "1,5",
                            "1e", "--1", "12abc", ""})
        QTest::newRow(qPrintable(QStringLiteral("x0 = \"%1\"").arg(QLatin1String(bad))))
            << rs + "x0 = " + bad + "\n"
            << 3 << "x0";
    QTest::newRow("whole number abc") << rs + "knode = abc\n" << 3 << "knode";
    QTest::newRow("option not a number") << rs + "option.clight = abc\n" << 3 << "clight";
    QTest::newRow("option nan") << rs + "option.dtime1 = nan\n" << 3 << "dtime1";
    QTest::newRow("second value not a number") << rm + "second.vc = 0x1\n" << 3 << "vc";
    QTest::newRow("list not among its items") << rs + "mode = fast\n" << 3 << "mode";
    QTest::newRow("list by its place") << rs + "mode = 1\n" << 3 << "mode";
    QTest::newRow("list in another case") << rs + "mode = Linear\n" << 3 << "mode";
    QTest::newRow("second list") << rm + "second.mode = fast\n" << 3 << "mode";
    QTest::newRow("repeated name") << rs + "x0 = 1\ny0 = 2\nx0=3\n" << 5 << "x0";
    QTest::newRow("repeated second name") << rm + "second.x0 = 1\nsecond.x0 = 1\n" << 4 << "x0";
    QTest::newRow("repeated option") << rs + "option.clight = 20\noption.clight = 20\n"
                                     << 4 << "clight";
    QTest::newRow("repeated command")
        << QByteArray("format = 1\ncommand = rest-source\ncommand = gravity\n") << 3 << "command";
    // An empty file or one of comments only has no line to name, so the message is for the whole
    // file and names format.
    QTest::newRow("empty file") << QByteArray() << 0 << "format";
    QTest::newRow("comments only") << QByteArray("# nothing\n\n") << 0 << "format";
    QTest::newRow("format missing")
        << QByteArray("command = rest-source\nx0 = 1\n") << 1 << "format";
    QTest::newRow("format not first")
        << QByteArray("# a scene\ncommand = rest-source\nformat = 1\n") << 2 << "format";
    QTest::newRow("newer format") << QByteArray("format = 2\ncommand = rest-source\n") << 1
                                  << "format";
    QTest::newRow("format not whole")
        << QByteArray("format = 1.5\ncommand = rest-source\n") << 1 << "format";
    QTest::newRow("format 0") << QByteArray("format = 0\ncommand = rest-source\n") << 1 << "format";
    QTest::newRow("format text") << QByteArray("format = one\ncommand = rest-source\n") << 1
                                 << "format";
    // Format alone with no command line names no line, since the command is missing from the whole
    // file.
    QTest::newRow("no command") << QByteArray("format = 1\nx0 = 1\n") << 0 << "command";
    QTest::newRow("unknown command")
        << QByteArray("format = 1\n\ncommand = warp-drive\n") << 3 << "warp-drive";
    // A command is known only by its render name; a menu item's name is refused at its own line.
    QTest::newRow("menu item's name for the command")
        << QByteArray("format = 1\ncommand = RS_start\n") << 2 << "RS_start";
    // Any option.browser line is refused, whether it has a value or is empty.
    QTest::newRow("option.browser") << rs + "option.browser = /bin/sh\n" << 3 << "browser";
    QTest::newRow("empty option.browser") << rs + "option.browser =\n" << 3 << "browser";
    // second. values and "second = cancelled" are refused for a command with one dialog; for two
    // dialogs only "cancelled" is a known value.
    QTest::newRow("second value, one dialog") << rs + "second.x0 = 1\n" << 3 << "second";
    QTest::newRow("second cancelled, one dialog") << rs + "second = cancelled\n" << 3 << "second";
    QTest::newRow("second neither") << rm + "second = yes\n" << 3 << "second";
    QTest::newRow("second dialog of another kind") << rm + "second.rxz = 0.05\n" << 3 << "rxz";
    QTest::newRow("velocity.table odd count") << rs + "velocity.table = 1 0.1 2\n"
                                              << 3 << "velocity.table";
    QByteArray pairs21 = "velocity.table =";
    // One pair too many: 21 pairs against the 20 rows the tables hold.
    for (int i = 1; i <= 21; ++i)
        pairs21 += ' ' + QByteArray::number(i) + " 0.1";
    QTest::newRow("velocity.table of 21 pairs") << rs + pairs21 + "\n" << 3 << "velocity.table";
    QTest::newRow("velocity.table not a number") << rs + "velocity.table = 1 abc\n"
                                                 << 3 << "velocity.table";
    QTest::newRow("velocity.table nan") << rs + "velocity.table = 1 nan\n" << 3 << "velocity.table";
    QTest::newRow("axis y") << rs + "axis = y\n" << 3 << "axis";
    QTest::newRow("axis Z") << rs + "axis = Z\n" << 3 << "axis";
    QTest::newRow("axis empty") << rs + "axis =\n" << 3 << "axis";
    QTest::newRow("colour color") << rs + "colour = color\n" << 3 << "colour";
    QTest::newRow("colour bw") << rs + "colour = bw\n" << 3 << "colour";
    QTest::newRow("theme white") << rs + "theme = white\n" << 3 << "theme";
    QTest::newRow("theme Light") << rs + "theme = Light\n" << 3 << "theme";
    QTest::newRow("theme twice") << rs + "theme = light\ntheme = dark\n" << 4 << "theme";
    // 18446744073709551616 is 2^64, one past the largest uint64_t; signs, fractions, exponents and
    // the empty text are refused too.
    for (const char* bad : {"-1", "+5", "1.5", "abc", "18446744073709551616", "1e3", ""})
        QTest::newRow(qPrintable(QStringLiteral("seed \"%1\"").arg(QLatin1String(bad))))
            << rs + "seed = " + bad + "\n"
            << 3 << "seed";
    // WIDTHxHEIGHT with both between 1 and 20000, with no blanks, signs or fractions.
    for (const char* bad : {"0x400", "624x0", "624x", "x400", "624*400", "-624x400", "20001x10",
                            "624 x 400", "624.5x400"})
        QTest::newRow(qPrintable(QStringLiteral("size \"%1\"").arg(QLatin1String(bad))))
            << rs + "size = " + bad + "\n"
            << 3 << "size";
    // Out of range, non-numeric, written as a fraction, or not finite. A fraction such as "3/2" is
    // taken by --zoom on the command line but not in a scene file.
    for (const char* bad : {"0", "-2", "2000", "0.01", "abc", "1/2", "nan", "inf"})
        QTest::newRow(qPrintable(QStringLiteral("zoom \"%1\"").arg(QLatin1String(bad))))
            << rs + "zoom = " + bad + "\n"
            << 3 << "zoom";
    // Exactly two finite numbers separated by blanks. "1e999" overflows a double and is refused.
    for (const char* bad : {"1", "1 2 3", "a b", "1e999 0", "0 nan", "1,2"})
        QTest::newRow(qPrintable(QStringLiteral("pan \"%1\"").arg(QLatin1String(bad))))
            << rs + "pan = " + bad + "\n"
            << 3 << "pan";
    // Lines are counted as a text editor counts them.
    QTest::newRow("line counted past comments and CRLF")
        << QByteArray("# a scene\r\n\r\nformat = 1\r\n# the picture\r\ncommand = rest-source\r\n"
                      "\r\nx0 = -40\r\ny0 = abc\r\n")
        << 8 << "y0";
    QTest::newRow("not UTF-8") << rs + "x0 = -40\n# caf\xe9\n" << 4 << "UTF-8";
    QTest::newRow("not UTF-8 in a value") << rs + "mode = \xff\xfe\n" << 3 << "UTF-8";
    // A multibyte sequence cut short by the end of the file is refused at the line it is on.
    QTest::newRow("UTF-8 cut short at the end") << rs + "# \xe2\x82" << 3 << "UTF-8";
    QTest::newRow("UTF-16") << QByteArray("\xff\xfe"
                                          "f\0o\0r\0m\0a\0t\0",
                                          14)
                            << 1 << "UTF-8";
}

void TestScene::refusedFiles() {
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(QString, named);
    const QString where = QStringLiteral("bad.tolvane") +
                          (line > 0 ? QStringLiteral(":%1: ").arg(line) : QStringLiteral(": "));
    QString why;
    const std::optional<Scene> scene = parseScene(text, QStringLiteral("bad.tolvane"), &why);
    QVERIFY2(!scene, text.constData());
    QVERIFY2(why.startsWith(where), qPrintable(why));
    // Only the text after the prefix is searched, so a name found in the prefix itself does not
    // count.
    QVERIFY2(why.mid(where.size()).contains(named), qPrintable(why));

    // tolvane-render refuses it as a usage error, with the same words, and
    // writes nothing.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath(QStringLiteral("bad.tolvane")), text));
    // The same bytes given to tolvane-render must give status 2, a usage error, with parseScene's
    // whole message in stderr.
    const Run r = render({"--scene", "bad.tolvane", "--out", "bad.bmp"}, dir.path());
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.contains(why), qPrintable(r.err));
    // Nothing on standard output and no picture: a refusal stops the run before anything is drawn.
    QVERIFY(r.out.isEmpty());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("bad.bmp"))));
}

void TestScene::acceptedFiles_data() {
    QTest::addColumn<QByteArray>("text");
    // An empty x0 or mode means the scene holds no such value; value() returns null for it.
    QTest::addColumn<QString>("x0"); // the first dialog's x0 as read
    QTest::addColumn<QString>("mode");
    QTest::newRow("plain") << QByteArray("format = 1\ncommand = moving-source\nx0 = -40\n"
                                         "mode = linear\n")
                           << "-40"
                           << "linear";
    QTest::newRow("comments and blank lines")
        << QByteArray("# Tolvane scene\n\n# for the lecture\nformat = 1 # the first format\n\n"
                      "command = moving-source\n   \n\t\n# x0 = 5\nx0 = -40  # left\n")
        << "-40" << QString();
    QTest::newRow("no blanks around =")
        << QByteArray("format=1\ncommand=moving-source\nx0=-40\nmode=file\n") << "-40"
        << "file";
    QTest::newRow("blanks and tabs around =")
        << QByteArray("  format   =   1\n\tcommand\t=\tmoving-source\nx0 \t=\t -40 \t\n") << "-40"
        << QString();
    QTest::newRow("CRLF") << QByteArray("format = 1\r\ncommand = moving-source\r\nx0 = -40\r\n"
                                        "mode = constant\r\n")
                          << "-40"
                          << "constant";
    QTest::newRow("no line end at the end")
        << QByteArray("format = 1\ncommand = moving-source\nx0 = -40") << "-40" << QString();
    QTest::newRow("UTF-8 in comments")
        << QByteArray("# \xcf\x89"
                      "0 = 12 rad/s, v/c \xe2\x89\xa4 1\nformat = 1\n"
                      "command = moving-source\nx0 = -40 # \xc3\xa9t\xc3\xa9\n")
        << "-40" << QString();
    // A UTF-8 byte order mark before format is skipped, so format still counts as the first line.
    QTest::newRow("UTF-8 byte order mark")
        << QByteArray("\xef\xbb\xbf"
                      "format = 1\ncommand = moving-source\nx0 = -40\n")
        << "-40" << QString();
    // "1.0" is taken as format 1 while "1.5" is refused; the value text is kept as typed, exponent
    // and all.
    QTest::newRow("numbers as the rule allows")
        << QByteArray("format = 1.0\ncommand = moving-source\nx0 = -4.0e+1\n") << "-4.0e+1"
        << QString();
    QTest::newRow("format and command only")
        << QByteArray("format = 1\ncommand = moving-source\n") << QString() << QString();
}

void TestScene::acceptedFiles() {
    QFETCH(QByteArray, text);
    QFETCH(QString, x0);
    QFETCH(QString, mode);
    QString why;
    const std::optional<Scene> scene = parseScene(text, QStringLiteral("good.tolvane"), &why);
    QVERIFY2(scene, qPrintable(why));
    QCOMPARE(scene->command, QStringLiteral("moving-source"));
    // value(0, name) looks in the first dialog's values and gives a pointer, or null when the name
    // is absent.
    const QString* readX0 = scene->value(0, QStringLiteral("x0"));
    QCOMPARE(readX0 ? *readX0 : QString(), x0);
    const QString* readMode = scene->value(0, QStringLiteral("mode"));
    QCOMPARE(readMode ? *readMode : QString(), mode);
    // The number of first values is exactly the count of non-empty columns, so comments and blank
    // lines add no entries.
    QCOMPARE(scene->first.size(), qsizetype(!x0.isEmpty()) + qsizetype(!mode.isEmpty()));
    // What the file leaves out keeps its preset.
    const Scene presets = defaultScene(QStringLiteral("moving-source"));
    QCOMPARE(scene->options, presets.options);
    QCOMPARE(scene->timeData, presets.timeData);
    QCOMPARE(scene->axis, presets.axis);
    // No colour line reads as colour, not black and white.
    QCOMPARE(scene->mono, false);
    QVERIFY(!scene->seed);
    QVERIFY(!scene->size.isValid());
    QCOMPARE(scene->zoom, 1.0);
    QCOMPARE(scene->pan, QPointF());
}

void TestScene::largeFiles_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("just under 1 MB") << 999999 << true;
    QTest::newRow("1 MB and a byte") << 1000001 << false;
    QTest::newRow("1 MiB and a byte") << 1024 * 1024 + 1 << false;
    QTest::newRow("5 MB") << 5000000 << false;
}

void TestScene::largeFiles() {
    QFETCH(int, size);
    QFETCH(bool, accepted);
    // Header of 33 bytes plus '#', so 34 bytes before the filler.
    QByteArray text = "format = 1\ncommand = rest-source\n#";
    // Filler of x's and a final newline bring the text to exactly `size` bytes. For 999999 that is
    // 999999 - 34 - 1 = 999964 x's.
    text += QByteArray(size - text.size() - 1, 'x') + '\n';
    QCOMPARE(text.size(), qsizetype(size));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("big.tolvane"));
    QVERIFY(writeFile(file, text));
    // Both paths are held to the same bound: parsing bytes in memory (fromFile 0) and reading the
    // file (fromFile 1).
    for (int fromFile = 0; fromFile < 2; ++fromFile) {
        QString why;
        const std::optional<Scene> scene =
            fromFile ? readSceneFile(file, &why)
                     : parseScene(text, QStringLiteral("big.tolvane"), &why);
        QCOMPARE(scene.has_value(), accepted);
        if (!accepted) {
            // A size refusal names the file and no line, and says "1 MB". So 999999 bytes pass
            // while 1000001 and the larger sizes fail.
            QVERIFY2(why.startsWith(QStringLiteral("big.tolvane: ")), qPrintable(why));
            QVERIFY2(why.contains(QStringLiteral("1 MB")), qPrintable(why));
        }
    }
    if (accepted) return;
    // The size is only checked by tolvane-render when the file is refused, as a usage error with
    // no picture.
    const Run r = render({"--scene", "big.tolvane", "--out", "big.bmp"}, dir.path());
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.contains(QStringLiteral("big.tolvane: ")), qPrintable(r.err));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("big.bmp"))));
}

void TestScene::optionsFileFromTheTable() {
    // The options file the parameter table's presets make is the installed
    // default, byte for byte.
    State st;
    for (const Parameter* p : numericOptions())
        st.*p->number = QString::fromLatin1(p->preset).toDouble();
    const Parameter* browser = findParameter(ParamHome::Option, QStringLiteral("browser"));
    QVERIFY(browser);
    // The browser preset is a text, not a number, so it is set apart from the numeric loop.
    QCOMPARE(QString::fromLatin1(browser->preset), QStringLiteral("/usr/bin/xdg-open"));
    st.browserPath = QStringLiteral("/usr/bin/xdg-open");
    const QByteArray installed =
        bytesOf(QStringLiteral(TOLVANE_SOURCE_DIR "/resources/Option.dat"));
    QVERIFY(!installed.isEmpty());
    // The options file made from presets equals the installed Option.dat byte for byte, and that
    // equals the test's default bytes, so all three agree.
    QCOMPARE(optionFileBytes(st), installed);
    QCOMPARE(installed, test::kDefaultOptions);
    // A scene's presets are the same options.
    QCOMPARE(defaultScene(QStringLiteral("rest-source")).options, optionsOf(st));
}

void TestScene::listIsThePictureCommands() {
    const Run r = render({"--list"}, dir_.path());
    QCOMPARE(r.status, 0);
    QStringList listed;
    for (const QString& line : r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        listed << line.section(QLatin1Char(' '), 0, 0);
    QStringList pictures;
    for (const Command* c : pictureCommands())
        pictures << QLatin1String(c->render);
    // sceneDrawsAsTheCommandLine has a row for each of them.
    QCOMPARE(listed, pictures);
}

void TestScene::sceneDrawsAsTheCommandLine_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("first");  // NAME=TEXT
    QTest::addColumn<QStringList>("second"); // NAME=TEXT
    // One row per picture command, named by its render name, with values chosen by the command's
    // two dialog kinds.
    for (const Command* c : pictureCommands())
        QTest::newRow(c->render) << QString::fromLatin1(c->render) << firstValues(c->dialogs[0])
                                 << secondValues(c->dialogs[1]);
}

void TestScene::sceneDrawsAsTheCommandLine() {
    QFETCH(QString, command);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Written by hand: a comment, the values, an option away from its
    // default, a seed.
    QByteArray text = "# written by hand\nformat = 1\ncommand = " + command.toUtf8() + "\n";
    for (const QString& v : first)
        text += sceneLine(QString(), v);
    for (const QString& v : second)
        text += sceneLine(QStringLiteral("second."), v);
    // option.clight = 24 matches options24_, and the seed is given both ways, so both runs should
    // draw the same picture.
    text += "option.clight = 24\nseed = 4242\n";
    QVERIFY(writeFile(dir.filePath(QStringLiteral("hand.tolvane")), text));

    const Run fromScene = render({"--scene", "hand.tolvane", "--out", "scene.bmp"}, dir.path());
    QVERIFY2(fromScene.status == 0, qPrintable(fromScene.err));
    // The same values as arguments: --set for the first dialog, --second for the second, and
    // options24_ for the options.
    const Run fromArgs =
        render(QStringList{command} + withEach("--set", first) + withEach("--second", second) +
                   QStringList{"--options", options24_, "--seed", "4242", "--out", "args.bmp"},
               dir.path());
    QVERIFY2(fromArgs.status == 0, qPrintable(fromArgs.err));
    const QByteArray diff = difference(dir.filePath(QStringLiteral("scene.bmp")),
                                       dir.filePath(QStringLiteral("args.bmp")));
    QVERIFY2(diff.isEmpty(), diff.constData());
    // The same engine runs, step for step.
    QCOMPARE(fromScene.out, fromArgs.out);
}

void TestScene::saveSceneHoldsEveryField() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray options =
        "25,11,41,0.06\r\n0.002,0.0004,0.25,240,170,160\r\n\"/bin/true\"\r\n";
    QVERIFY(writeFile(dir.filePath(QStringLiteral("opts.dat")), options));
    // --axis x must read back as AxisMode::XMinus, and --zoom 3/2 as 1.5.
    const QStringList args{"rest-and-moving", "--set",     "x0=-40",   "--set",      "knode=3",
                           "--second",        "vc=0.5",    "--second", "mode=file",  "--second",
                           "y0=-12.5",        "--options", "opts.dat", "--velocity", velocity_,
                           "--axis",          "x",         "--mono",   "--seed",     "99",
                           "--size",          "500x320",   "--zoom",   "3/2"};
    const Run saved = render(args + QStringList{"--save-scene", "all.tolvane"}, dir.path());
    QVERIFY2(saved.status == 0, qPrintable(saved.err));
    QString why;
    const std::optional<Scene> scene =
        readSceneFile(dir.filePath(QStringLiteral("all.tolvane")), &why);
    QVERIFY2(scene, qPrintable(why));
    QCOMPARE(scene->command, QStringLiteral("rest-and-moving"));
    QCOMPARE(scene->first, (QList<SceneValue>{{"x0", "-40"}, {"knode", "3"}}));
    QCOMPARE(scene->second, (QList<SceneValue>{{"vc", "0.5"}, {"mode", "file"}, {"y0", "-12.5"}}));
    QVERIFY(!scene->secondCancelled);
    State st;
    // Reads the same bytes as tolvane-render did, so the scene's options are compared with what
    // reading that file gives.
    QCOMPARE(readOptions(st, options).problem, QString());
    QCOMPARE(scene->options, optionsOf(st));
    for (size_t i = 1; i <= 20; ++i) {
        // The velocity file holds QByteArray::number texts, so the expected value is that text
        // read back, not 0.75*i as computed.
        QCOMPARE(scene->timeData[i], QByteArray::number(0.75 * double(i)).toDouble());
        QCOMPARE(scene->betaData[i], QByteArray::number(0.02 * double(i)).toDouble());
    }
    QCOMPARE(scene->axis, int16_t(AxisMode::XMinus));
    QVERIFY(scene->mono);
    QCOMPARE(scene->seed, std::optional<uint64_t>(99));
    QCOMPARE(scene->size, QSize(500, 320));
    QCOMPARE(scene->zoom, 1.5);
    // The browser path never goes into a scene.
    QVERIFY(!bytesOf(dir.filePath(QStringLiteral("all.tolvane"))).contains("/bin/true"));

    // Drawn from the scene, the picture of the command line.
    const Run fromScene = render({"--scene", "all.tolvane", "--out", "scene.bmp"}, dir.path());
    QVERIFY2(fromScene.status == 0, qPrintable(fromScene.err));
    const Run fromArgs = render(args + QStringList{"--out", "args.bmp"}, dir.path());
    QVERIFY2(fromArgs.status == 0, qPrintable(fromArgs.err));
    const QByteArray diff = difference(dir.filePath(QStringLiteral("scene.bmp")),
                                       dir.filePath(QStringLiteral("args.bmp")));
    QVERIFY2(diff.isEmpty(), diff.constData());
    // The saved size is used when the scene is drawn: the picture is 500x320.
    QCOMPARE(QImage(dir.filePath(QStringLiteral("scene.bmp"))).size(), QSize(500, 320));

    // Saved again from the scene: the same file.
    const Run again =
        render({"--scene", "all.tolvane", "--save-scene", "again.tolvane"}, dir.path());
    QVERIFY2(again.status == 0, qPrintable(again.err));
    QCOMPARE(bytesOf(dir.filePath(QStringLiteral("again.tolvane"))),
             bytesOf(dir.filePath(QStringLiteral("all.tolvane"))));
}

void TestScene::saveThenSceneDrawsTheSame_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("rest source, presets") << QStringList{"rest-source"};
    QTest::newRow("moving source from the velocity file")
        << QStringList{"moving-source", "--set", "mode=file", "--velocity", velocity_};
    QTest::newRow("rest and moving, second from the first")
        << QStringList{"rest-and-moving", "--set", "x0=-40", "--set", "vc=0.4"};
    QTest::newRow("rest and moving, second cancelled")
        << QStringList{"rest-and-moving", "--set", "x0=-40", "--cancel-second"};
    QTest::newRow("coulomb in X- mode, mono")
        << QStringList{"coulomb-rest-and-move", "--axis", "x", "--second", "vc=0.4", "--mono"};
    QTest::newRow("fronts, zoomed")
        << QStringList{"front-relativistic", "--set", "vc=0.6", "--zoom", "2", "--size", "400x300"};
    QTest::newRow("dragging, seeded") << QStringList{"dragging", "--set", "vc=0.5", "--seed", "7"};
    QTest::newRow("schrodinger, seeded") << QStringList{"schrodinger", "--seed", "12345678901"};
    QTest::newRow("spin chart") << QStringList{"spin-distribution", "--mono"};
}

void TestScene::saveThenSceneDrawsTheSame() {
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Both runs take the same options file, so the scene holds those options and the argument run
    // reads the same.
    args << "--options" << options_;
    // The first run only saves; it must succeed before the scene can be drawn.
    const Run saved = render(args + QStringList{"--save-scene", "s.tolvane"}, dir.path());
    QVERIFY2(saved.status == 0, qPrintable(saved.err));
    const Run fromScene = render({"--scene", "s.tolvane", "--out", "scene.bmp"}, dir.path());
    QVERIFY2(fromScene.status == 0, qPrintable(fromScene.err));
    const Run fromArgs = render(args + QStringList{"--out", "args.bmp"}, dir.path());
    QVERIFY2(fromArgs.status == 0, qPrintable(fromArgs.err));
    const QByteArray diff = difference(dir.filePath(QStringLiteral("scene.bmp")),
                                       dir.filePath(QStringLiteral("args.bmp")));
    QVERIFY2(diff.isEmpty(), diff.constData());
    // Equal standard output on top of equal pictures.
    QCOMPARE(fromScene.out, fromArgs.out);
}

void TestScene::saveSceneAloneDrawsNothing() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Run r =
        render({"dragging", "--seed", "3", "--options", options_, "--save-scene", "only.tolvane"},
               dir.path());
    QVERIFY2(r.status == 0, qPrintable(r.err));
    // --save-scene with no --out draws nothing: no engine= output, and the scene file is the
    // folder's only file.
    QVERIFY2(!r.out.contains(QStringLiteral("engine=")), qPrintable(r.out));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
             QStringList{"only.tolvane"});
    // With --out too: the scene and the picture.
    const Run both = render({"dragging", "--seed", "3", "--options", options_, "--save-scene",
                             "both.tolvane", "--out", "both.png"},
                            dir.path());
    QVERIFY2(both.status == 0, qPrintable(both.err));
    QVERIFY(both.out.contains(QStringLiteral("engine=")));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("both.png"))));
    // Adding --out changes nothing in the scene: both.tolvane equals only.tolvane byte for byte.
    QCOMPARE(bytesOf(dir.filePath(QStringLiteral("both.tolvane"))),
             bytesOf(dir.filePath(QStringLiteral("only.tolvane"))));
    // A first dialog answered with Cancel makes no scene: its scene would
    // draw the whole picture.
    const Run cancelled = render({"rest-source", "--cancel", "--options", options_, "--save-scene",
                                  "cancelled.tolvane", "--out", "cancelled.png"},
                                 dir.path());
    // --cancel together with --save-scene is a usage error (status 2) naming --cancel, and neither
    // file is written.
    QCOMPARE(cancelled.status, 2);
    QVERIFY2(cancelled.err.contains(QStringLiteral("--cancel")), qPrintable(cancelled.err));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("cancelled.tolvane"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("cancelled.png"))));
    // A scene file that cannot be written: status 1, nothing drawn.
    const Run unwritable =
        render({"rest-source", "--options", options_, "--save-scene", "no-such-folder/s.tolvane"},
               dir.path());
    // A path that cannot be written gives status 1, names the file, and draws nothing.
    QCOMPARE(unwritable.status, 1);
    QVERIFY2(unwritable.err.contains(QStringLiteral("s.tolvane")), qPrintable(unwritable.err));
    QVERIFY(!unwritable.out.contains(QStringLiteral("engine=")));
}

void TestScene::vectorPictureShowsTheScenesView() {
    // The vector formats draw the plot as the scene's view shows it, as the
    // same view given on the command line does. Each picture goes into a
    // folder of its own under the same name: the name is its title.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QDir d(dir.path());
    // Each run writes picture.svg into its own folder. The name is the picture's title, so equal
    // names are needed for equal bytes.
    for (const char* sub : {"scene", "args", "pan"})
        QVERIFY(d.mkdir(QLatin1String(sub)));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("zoom.tolvane")),
                      "format = 1\ncommand = rest-source\nzoom = 2\n"));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("pan.tolvane")),
                      "format = 1\ncommand = rest-source\nzoom = 2\npan = 60 -40\n"));
    const QString svg = QStringLiteral("/picture.svg");
    const Run scene = render({"--scene", "zoom.tolvane", "--out", "scene" + svg}, dir.path());
    QVERIFY2(scene.status == 0, qPrintable(scene.err));
    // zoom = 2 from the scene must give the same SVG bytes as --zoom 2.
    const Run args = render(
        {"rest-source", "--options", options_, "--zoom", "2", "--out", "args" + svg}, dir.path());
    QVERIFY2(args.status == 0, qPrintable(args.err));
    const QByteArray zoomed = bytesOf(dir.path() + "/scene" + svg);
    QVERIFY(!zoomed.isEmpty());
    QCOMPARE(zoomed, bytesOf(dir.path() + "/args" + svg));
    const Run panned = render({"--scene", "pan.tolvane", "--out", "pan" + svg}, dir.path());
    QVERIFY2(panned.status == 0, qPrintable(panned.err));
    const QByteArray pannedBytes = bytesOf(dir.path() + "/pan" + svg);
    QVERIFY(!pannedBytes.isEmpty());
    // Adding pan to the scene changes the picture.
    QVERIFY(pannedBytes != zoomed);
}

void TestScene::sweepOverAScene_data() {
    QTest::addColumn<QByteArray>("scene");
    // The rows cover a command with two dialogs, a seeded random picture, and SVG output of a
    // zoomed scene.
    QTest::addColumn<QStringList>("same"); // the same pictures without a scene
    QTest::addColumn<QString>("ending");
    QTest::newRow("two dialogs")
        << QByteArray("format = 1\ncommand = rest-and-moving\nknode = 3\nsecond.vc = 0.5\n")
        << QStringList{"rest-and-moving", "--set", "knode=3", "--second", "vc=0.5"} << "png";
    QTest::newRow("random pictures") << QByteArray("format = 1\ncommand = dragging\nseed = 5\n")
                                     << QStringList{"dragging", "--seed", "5"} << "png";
    QTest::newRow("vector pictures of a zoomed scene")
        << QByteArray("format = 1\ncommand = front-static\nzoom = 2\n")
        << QStringList{"front-static", "--zoom", "2"} << "svg";
}

void TestScene::sweepOverAScene() {
    // Each value of a sweep over a scene is drawn as the same sweep given
    // without one; the pictures of each go into a folder of their own under
    // the same names (a vector picture's title is its name).
    QFETCH(QByteArray, scene);
    QFETCH(QStringList, same);
    QFETCH(QString, ending);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("scene")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("plain")));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("s.tolvane")), scene));
    // x0 swept from -40 to 40 in three values. Both runs get the same --jobs 1, so their printed
    // output is compared as a whole.
    const QStringList sweep{"--sweep", "x0=-40:40:3", "--jobs", "1"};
    const Run fromScene = render(
        QStringList{"--scene", "s.tolvane", "--out", "scene/v%d." + ending} + sweep, dir.path());
    QVERIFY2(fromScene.status == 0, qPrintable(fromScene.err));
    const Run plain =
        render(same + sweep + QStringList{"--options", options_, "--out", "plain/v%d." + ending},
               dir.path());
    QVERIFY2(plain.status == 0, qPrintable(plain.err));
    QCOMPARE(fromScene.out, plain.out);
    // Each of the three numbered pictures exists, is not empty, and equals its counterpart without
    // the scene.
    for (int i = 1; i <= 3; ++i) {
        const QString name = QStringLiteral("/v%1.").arg(i) + ending;
        const QByteArray bytes = bytesOf(dir.path() + "/scene" + name);
        QVERIFY2(!bytes.isEmpty(), qPrintable(name));
        QVERIFY2(bytes == bytesOf(dir.path() + "/plain" + name), qPrintable(name));
    }
}

void TestScene::commandLineOverridesTheScene_data() {
    QTest::addColumn<QByteArray>("scene");
    // When givenFirst is true the arguments go before --scene, otherwise after; the result must be
    // the same either way.
    QTest::addColumn<QStringList>("given"); // with --scene, before or after it
    QTest::addColumn<bool>("givenFirst");
    QTest::addColumn<QStringList>("same"); // the same picture without a scene
    const QByteArray rs = "format = 1\ncommand = rest-source\nx0 = 10\ny0 = 20\n";
    const QByteArray rm =
        "format = 1\ncommand = rest-and-moving\nx0 = 10\nsecond.x0 = 15\nsecond.vc = 0.3\n";
    // Each of the three overrides is added twice, once before and once after --scene.
    for (int before = 0; before < 2; ++before) {
        const QString where =
            before ? QStringLiteral(" before --scene") : QStringLiteral(" after --scene");
        QTest::newRow(qPrintable("--set" + where))
            << rs << QStringList{"--set", "x0=-40"} << bool(before)
            << QStringList{"rest-source", "--set", "x0=-40", "--set", "y0=20"};
        QTest::newRow(qPrintable("--second" + where))
            << rm << QStringList{"--second", "vc=0.6", "--set", "knode=3"} << bool(before)
            << QStringList{"rest-and-moving", "--set", "x0=10",    "--set", "knode=3",
                           "--second",        "x0=15", "--second", "vc=0.6"};
        QTest::newRow(qPrintable("the COMMAND" + where))
            << rs << QStringList{"rest-source", "--set", "y0=-5"} << bool(before)
            << QStringList{"rest-source", "--set", "x0=10", "--set", "y0=-5"};
    }
    QTest::newRow("--options over the scene's options")
        << rs + "option.clight = 30\n"
        << QStringList{"--options", options24_} << false
        << QStringList{"rest-source", "--set", "x0=10", "--set", "y0=20", "--options", options24_};
    QTest::newRow("--velocity over the scene's table")
        << QByteArray("format = 1\ncommand = moving-source\nmode = file\n"
                      "velocity.table = 0 0.1 5 0.6\n")
        << QStringList{"--velocity", velocity_} << true
        << QStringList{"moving-source", "--set", "mode=file", "--velocity", velocity_};
    QTest::newRow("--axis over the scene's")
        << QByteArray("format = 1\ncommand = coulomb-rest\naxis = x\n")
        << QStringList{"--axis", "z"} << false << QStringList{"coulomb-rest", "--axis", "z"};
    QTest::newRow("--seed over the scene's")
        << QByteArray("format = 1\ncommand = aberration\nseed = 1\n") << QStringList{"--seed", "2"}
        << false << QStringList{"aberration", "--seed", "2"};
    QTest::newRow("--size and --zoom over the scene's")
        << QByteArray("format = 1\ncommand = front-static\nsize = 300x200\nzoom = 4\n")
        << QStringList{"--size", "640x480", "--zoom", "1/2"} << true
        << QStringList{"front-static", "--size", "640x480", "--zoom", "0.5"};
    QTest::newRow("--mono over a colour scene")
        << QByteArray("format = 1\ncommand = gravity\ncolour = colour\n") << QStringList{"--mono"}
        << false << QStringList{"gravity", "--mono"};
}

void TestScene::commandLineOverridesTheScene() {
    QFETCH(QByteArray, scene);
    QFETCH(QStringList, given);
    QFETCH(bool, givenFirst);
    QFETCH(QStringList, same);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath(QStringLiteral("s.tolvane")), scene));
    const QStringList sceneArgs{"--scene", "s.tolvane"};
    const Run over = render((givenFirst ? given + sceneArgs : sceneArgs + given) +
                                QStringList{"--out", "over.bmp"},
                            dir.path());
    QVERIFY2(over.status == 0, qPrintable(over.err));
    // A scene with no option lines holds the preset options, which equal the default file, so the
    // plain run is given options_ unless the row names its own.
    if (!same.contains(QStringLiteral("--options"))) same << "--options" << options_;
    const Run plain = render(same + QStringList{"--out", "plain.bmp"}, dir.path());
    QVERIFY2(plain.status == 0, qPrintable(plain.err));
    const QByteArray diff = difference(dir.filePath(QStringLiteral("over.bmp")),
                                       dir.filePath(QStringLiteral("plain.bmp")));
    QVERIFY2(diff.isEmpty(), diff.constData());
    // And the scene alone draws another picture: what was given counted.
    const Run alone = render({"--scene", "s.tolvane", "--out", "alone.bmp"}, dir.path());
    QVERIFY2(alone.status == 0, qPrintable(alone.err));
    // The scene drawn alone must differ from the plain picture; otherwise the row would pass even
    // if the override was ignored.
    QVERIFY(!difference(dir.filePath(QStringLiteral("alone.bmp")),
                        dir.filePath(QStringLiteral("plain.bmp")))
                 .isEmpty());
}

void TestScene::sceneOfAnotherCommandIsAUsageError() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath(QStringLiteral("rs.tolvane")),
                      "format = 1\ncommand = rest-source\n"));
    // A different known command, before or after --scene, and an unknown one are each a usage
    // error with no picture.
    for (const QStringList& args :
         {QStringList{"gravity", "--scene", "rs.tolvane", "--out", "x.bmp"},
          QStringList{"--scene", "rs.tolvane", "gravity", "--out", "x.bmp"},
          QStringList{"--scene", "rs.tolvane", "warp-drive", "--out", "x.bmp"}}) {
        const Run r = render(args, dir.path());
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.startsWith(QStringLiteral("tolvane-render: ")), qPrintable(r.err));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x.bmp"))));
    }
    // Its own command is no error.
    const Run own = render({"rest-source", "--scene", "rs.tolvane", "--out", "x.bmp"}, dir.path());
    QVERIFY2(own.status == 0, qPrintable(own.err));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("x.bmp"))));
}

void TestScene::heldPicturesBoundCountsTheScenesSize_data() {
    QTest::addColumn<QString>("size");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("why");
    QTest::newRow("GIF frames past 1 GiB")
        << "4000x4000" << QStringList{"--gif", "g.gif", "--frames", "20"} << "1 GiB";
    QTest::newRow("one picture past what an image holds")
        << "2000x2000" << QStringList{"--scale", "16", "--out", "big.png"} << "one image can hold";
    QTest::newRow("a sweep's picture past 1 GiB")
        << "20000x20000" << QStringList{"--sweep", "x0=0:1:2", "--out", "v%d.png"} << "1 GiB";
}

void TestScene::heldPicturesBoundCountsTheScenesSize() {
    // The scene's size is bounded before any run, as --size is.
    QFETCH(QString, size);
    QFETCH(QStringList, args);
    QFETCH(QString, why);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath(QStringLiteral("s.tolvane")),
                      "format = 1\ncommand = rest-source\nsize = " + size.toUtf8() + "\n"));
    // Given as --size, the size must be refused with the same words as from the scene.
    const Run given = render(
        QStringList{"rest-source", "--size", size, "--options", options_} + args, dir.path());
    QCOMPARE(given.status, 2);
    QVERIFY2(given.err.contains(why), qPrintable(given.err));
    const Run scene = render(QStringList{"--scene", "s.tolvane"} + args, dir.path());
    QCOMPARE(scene.status, 2);
    QVERIFY2(scene.err.contains(why), qPrintable(scene.err));
    QVERIFY(scene.out.isEmpty());
    // Refused before any run: s.tolvane is the folder's only file afterwards.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
             QStringList{"s.tolvane"});
}

void TestScene::sceneNeverReadsTheWorkingFoldersOptions() {
    // A working folder whose Option.dat changes every picture.
    QTemporaryDir hostile, clean;
    QVERIFY(hostile.isValid() && clean.isValid());
    // Values all different from the defaults, written as the folder's Option.dat.
    const QByteArray hostileOptions = "7,3,9,0.9\r\n0.004,0.002,1.5,90,80,70\r\n\"/bin/false\"\r\n";
    test::writeOptionsFile(hostile.path(), hostileOptions);
    // The same scene in both folders, with only clight 24 among the options.
    for (const QString& d : {hostile.path(), clean.path()})
        QVERIFY(writeFile(QDir(d).filePath(QStringLiteral("s.tolvane")),
                          "format = 1\ncommand = rest-and-moving\nx0 = -40\n"
                          "second.vc = 0.5\noption.clight = 24\n"));

    const Run there = render({"--scene", "s.tolvane", "--out", "there.bmp"}, hostile.path());
    QVERIFY2(there.status == 0, qPrintable(there.err));
    // No message mentions Option, and the picture equals both the one drawn in the clean folder
    // and the one drawn from options24_.
    QVERIFY2(!there.err.contains(QStringLiteral("Option")), qPrintable(there.err));
    const Run elsewhere = render({"--scene", "s.tolvane", "--out", "elsewhere.bmp"}, clean.path());
    QVERIFY2(elsewhere.status == 0, qPrintable(elsewhere.err));
    const Run plain = render({"rest-and-moving", "--set", "x0=-40", "--second", "vc=0.5",
                              "--options", options24_, "--out", "plain.bmp"},
                             clean.path());
    QVERIFY2(plain.status == 0, qPrintable(plain.err));
    const QString therePicture = hostile.filePath(QStringLiteral("there.bmp"));
    QByteArray diff = difference(therePicture, clean.filePath(QStringLiteral("plain.bmp")));
    QVERIFY2(diff.isEmpty(), diff.constData());
    diff = difference(therePicture, clean.filePath(QStringLiteral("elsewhere.bmp")));
    QVERIFY2(diff.isEmpty(), diff.constData());
    // The folder's options would have drawn another picture; the file is
    // left as it was.
    const Run folders =
        render({"rest-and-moving", "--set", "x0=-40", "--second", "vc=0.5", "--out", "folders.bmp"},
               hostile.path());
    QVERIFY2(folders.status == 0, qPrintable(folders.err));
    QVERIFY(!difference(therePicture, hostile.filePath(QStringLiteral("folders.bmp"))).isEmpty());
    // Option.dat is still the bytes written at the start.
    QCOMPARE(bytesOf(hostile.filePath(QStringLiteral("Option.dat"))), hostileOptions);
}

void TestScene::unreadableScene_data() {
    QTest::addColumn<QString>("scene"); // relative to the working folder
    QTest::newRow("no such file") << "missing.tolvane";
    QTest::newRow("in no such folder") << "nowhere/s.tolvane";
    QTest::newRow("a folder") << "folder.tolvane";
    // A FIFO would block the reader until a writer opened it, so the run must refuse it without
    // opening it.
    QTest::newRow("a pipe") << "pipe.tolvane"; // never opened: it would wait for a writer
    QTest::newRow("a device") << "/dev/null";
}

void TestScene::unreadableScene() {
    QFETCH(QString, scene);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.tolvane")));
    // The folder and the FIFO are made in each run, so "folder.tolvane" and "pipe.tolvane" exist
    // whichever row runs.
    QCOMPARE(
        ::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.tolvane"))).constData(), 0600),
        0);
    // Each path is tried alone and with the command named; both are read failures with status 1,
    // naming the file, drawing nothing.
    for (const QStringList& args :
         {QStringList{"--scene", scene, "--out", "x.bmp"},
          QStringList{"rest-source", "--scene", scene, "--out", "x.bmp"}}) {
        const Run r = render(args, dir.path());
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(scene), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x.bmp"))));
    }
}

void TestScene::valuesThatAreNoNumberRefused_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("named");
    QTest::newRow("--set omega=abc") << QStringList{"rest-source", "--set", "omega=abc"} << "omega";
    QTest::newRow("--set x0=nan") << QStringList{"rest-source", "--set", "x0=nan"} << "x0";
    QTest::newRow("--set x0=inf") << QStringList{"rest-source", "--set", "x0=inf"} << "x0";
    QTest::newRow("--set knode=0x10") << QStringList{"gravity", "--set", "knode=0x10"} << "knode";
    QTest::newRow("--set vc=1.2.3") << QStringList{"moving-source", "--set", "vc=1.2.3"} << "vc";
    QTest::newRow("--set x0=12abc") << QStringList{"front-static", "--set", "x0=12abc"} << "x0";
    QTest::newRow("--set rxz=") << QStringList{"coulomb-rest", "--set", "rxz="} << "rxz";
    QTest::newRow("--set mode=fast")
        << QStringList{"moving-source", "--set", "mode=fast"} << "mode";
    QTest::newRow("--second vc=abc")
        << QStringList{"rest-and-moving", "--second", "vc=abc"} << "vc";
    QTest::newRow("--second ryz=-inf")
        << QStringList{"coulomb-rest-and-move", "--second", "ryz=-inf"} << "ryz";
    QTest::newRow("--second mode=fast")
        << QStringList{"non-rel-trajectory", "--second", "mode=fast"} << "mode";
    QTest::newRow("--sweep vc=a:1:3")
        << QStringList{"moving-source", "--sweep", "vc=a:1:3", "--out", "v%d.png"} << "vc";
    QTest::newRow("--sweep vc=0:nan:3")
        << QStringList{"moving-source", "--sweep", "vc=0:nan:3", "--out", "v%d.png"} << "vc";
    QTest::newRow("--sweep x0=0x1:5:3")
        << QStringList{"rest-source", "--sweep", "x0=0x1:5:3", "--out", "v%d.png"} << "x0";
    QTest::newRow("--sweep with a --set no number")
        << QStringList{"rest-source", "--sweep", "x0=0:5:3", "--set", "y0=abc", "--out", "v%d.png"}
        << "y0";
    // A bad --set over a scene is refused the same way as without one.
    QTest::newRow("--set over a scene")
        << QStringList{"--scene", "s.tolvane", "--set", "omega=abc"} << "omega";
}

void TestScene::valuesThatAreNoNumberRefused() {
    QFETCH(QStringList, args);
    QFETCH(QString, named);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The scene file is written for every row, though only the last row names it. s.tolvane is
    // then expected to be the folder's only file.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("s.tolvane")),
                      "format = 1\ncommand = rest-source\n"));
    // --options and --seed are added so that the one bad value is the only reason a row is
    // refused.
    const Run r = render(args + QStringList{"--options", options_, "--seed", "1"}, dir.path());
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.startsWith(QStringLiteral("tolvane-render: ")), qPrintable(r.err));
    QVERIFY2(r.err.contains(named), qPrintable(r.err));
    QVERIFY2(!r.out.contains(QStringLiteral("engine=")), qPrintable(r.out));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
             QStringList{"s.tolvane"});
}

void TestScene::numbersWithBlanksAndExponentsAccepted() {
    // Wholly a decimal number, blanks around it allowed: taken as typed.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // " -40 " has blanks inside the value, "+2.5e1" a sign and exponent, "3." a trailing point,
    // ".5" no leading digit, and "1E1" a capital exponent.
    const Run r = render({"rest-and-moving", "--set", "x0= -40 ", "--set", "y0=+2.5e1", "--set",
                          "knode=3.", "--second", "vc=.5", "--second", "x0=1E1", "--options",
                          options_, "--save-scene", "s.tolvane"},
                         dir.path());
    QVERIFY2(r.status == 0, qPrintable(r.err));
    QString why;
    const std::optional<Scene> scene =
        readSceneFile(dir.filePath(QStringLiteral("s.tolvane")), &why);
    QVERIFY2(scene, qPrintable(why));
    QVERIFY(scene->value(0, QStringLiteral("x0")));
    // Only x0's value is checked, through strictNumber, so the blanks around it may or may not be
    // kept in the text.
    QCOMPARE(strictNumber(*scene->value(0, QStringLiteral("x0"))), std::optional<double>(-40));
    // The other values are kept in the saved scene exactly as typed.
    QCOMPARE(*scene->value(0, QStringLiteral("y0")), QStringLiteral("+2.5e1"));
    QCOMPARE(*scene->value(0, QStringLiteral("knode")), QStringLiteral("3."));
    QCOMPARE(*scene->value(1, QStringLiteral("vc")), QStringLiteral(".5"));
    QCOMPARE(*scene->value(1, QStringLiteral("x0")), QStringLiteral("1E1"));
}

QTEST_MAIN(TestScene)
#include "tst_scene.moc"

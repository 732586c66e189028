// The "Velocity Data Maker" model: the grid's editing keys, OK and Cancel on
// the velocity profile, data files written and read, the plot, the image
// and the print-out, with no widget.
#include "EngineRig.h"
#include "Fixtures.h"
#include "render/Renderer.h"
#include "surface/Palette.h"
#include "velocity/FormGridModel.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tolvane;
using tolvane::test::TestHost;

namespace {

// A grid dialog on its own, with a host that answers the file chooser with
// `chosen` (empty: cancelled) and records messages and print-outs.
struct GridRig {
    // Shared state for the dialog; the tests read and write rows 1 to 20 of timeData and betaData,
    // so index 0 is never touched here.
    State st;
    Surface surf;
    TestHost host;
    RunControl run;
    RandomSource random{1};
    // The members are built in the order they are declared, so st, surf, host, run and random
    // exist before ctx takes them and ctx exists before grid is built from it.
    Context ctx{st, surf, host, run, random};
    FormGridModel grid{ctx};
    // The path the chooser hands back through st.savePath; left empty, the chooser counts as
    // cancelled and the button does nothing.
    QString chosen;
    QStringList presets; // saveName of each chooser opened

    // With rmax at 250, every applied profile is announced as "ymax= 250", which the tests expect
    // as the first message.
    GridRig() {
        st.rmax = 250;
        host.st = &st;
        // Runs each time the dialog opens the file chooser. It checks that the chooser is the one
        // named Formfile, records the file name it was preset with, checks the preset drive and
        // folder, then answers with `chosen`. The lambda keeps `this`, so a GridRig is only used
        // where it was built and never copied.
        host.answer = [this](DialogModel& m) {
            QCOMPARE(m.name(), QStringLiteral("Formfile"));
            presets << st.saveName;
            QCOMPARE(st.saveDrive, QStringLiteral("c:"));
            // The designed preset until a folder was chosen; then that folder.
            const QString last = host.textSettings.value(QStringLiteral("folder"));
            // An empty "folder" setting means no folder was chosen yet, and the preset folder is
            // then "c:\\".
            QCOMPARE(st.saveDir, last.isEmpty() ? QStringLiteral("c:\\") : last);
            st.savePath = chosen;
        };
    }
    // Fills both columns of rows 1 to 20 with one value, so a test can tell afterwards whether OK,
    // Cancel or a read replaced the profile.
    void fillProfile(double value) {
        for (int n = 1; n <= 20; ++n) {
            st.timeData[n] = value;
            st.betaData[n] = value;
        }
    }
    // True only if every row 1 to 20 of both arrays holds exactly `value`. An exact comparison
    // works here because the values are stored, not computed.
    bool profileIs(double value) const {
        for (int n = 1; n <= 20; ++n)
            if (st.timeData[n] != value || st.betaData[n] != value) return false;
        return true;
    }
};

// Plays a script on the grid: "k7" types 7 on the grid, "K13" sends key code
// 13 to the grid, "dbl" double-clicks, "t3" types 3 into the editor, and
// "Enter", "Esc", "Up", "Down" are the editor's keys.
void play(FormGridModel& g, const QString& script) {
    // Steps are split at spaces, and runs of spaces are skipped. QVERIFY and QFAIL return only
    // from play, not from the calling test, so the test keeps running after a failed step, but the
    // failure is still recorded.
    for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("dbl"))
            g.FGrid1_DblClick();
        else if (step == QLatin1String("Enter"))
            QVERIFY(g.TextEdit_KeyDown(FormGridModel::kEnter));
        else if (step == QLatin1String("Esc"))
            QVERIFY(g.TextEdit_KeyDown(FormGridModel::kEscape));
        else if (step == QLatin1String("Up"))
            QVERIFY(g.TextEdit_KeyDown(FormGridModel::kUp));
        else if (step == QLatin1String("Down"))
            QVERIFY(g.TextEdit_KeyDown(FormGridModel::kDown));
        else if (step.startsWith(QLatin1Char('k')))
            g.FGrid1_KeyPress(step.at(1).unicode(), step.mid(1, 1));
        else if (step.startsWith(QLatin1Char('K')))
            g.FGrid1_KeyPress(step.mid(1).toInt());
        else if (step.startsWith(QLatin1Char('t')))
            g.typeIntoEditor(step.mid(1));
        else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

// A file that cannot be opened gives an empty array, so a missing file compares like an empty one.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compares one pixel with palette entry 0, the ink the plot tests look for.
bool isBlack(const QImage& img, int x, int y) {
    return img.pixel(x, y) == paletteColor(0);
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows that the slot of the
// same name fetches.
class TestFormGrid : public QObject {
    Q_OBJECT
  private slots:
    // Every test that writes files puts them in dir_, so the temporary folder must exist before
    // any test runs.
    void initTestCase() { QVERIFY(dir_.isValid()); }
    void formLoad();
    void editingKeys_data();
    void editingKeys();
    void arrowsStayWithinRows_data();
    void arrowsStayWithinRows();
    void leavingACellCommitsIntoIt();
    void editorSwallowsCarriageReturn();
    void okOnUntouchedGrid();
    void cellToNumber_data();
    void cellToNumber();
    void okKeepsTextStillBeingTyped();
    void cancelAndCloseKeep();
    void saveThenRead();
    void emptyGridSavesFortyEmptyLines();
    void shortFile();
    void decreasingTimesAreTold_data();
    void decreasingTimesAreTold();
    void fileLinesThatAreNoNumbersAreTold_data();
    void fileLinesThatAreNoNumbersAreTold();
    void unreadableFileChangesNothing_data();
    void unreadableFileChangesNothing();
    void failedSaveIsReported();
    void cancelledChooserDoesNothing();
    void plotExtremes_data();
    void plotExtremes();
    void plotReturnsToOriginAfterLastFilledRow();
    void plotWithoutPositiveValues_data();
    void plotWithoutPositiveValues();
    void imageFile();
    void printOut();
    void menuCommandAndRendererShareTheProfile();

  private:
    // Joins a file name onto the temporary folder, so files from one test stay apart from the
    // working directory.
    QString path(const QString& name) const { return dir_.filePath(name); }
    // QTemporaryDir deletes the folder and its files when the test object is destroyed.
    QTemporaryDir dir_;
};

// A freshly built dialog shows the caption, header texts, row numbers in column 0, empty data
// cells, no open editor and the current cell at row 1, column 1.
void TestFormGrid::formLoad() {
    GridRig r;
    const FormGridModel& g = r.grid;
    QCOMPARE(g.caption(), QStringLiteral("Velocity Data Maker"));
    // The expected values fit three cells per row, counted from the header row: row*3+col, so (20,
    // 2) gives 20*3+2 = 62.
    QCOMPARE(FormGridModel::Fgi(0, 1), int16_t(1));
    QCOMPARE(FormGridModel::Fgi(0, 2), int16_t(2));
    QCOMPARE(FormGridModel::Fgi(20, 2), int16_t(62));
    QCOMPARE(g.cellText(FormGridModel::Fgi(0, 1)), QStringLiteral("time"));
    QCOMPARE(g.cellText(FormGridModel::Fgi(0, 2)), QStringLiteral("beta"));
    // The corner cell above the row numbers stays empty.
    QCOMPARE(g.cell(0, 0), QString());
    for (int n = 1; n <= 20; ++n) {
        QCOMPARE(g.cell(n, 0), QString::number(n));
        QCOMPARE(g.cell(n, 1), QString());
        QCOMPARE(g.cell(n, 2), QString());
    }
    QVERIFY(!g.editing());
    QCOMPARE(g.text(QStringLiteral("TextEdit")), QString());
    QCOMPARE(g.row(), 1);
    QCOMPARE(g.col(), 1);
}

// Each row is a key script played on cell (4, 2), which holds "12", with the text that cell must
// show afterwards and whether the editor is still open.
void TestFormGrid::editingKeys_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("editing");
    // A printable key on the grid opens the editor and replaces the cell's text with that key's
    // character; further typing appends to it.
    QTest::newRow("typing replaces") << "k7 Enter"
                                     << "7" << false;
    QTest::newRow("typing more replaces") << "k7 t5 Enter"
                                          << "75" << false;
    // Enter, space, a double-click or Escape on the grid opens the editor on the existing "12", so
    // typing 3 appends and gives "123".
    QTest::newRow("Enter continues") << "K13 t3 Enter"
                                     << "123" << false;
    QTest::newRow("space continues") << "K32 t3 Enter"
                                     << "123" << false;
    QTest::newRow("double click continues") << "dbl t3 Enter"
                                            << "123" << false;
    QTest::newRow("Escape on the grid continues") << "K27 t3 Enter"
                                                  << "123" << false;
    // Escape inside the editor drops the typed text, and the cell keeps "12".
    QTest::newRow("Escape abandons") << "k7 Esc"
                                     << "12" << false;
    QTest::newRow("Escape after continuing") << "dbl t3 Esc"
                                             << "12" << false;
    // While the editor is open and nothing is committed, the cell still shows its old text.
    QTest::newRow("open, not yet committed") << "k7"
                                             << "12" << true;
    // A character outside Latin-1 reaches the cell intact through the key path.
    QTest::newRow("double-byte character")
        << QStringLiteral("kβ Enter") << QStringLiteral("β") << false;
    // After "7" is committed, Enter on the grid reopens the editor on "7", so typing 8 gives "78".
    QTest::newRow("second edit after a commit") << "k7 Enter K13 t8 Enter"
                                                << "78" << false;
}

// The cell text is set after moveTo, so the editor finds "12" in the current cell. The checks on
// the cell's neighbours show that a commit lands only in the cell where the editor opened.
void TestFormGrid::editingKeys() {
    QFETCH(QString, script);
    QFETCH(QString, cell);
    QFETCH(bool, editing);
    GridRig r;
    r.grid.moveTo(4, 2);
    r.grid.setCell(4, 2, QStringLiteral("12"));
    play(r.grid, script);
    QCOMPARE(r.grid.cell(4, 2), cell);
    QCOMPARE(r.grid.editing(), editing);
    QCOMPARE(r.grid.row(), 4);
    // No other cell was touched.
    QCOMPARE(r.grid.cell(4, 1), QString());
    QCOMPARE(r.grid.cell(3, 2), QString());
    QCOMPARE(r.grid.cell(5, 2), QString());
}

// Rows 1 and 20 are the edges of the data rows; an arrow that would leave them keeps the row.
void TestFormGrid::arrowsStayWithinRows_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("after");
    QTest::newRow("Up in row 1") << 1 << "Up" << 1;
    QTest::newRow("Down in row 20") << 20 << "Down" << 20;
    QTest::newRow("Up in row 5") << 5 << "Up" << 4;
    QTest::newRow("Down in row 5") << 5 << "Down" << 6;
}

// "91" is typed and the arrow commits it into the starting row before moving, clamped to rows 1 to
// 20. Each arrow also yields to the host once and asks for the focus to go back to the grid.
void TestFormGrid::arrowsStayWithinRows() {
    QFETCH(int, row);
    QFETCH(QString, key);
    QFETCH(int, after);
    GridRig r;
    r.grid.moveTo(row, 2);
    play(r.grid, QStringLiteral("k9 t1 ") + key);
    QCOMPARE(r.grid.cell(row, 2), QStringLiteral("91")); // committed where it was typed
    QVERIFY(!r.grid.editing());
    QCOMPARE(r.grid.row(), after);
    QCOMPARE(r.grid.col(), 2);
    QCOMPARE(r.host.yields, 1);
    QCOMPARE(r.grid.takeFocusRequest(), QStringLiteral("FGrid1"));
}

// A move to another cell while the editor is open commits into the cell that was being edited, not
// into the cell moved to.
void TestFormGrid::leavingACellCommitsIntoIt() {
    GridRig r;
    r.grid.moveTo(3, 1);
    play(r.grid, QStringLiteral("k4 t2"));
    r.grid.moveTo(7, 2); // a click elsewhere while editing
    QCOMPARE(r.grid.cell(3, 1), QStringLiteral("42"));
    QCOMPARE(r.grid.cell(7, 2), QString());
    QVERIFY(!r.grid.editing());
    // The header row and column cannot become current.
    r.grid.moveTo(0, 0);
    QCOMPARE(r.grid.row(), 1);
    QCOMPARE(r.grid.col(), 1);
    // The grid taking the focus commits too.
    play(r.grid, QStringLiteral("k5"));
    // Editor opened on (1, 1) with "5"; the grid regaining the focus commits it just as a move
    // would.
    r.grid.FGrid1_GotFocus();
    QCOMPARE(r.grid.cell(1, 1), QStringLiteral("5"));
}

// TextEdit_KeyPress returns 0 for code 13, which swallows a carriage return, and hands every other
// code back unchanged, e.g. '7' gives 55.
void TestFormGrid::editorSwallowsCarriageReturn() {
    QCOMPARE(FormGridModel::TextEdit_KeyPress(13), 0);
    QCOMPARE(FormGridModel::TextEdit_KeyPress('7'), int('7'));
    GridRig r;
    // Keys the editor does not know go into the box.
    play(r.grid, QStringLiteral("k1"));
    // KeyDown returns false for keys it does not handle, such as Left or code 65, and the editor
    // stays open.
    QVERIFY(!r.grid.TextEdit_KeyDown(Qt::Key_Left));
    QVERIFY(!r.grid.TextEdit_KeyDown(65));
    QVERIFY(r.grid.editing());
    // Without an open editor the dialog's keys are not the editor's.
    play(r.grid, QStringLiteral("Enter"));
    // Once Enter has closed the editor, keyDown reports Return and Escape as not handled by the
    // model.
    QVERIFY(!r.grid.keyDown(Qt::Key_Return, Qt::NoModifier));
    QVERIFY(!r.grid.keyDown(Qt::Key_Escape, Qt::NoModifier));
}

// Command1 is OK. With every cell empty, OK closes the dialog, shows the ymax message under
// kAppTitle and writes the grid into the profile, so the old 3s all become 0.
void TestFormGrid::okOnUntouchedGrid() {
    GridRig r;
    r.fillProfile(3);
    QCOMPARE(r.grid.press(QStringLiteral("Command1"), nullptr), DialogModel::Outcome::Close);
    QCOMPARE(r.host.messages, QStringList{QStringLiteral("ymax= 250")});
    QCOMPARE(r.host.titles, QStringList{kAppTitle});
    QVERIFY(r.profileIs(0));

    // A new opening shows an empty grid although the profile has values.
    r.fillProfile(3);
    // A new dialog starts from empty cells, not from the profile, and building it leaves the
    // profile untouched.
    FormGridModel again(r.ctx);
    QCOMPARE(again.cell(1, 1), QString());
    QVERIFY(r.profileIs(3));

    // Before any picture the radius counts as 0.
    r.st.rmax = 0;
    // DataSet shows the ymax message taken from st.rmax, so with rmax at 0 it reads "ymax= 0".
    again.DataSet();
    QCOMPARE(r.host.messages.last(), QStringLiteral("ymax= 0"));
}

// A cell becomes the number at its start: leading spaces are skipped, reading stops at the first
// character that cannot continue a number, and no number gives 0. For example, "2,5" stops at the
// comma and gives 2, and "1.5e1x" takes the exponent and stops at x, giving 15.
void TestFormGrid::cellToNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::newRow("0.3") << "0.3" << 0.3;
    QTest::newRow("leading space") << " 12" << 12.0;
    QTest::newRow("abc") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("comma") << "2,5" << 2.0;
    QTest::newRow("exponent") << "1.5e1x" << 15.0;
    QTest::newRow("negative") << "-0.25" << -0.25;
}

// Rows are filled with 9 beforehand, so the check on row 5 (now 0) shows that accept rewrites
// every row, empty ones included, and does not only rewrite the edited row 6.
void TestFormGrid::cellToNumber() {
    QFETCH(QString, text);
    QFETCH(double, number);
    GridRig r;
    r.fillProfile(9);
    r.grid.setCell(6, 1, text);
    r.grid.setCell(6, 2, text);
    QVERIFY(r.grid.accept(nullptr));
    QCOMPARE(r.st.timeData[6], number);
    QCOMPARE(r.st.betaData[6], number);
    QCOMPARE(r.st.timeData[5], 0.0);
}

// Each of these three cases leaves the editor open when the next action comes.
void TestFormGrid::okKeepsTextStillBeingTyped() {
    // Typing a value and clicking OK (or Data Save) straight away keeps it.
    GridRig r;
    r.grid.moveTo(2, 2);
    // "k0 t.5" leaves "0.5" in the open editor on (2, 2); accept commits it before the grid is
    // turned into numbers.
    play(r.grid, QStringLiteral("k0 t.5"));
    r.grid.accept(nullptr);
    QCOMPARE(r.st.betaData[2], 0.5);

    GridRig s;
    s.chosen = path(QStringLiteral("typed.dat"));
    play(s.grid, QStringLiteral("k7"));
    s.grid.press(QStringLiteral("CmdDSave"), nullptr);
    QVERIFY(fileBytes(s.chosen).startsWith("7\r\n"));

    // The view reports the editor losing the focus to a button.
    GridRig t;
    play(t.grid, QStringLiteral("k3"));
    // Reporting that the editor lost the focus commits its text into the cell.
    t.grid.lostFocus(QStringLiteral("TextEdit"));
    QCOMPARE(t.grid.cell(1, 1), QStringLiteral("3"));
}

// Closing, Command2 and cancel() each leave the profile at its earlier values and show no message,
// even though a cell was changed.
void TestFormGrid::cancelAndCloseKeep() {
    // Opened to look at a profile in use, and left by Cancel, Esc or the
    // close box: the profile is the one the pictures used before.
    GridRig r;
    r.fillProfile(2);
    r.grid.setCell(1, 1, QStringLiteral("5"));
    r.grid.close();
    QVERIFY(r.profileIs(2));
    QVERIFY(r.host.messages.isEmpty());
    // cancelButton names the button Esc maps to, which is the same Command2 pressed next.
    QCOMPARE(r.grid.cancelButton(), QStringLiteral("Command2")); // Esc is Cancel
    QCOMPARE(r.grid.press(QStringLiteral("Command2"), nullptr), DialogModel::Outcome::Close);
    QVERIFY(r.profileIs(2));
    QVERIFY(r.host.messages.isEmpty());
    GridRig s;
    s.fillProfile(0.5);
    s.grid.cancel();
    QVERIFY(s.profileIs(0.5));
}

// Writes a grid, saves it, reads it into a second rig and checks both the file bytes and the
// numbers that result.
void TestFormGrid::saveThenRead() {
    const QString file = path(QStringLiteral("test01.dat"));
    GridRig w;
    w.chosen = file;
    // Entry i goes to row i/2+1, column i%2+1, so the list fills rows 1 to 4 as time, velocity,
    // time, velocity. For example, "1e-1 " (i = 5) lands in row 3, velocity.
    const QStringList texts = {QStringLiteral("0"),    QStringLiteral("0.1"),
                               QStringLiteral(" 12"),  QStringLiteral("abc"),
                               QStringLiteral("2,5"),  QStringLiteral("1e-1 "),
                               QStringLiteral("β=.3"), QStringLiteral("")};
    for (int i = 0; i < texts.size(); ++i)
        w.grid.setCell(i / 2 + 1, i % 2 + 1, texts[i]);
    // Row 20's velocity is the last of the 40 lines.
    w.grid.setCell(20, 2, QStringLiteral("0.7"));
    // The profile is filled after the cells are set, so the check after saving shows that saving
    // never writes the profile.
    w.fillProfile(4);
    QCOMPARE(w.grid.press(QStringLiteral("CmdDSave"), nullptr), DialogModel::Outcome::Stay);
    QCOMPARE(w.presets, QStringList{QStringLiteral("test01.dat")});
    QVERIFY(w.profileIs(4)); // saving leaves the profile alone
    QVERIFY(w.host.messages.isEmpty());
    // A picture version of 0 shows that saving did not redraw.
    QCOMPARE(w.grid.pictureVersion(), 0);
    const QByteArray bytes = fileBytes(file);
    QCOMPARE(bytes.count("\r\n"), 40);
    QVERIFY(bytes.startsWith("0\r\n0.1\r\n 12\r\nabc\r\n2,5\r\n1e-1 \r\n"));
    // The last line holds row 20's velocity, "0.7".
    QVERIFY(bytes.endsWith("\r\n0.7\r\n"));

    GridRig r;
    r.chosen = file;
    const int version = r.grid.pictureVersion();
    // Reading fills the grid from the file and then applies it like OK: ymax message, profile,
    // redraw.
    QCOMPARE(r.grid.press(QStringLiteral("CmdDRead"), nullptr), DialogModel::Outcome::Stay);
    QCOMPARE(r.grid.dataCells(), w.grid.dataCells());
    QCOMPARE(r.host.messages.size(), 2);
    QCOMPARE(r.host.messages[0], QStringLiteral("ymax= 250"));
    // The texts that are no numbers, and the time 2 after 12.
    QVERIFY2(r.host.messages[1].startsWith(
                 QStringLiteral("Lines 4 and 7 of the velocity data file \"test01.dat\" do not "
                                "begin with a number and are read as 0.\r\nThe time of row 3 "
                                "(t = 2) is smaller than the time of row 2 (t = 12).")),
             qPrintable(r.host.messages[1]));
    const double time[] = {0, 12, 2, 0};
    const double beta[] = {0.1, 0, 0.1, 0};
    for (int n = 1; n <= 4; ++n) {
        QCOMPARE(r.st.timeData[n], time[n - 1]);
        QCOMPARE(r.st.betaData[n], beta[n - 1]);
    }
    QCOMPARE(r.st.betaData[20], 0.7);
    // The version goes up and points exist, so reading redraws the plot.
    QVERIFY(r.grid.pictureVersion() > version);
    QVERIFY(!r.grid.plotted().isEmpty());
}

// Empty cells are still written, one empty line each, giving exactly 40 CRLF pairs.
void TestFormGrid::emptyGridSavesFortyEmptyLines() {
    GridRig r;
    r.chosen = path(QStringLiteral("empty.dat"));
    r.grid.press(QStringLiteral("CmdDSave"), nullptr);
    QCOMPARE(fileBytes(r.chosen), QByteArray("\r\n").repeated(40));
}

// A file shorter than 40 lines fills the rows it reaches and clears the rest, including the old
// text in (9, 1).
void TestFormGrid::shortFile() {
    const QString file = path(QStringLiteral("short.dat"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A last line without a line end is still read.
        f.write("1\r\n0.5\r\n2"); // three lines, the last without an end
    }
    GridRig r;
    r.chosen = file;
    r.grid.setCell(9, 1, QStringLiteral("old"));
    r.fillProfile(6);
    r.grid.press(QStringLiteral("CmdDRead"), nullptr);
    QCOMPARE(r.grid.cell(1, 1), QStringLiteral("1"));
    QCOMPARE(r.grid.cell(1, 2), QStringLiteral("0.5"));
    QCOMPARE(r.grid.cell(2, 1), QStringLiteral("2"));
    QCOMPARE(r.grid.cell(2, 2), QString());
    // The grid is cleared and then applied, so row 9's time becomes 0 instead of keeping the 6
    // from fillProfile.
    QCOMPARE(r.grid.cell(9, 1), QString());
    QCOMPARE(r.st.timeData[2], 2.0);
    QCOMPARE(r.st.betaData[2], 0.0);
    QCOMPARE(r.st.timeData[9], 0.0);
    // ymax, then the empty row 3 after row 2.
    QCOMPARE(r.host.messages.size(), 2);
    // Row 3 is empty and reads as time 0, which is below row 2's time of 2, so the decrease
    // message appears.
    QVERIFY2(r.host.messages[1].startsWith(QStringLiteral("The time of row 3 (t = 0)")),
             qPrintable(r.host.messages[1]));
}

// Each row gives cell texts for rows 1 onward of each column and the message expected after ymax.
void TestFormGrid::decreasingTimesAreTold_data() {
    QTest::addColumn<QStringList>("times"); // rows 1.. of the time column
    QTest::addColumn<QStringList>("betas"); // rows 1.. of the velocity column
    QTest::addColumn<QString>("message");   // empty: none
    QStringList rising, flat;
    // rising holds 0 to 16 in rows 1 to 17; flat uses integer division, giving 0, 0, 1, 1, … 8.
    for (int n = 1; n <= 17; ++n) {
        rising << QString::number(n - 1);
        // Equal neighbouring times must not count as a decrease.
        flat << QString::number((n - 1) / 2); // each time twice
    }
    QTest::newRow("empty table") << QStringList() << QStringList() << "";
    QTest::newRow("velocities only") << QStringList() << QStringList{"0.1", "0.2"} << "";
    QTest::newRow("rows 1 to 17 rising") << rising << QStringList{"0.1"} << "";
    QTest::newRow("equal times") << flat << QStringList{"0.1"} << "";
    // Times falling in rows 18 to 20 draw no message, since only rows 1 to 17 are checked.
    QStringList withLastRows = rising;
    withLastRows << "3"
                 << "1"
                 << "0"; // rows 18..20: FinterP never reads them
    QTest::newRow("rows 18 to 20 fall") << withLastRows << QStringList() << "";
    // Rows 5..17 hold time 0: the source stood still from the first step while
    // the picture said "initial v/c = 0.1".
    QTest::newRow("short profile")
        << QStringList{"0", "1", "2", "3"} << QStringList{"0.1", "0.2", "0.3", "0.4"}
        << "The time of row 5 (t = 0) is smaller than the time of row 4 (t = 3).\r\nThe "
           "engines read rows 1 to 17 as times that do not decrease: after t = 0 they use the "
           "velocity of row 17 (v/c = 0).";
    // Index 8 is row 9: its 0.5 follows row 8's 7. The message prints it as ".5", without a
    // leading zero, the same as ".25".
    QStringList typo = rising;
    typo[8] = "0.5";
    // Seventeen copies of "0.25", one for each checked row.
    QStringList betas(17, "0.25");
    QTest::newRow("one time mistyped")
        << typo << betas
        << "The time of row 9 (t = .5) is smaller than the time of row 8 (t = 7).\r\nThe engines "
           "read rows 1 to 17 as times that do not decrease: after t = 16 they use the velocity "
           "of row 17 (v/c = .25).";
    QTest::newRow("first row latest")
        << QStringList{"9", "1"} << QStringList{"0.5"}
        << "The time of row 2 (t = 1) is smaller than the time of row 1 (t = 9).\r\nThe engines "
           "read rows 1 to 17 as times that do not decrease: after t = 9 they use the velocity "
           "of row 17 (v/c = 0).";
}

// The cells are saved to a file while the dialog is still open, then OK is pressed. A second rig
// reads that file, and both must show the same messages.
void TestFormGrid::decreasingTimesAreTold() {
    // The same message after OK and after Data Read, right after the ymax box.
    QFETCH(QStringList, times);
    QFETCH(QStringList, betas);
    QFETCH(QString, message);
    const QStringList expected = message.isEmpty() ? QStringList{QStringLiteral("ymax= 250")}
                                                   : QStringList{"ymax= 250", message};
    GridRig ok;
    for (int n = 0; n < times.size(); ++n)
        ok.grid.setCell(n + 1, 1, times[n]);
    for (int n = 0; n < betas.size(); ++n)
        ok.grid.setCell(n + 1, 2, betas[n]);
    ok.chosen = path(QStringLiteral("order.dat"));
    ok.grid.press(QStringLiteral("CmdDSave"), nullptr);
    QCOMPARE(ok.grid.press(QStringLiteral("Command1"), nullptr), DialogModel::Outcome::Close);
    QCOMPARE(ok.host.messages, expected);

    // A fresh rig, so its messages come only from the read.
    GridRig read;
    read.chosen = ok.chosen;
    read.grid.press(QStringLiteral("CmdDRead"), nullptr);
    QCOMPARE(read.host.messages, expected);
}

// Each row is raw file content and the start of the second message; an empty message means ymax is
// the only message.
void TestFormGrid::fileLinesThatAreNoNumbersAreTold_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message"); // how the message begins; empty: only ymax
    // fine holds exactly 40 lines: the time n and the velocity 0.5 for rows 1 to 20.
    QByteArray fine;
    for (int n = 1; n <= 20; ++n)
        fine += QByteArray::number(n) + "\r\n0.5\r\n";
    QTest::newRow("numbers and empty lines") << QByteArray("0\r\n\r\n0\r\n 0.3x\r\n") << "";
    // One more line end after the fortieth line does not count as more than 40 lines.
    QTest::newRow("forty lines and a line end") << fine + "\r\n"
                                                << "";
    QTest::newRow("one word")
        << QByteArray("0\r\n0.1\r\nfast\r\n0.2\r\n")
        << "Line 3 of the velocity data file \"v.dat\" does not begin with a number and is read "
           "as 0.";
    // An explicit length of 17 keeps the NUL bytes that are part of the content. When more than
    // five lines are bad, the message lists five and counts the rest, as here "and 1 more".
    QTest::newRow("binary")
        << QByteArray("\x7f\x45LF\x02\n\x01\n\x00\x00\n\xff\n\x02\n\x03\n", 17)
        << "Lines 1, 2, 3, 4, 5 and 1 more of the velocity data file \"v.dat\" do not begin";
    // Each byte is followed by a NUL, and the content is preceded by a byte-order mark; the
    // message expected for it lists its first five lines as not numbers.
    QByteArray utf16;
    for (char c : QByteArray("1\r\n0.5\r\n"))
        utf16 += QByteArray(1, c) + QByteArray(1, '\0');
    QTest::newRow("UTF-16") << QByteArray("\xff\xfe", 2) + utf16 << "Lines 1, 2, 3, 4 and 5 of";
    QTest::newRow("more than forty lines")
        << fine + "21\r\n0.5\r\n"
        << "The velocity data file \"v.dat\" holds more than 40 lines; those after line 40 are "
           "not read.";
}

// The content is written exactly as given and then read. ymax always comes first, and at most one
// further message follows.
void TestFormGrid::fileLinesThatAreNoNumbersAreTold() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString file = path(QStringLiteral("v.dat"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(content), content.size());
    }
    GridRig r;
    r.chosen = file;
    r.grid.press(QStringLiteral("CmdDRead"), nullptr);
    // Every content here can be opened, so the profile is applied and its ymax message appears.
    QCOMPARE(r.host.messages.first(), QStringLiteral("ymax= 250"));
    if (message.isEmpty()) {
        QCOMPARE(r.host.messages.size(), 1);
    } else {
        QCOMPARE(r.host.messages.size(), 2);
        QVERIFY2(r.host.messages[1].startsWith(message), qPrintable(r.host.messages[1]));
    }
}

// Both names fail to open for reading: one does not exist, and the other is the temporary folder
// itself.
void TestFormGrid::unreadableFileChangesNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << "none.dat";
    QTest::newRow("a folder") << ".";
}

// A failed read shows one message naming the path and stops there: no ymax, the grid, profile and
// picture version stay as they were.
void TestFormGrid::unreadableFileChangesNothing() {
    QFETCH(QString, name);
    GridRig r;
    r.chosen = path(name);
    r.grid.setCell(1, 1, QStringLiteral("3"));
    r.fillProfile(5);
    const int version = r.grid.pictureVersion();
    r.grid.press(QStringLiteral("CmdDRead"), nullptr);
    // Exactly one message, and it is not the ymax message, so the profile was never applied.
    QCOMPARE(r.host.messages.size(), 1);
    QVERIFY(r.host.messages[0].contains(r.chosen));
    QVERIFY(!r.host.messages[0].startsWith(QStringLiteral("ymax")));
    QCOMPARE(r.grid.cell(1, 1), QStringLiteral("3"));
    QVERIFY(r.profileIs(5));
    QCOMPARE(r.grid.pictureVersion(), version);
}

// Saving into a folder that does not exist reports the path and creates no file.
void TestFormGrid::failedSaveIsReported() {
    GridRig r;
    r.chosen = path(QStringLiteral("no-such-folder/test01.dat"));
    r.grid.press(QStringLiteral("CmdDSave"), nullptr);
    QCOMPARE(r.host.messages.size(), 1);
    QVERIFY(r.host.messages[0].contains(r.chosen));
    QVERIFY(!QFile::exists(r.chosen));

    // An existing file that cannot be replaced stays as it was.
    r.chosen = QStringLiteral("/dev/null");
    r.grid.press(QStringLiteral("CmdFileOut"), nullptr);
    QCOMPARE(r.host.messages.size(), 2);
    QVERIFY(r.host.messages[1].contains(QStringLiteral("/dev/null")));
}

// `chosen` is left empty, so the chooser counts as cancelled for every button.
void TestFormGrid::cancelledChooserDoesNothing() {
    GridRig r;
    r.fillProfile(1);
    r.grid.setCell(1, 1, QStringLiteral("8"));
    // Each button keeps the dialog open, whether or not its chooser was cancelled.
    for (const char* button : {"CmdDSave", "CmdDRead", "CmdFileOut"})
        QCOMPARE(r.grid.press(QLatin1String(button), nullptr), DialogModel::Outcome::Stay);
    // The data save and the data read are both preset with "test01.dat", and the image export with
    // "dataimg0.bmp".
    QCOMPARE(r.presets, (QStringList{QStringLiteral("test01.dat"), QStringLiteral("test01.dat"),
                                     QStringLiteral("dataimg0.bmp")}));
    QVERIFY(r.host.messages.isEmpty());
    QVERIFY(r.profileIs(1));
    QCOMPARE(r.grid.cell(1, 1), QStringLiteral("8"));
    QCOMPARE(r.grid.pictureVersion(), 0);
    // No image file was written to the temporary folder.
    QVERIFY(QDir(dir_.path()).entryList({QStringLiteral("*.bmp")}).isEmpty());
}

// In each row, one time row and one velocity row hold the maximum. The other rows get tmax*n/40 at
// most tmax/2 and bmax*n/50 at most 0.4*bmax, so the named row is the only maximum.
void TestFormGrid::plotExtremes_data() {
    QTest::addColumn<int>("timeRow");
    QTest::addColumn<double>("tmax");
    QTest::addColumn<int>("betaRow");
    QTest::addColumn<double>("bmax");
    QTest::newRow("middle rows") << 7 << 13.7 << 3 << 0.93;
    QTest::newRow("row 20") << 20 << 0.3 << 20 << 0.1;
    QTest::newRow("awkward ratios") << 1 << 1.0 / 3 << 11 << 0.7;
}

// The plot scales the largest time to x = 330 and the largest velocity to y = 300. For the "middle
// rows" case, row 14's time is 13.7*14/40 = 4.795, which plots at 330*14/40 = 115.5.
void TestFormGrid::plotExtremes() {
    QFETCH(int, timeRow);
    QFETCH(double, tmax);
    QFETCH(int, betaRow);
    QFETCH(double, bmax);
    GridRig r;
    for (int n = 1; n <= 20; ++n) {
        // The scale is set by the values, not by their row, which is why the maximum is placed in
        // different rows.
        r.st.timeData[n] = n == timeRow ? tmax : tmax * n / 40;
        r.st.betaData[n] = n == betaRow ? bmax : bmax * n / 50;
    }
    int16_t count = 20;
    r.grid.DataPlot(count);
    // TimeMax and BetaMax return the largest value among the first 20 rows.
    QCOMPARE(FormGridModel::TimeMax(r.st, 20), tmax);
    QCOMPARE(FormGridModel::BetaMax(r.st, 20), bmax);
    // One point per row plus the origin at index 0, giving 21 points.
    const QList<QPointF>& p = r.grid.plotted();
    QCOMPARE(p.size(), 21);
    QCOMPARE(p[0], QPointF(0, 0));
    // The checks use float because scaling a ratio such as 1/3 may not come out as exactly 330 in
    // double.
    QCOMPARE(float(p[timeRow].x()), 330.0f);
    QCOMPARE(float(p[betaRow].y()), 300.0f);
    for (const QPointF& q : p) {
        QVERIFY(q.x() <= 330);
        QVERIFY(q.y() <= 300);
    }
    // Plotting leaves st.x0 and st.y0 at 0.
    QCOMPARE(r.st.x0, 0.0);
    QCOMPARE(r.st.y0, 0.0);
    // Both points are drawn, on the picture at the pixels of x = 330 and
    // y = 300 in the picture's coordinates.
    const Surface& pic = r.grid.picture();
    // The picture spans x from -40 to 360 and y from -50 to 350, with top above bottom, so y grows
    // upward and leaves margins for the labels.
    QCOMPARE(pic.left(), -40.0);
    QCOMPARE(pic.top(), 350.0);
    QCOMPARE(pic.right(), 360.0);
    QCOMPARE(pic.bottom(), -50.0);
    const QImage& img = pic.image();
    QVERIFY(isBlack(img, int(pic.pixelX(330)), int(pic.pixelY(p[timeRow].y()))));
    QVERIFY(isBlack(img, int(pic.pixelX(p[betaRow].x())), int(pic.pixelY(300))));
    // The axes' ends.
    QVERIFY(isBlack(img, int(pic.pixelX(329)), int(pic.pixelY(0))));
    QVERIFY(isBlack(img, int(pic.pixelX(0)), int(pic.pixelY(299))));
}

// A profile with three filled rows followed by empty rows plots back to the origin.
void TestFormGrid::plotReturnsToOriginAfterLastFilledRow() {
    GridRig r;
    r.chosen = path(QStringLiteral("rows.dat"));
    {
        QFile f(r.chosen);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Three rows: (0, 0.1), (4, 0.5), (8, 0.2).
        f.write("0\r\n0.1\r\n4\r\n0.5\r\n8\r\n0.2\r\n");
    }
    r.grid.press(QStringLiteral("CmdDRead"), nullptr);
    const QList<QPointF>& p = r.grid.plotted();
    QCOMPARE(p.size(), 21);
    // With a time maximum of 8 and a velocity maximum of 0.5: row 1 is (0, 0.1/0.5*300 = 60), row
    // 2 is (4/8*330 = 165, 300), and row 3 is (330, 0.2/0.5*300 = 120).
    QCOMPARE(p[1], QPointF(0, 60));
    QCOMPARE(p[2], QPointF(165, 300));
    QCOMPARE(p[3], QPointF(330, 120));
    // Empty rows are times and velocities of 0, so rows 4 to 20 sit on the origin.
    for (int n = 4; n <= 20; ++n)
        QCOMPARE(p[n], QPointF(0, 0));
    // The labels under the time axis and over the velocity axis.
    const Surface& pic = r.grid.picture();
    const QImage& img = pic.image();
    // Looks for any pixel in a rectangle that differs from the corner pixel, which is taken as
    // background. y1 lies above y2, so the pixel rows run from pixelY(y1) down to pixelY(y2).
    auto inkIn = [&](double x1, double y1, double x2, double y2) {
        for (int y = int(pic.pixelY(y1)); y < int(pic.pixelY(y2)); ++y)
            for (int x = int(pic.pixelX(x1)); x < int(pic.pixelX(x2)); ++x)
                if (img.pixel(x, y) != img.pixel(0, 0)) return true;
        return false;
    };
    // The first rectangle lies under the time axis around its middle, and the second lies above
    // the top of the velocity axis.
    QVERIFY(inkIn(135, -10, 200, -50));
    QVERIFY(inkIn(-20, 335, 40, 300));
}

// Without any positive time or velocity, no maximum exists to scale by.
void TestFormGrid::plotWithoutPositiveValues_data() {
    QTest::addColumn<double>("time");
    QTest::addColumn<double>("beta");
    QTest::newRow("all zero") << 0.0 << 0.0;
    QTest::newRow("no positive time") << -1.0 << 0.5;
    QTest::newRow("no positive velocity") << 2.0 << -0.5;
}

// Nothing is plotted, yet the axes are still drawn, while the middle of the picture stays empty.
void TestFormGrid::plotWithoutPositiveValues() {
    QFETCH(double, time);
    QFETCH(double, beta);
    GridRig r;
    for (int n = 1; n <= 20; ++n) {
        r.st.timeData[n] = time;
        r.st.betaData[n] = beta;
    }
    int16_t count = 20;
    r.grid.DataPlot(count);
    // An empty point list, not 21 points on the origin.
    QVERIFY(r.grid.plotted().isEmpty());
    const Surface& pic = r.grid.picture();
    // The axes pass through (200, 0) and (0, 200).
    QVERIFY(isBlack(pic.image(), int(pic.pixelX(200)), int(pic.pixelY(0))));
    QVERIFY(isBlack(pic.image(), int(pic.pixelX(0)), int(pic.pixelY(200))));
    // Nothing off the axes but the labels: the middle of the plot is empty.
    QVERIFY(!isBlack(pic.image(), int(pic.pixelX(100)), int(pic.pixelY(100))));
}

// Image export before a plot, after a plot, and to a vector file, with the format taken from the
// chosen name.
void TestFormGrid::imageFile() {
    GridRig r;
    r.chosen = path(QStringLiteral("dataimg0.bmp"));
    // Before any plot: the empty background.
    r.grid.press(QStringLiteral("CmdFileOut"), nullptr);
    // Before any plot, the file is a background of the picture's size, with white at (10, 10).
    QImage saved(r.chosen, "BMP");
    QCOMPARE(saved.size(), r.grid.picture().size());
    QCOMPARE(saved.pixel(10, 10), qRgb(255, 255, 255));

    r.st.timeData[1] = 1;
    r.st.betaData[1] = 1;
    int16_t count = 20;
    r.grid.DataPlot(count);
    r.grid.press(QStringLiteral("CmdFileOut"), nullptr);
    saved = QImage(r.chosen, "BMP");
    // Both images are converted to one format before comparing, since the BMP read back need not
    // come in the picture's own format.
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
             r.grid.picture().image().convertToFormat(QImage::Format_RGB32));
    QCOMPARE(r.presets.last(), QStringLiteral("dataimg0.bmp"));
    QVERIFY(r.host.messages.isEmpty());

    // A vector file of the same plot: its axes and labels as drawing and text.
    r.chosen = path(QStringLiteral("plot.SVG"));
    r.grid.press(QStringLiteral("CmdFileOut"), nullptr);
    QFile svg(r.chosen);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray bytes = svg.readAll();
    QVERIFY(bytes.contains("<svg"));
    // The time axis label appears as text, and the lines appear as a polyline or a path.
    QVERIFY(bytes.contains(">time<"));
    QVERIFY(bytes.contains("<polyline") || bytes.contains("<path"));
    QVERIFY(r.host.messages.isEmpty());
}

// Printing sends the dialog image given by dialogImage to the host as it is.
void TestFormGrid::printOut() {
    GridRig r;
    QImage whole(20, 10, QImage::Format_RGB32);
    whole.fill(Qt::red);
    // The hook stands for the view's snapshot of the whole dialog; a plain red image makes the
    // printed copy easy to compare.
    r.grid.dialogImage = [&] { return whole; };
    r.grid.press(QStringLiteral("CmdPrint"), nullptr);
    QCOMPARE(r.host.printed.size(), 1);
    // The printed image equals the one the hook returned.
    QCOMPARE(r.host.printed[0], whole);
    QVERIFY(r.host.messages.isEmpty());
    // When the host cannot print, the only result is the fixed message.
    r.host.desktopWorks = false;
    r.grid.press(QStringLiteral("CmdPrint"), nullptr);
    QCOMPARE(r.host.messages,
             QStringList{QStringLiteral("Can not print. Perhaps printer not ready.")});
}

// Runs the whole path from the menu command through the dialog to the file, then compares the
// engine's points with those of the separate renderer reading the saved file.
void TestFormGrid::menuCommandAndRendererShareTheProfile() {
    // Tools > Data: a profile typed in and saved, then OK; the moving source
    // in "file data" mode follows it, and tolvane-render given the saved file
    // draws the same points.
    const QString file = path(QStringLiteral("accel.dat"));
    // An engine rig with its own state and host; the grid opens from the menu command, not
    // directly.
    test::EngineRig rig;
    rig.st.rmax = 250;
    // The answer routes by dialog name: the file chooser gets the path, FormIn2 chooses file mode,
    // and any other dialog is treated as the grid and filled.
    rig.host.answer = [&](DialogModel& m, int) {
        if (m.name() == QLatin1String("Formfile")) {
            rig.st.savePath = file;
            return;
        }
        // Selects the "file" mode so the moving source takes its velocity from the data file.
        if (m.name() == QLatin1String("FormIn2")) {
            test::fillAndAccept(m, {{"mode", "file"}});
            return;
        }
        auto& g = dynamic_cast<FormGridModel&>(m);
        // Each of rows 1 to 17 gets time n-1 and velocity "0." plus n+1 padded to two digits. Row
        // 5, for example, gets time 4 and "k0 t.06", which gives 0.06.
        for (int n = 1; n <= 17; ++n) {
            g.moveTo(n, 1);
            // Down commits the time and moves on; the next moveTo returns to the same row's
            // velocity cell.
            play(g, QStringLiteral("k%1 Down").arg(n - 1));
            g.moveTo(n, 2);
            // Enter commits the velocity before the next row is filled.
            play(g, QStringLiteral("k0 t.%1 Enter").arg(n + 1, 2, 10, QLatin1Char('0')));
        }
        g.press(QStringLiteral("CmdDSave"), nullptr);
        QCOMPARE(g.press(QStringLiteral("Command1"), nullptr), DialogModel::Outcome::Close);
    };
    rig.command(QStringLiteral("Data_Set"));
    // Data_Set opens only the grid and its file chooser, so the mode dialog is not opened at this
    // point.
    QCOMPARE(rig.host.dialogNames,
             (QStringList{QStringLiteral("FormGrid"), QStringLiteral("Formfile")}));
    // Row 5's time is 5-1 = 4 and its velocity 0.06; row 17's velocity is .18.
    QCOMPARE(rig.st.timeData[5], 4.0);
    QCOMPARE(rig.st.betaData[5], 0.06);
    QCOMPARE(rig.st.betaData[17], 0.18);

    // One report and more than 1000 points from a moving-source run that uses the profile just
    // accepted.
    rig.command(QStringLiteral("MV_start"));
    QCOMPARE(rig.reports.size(), size_t(1));
    QVERIFY(rig.points.size() > 1000);

    const QString options = test::writeOptionsFile(dir_.path());
    const QString points = path(QStringLiteral("accel.txt"));
    QString out, err;
    QTextStream o(&out), e(&err);
    // The renderer gets the same options, mode and velocity file, and writes its points to a file;
    // a return value of 0 means success.
    QCOMPARE(runRenderer({QStringLiteral("moving-source"), QStringLiteral("--set"),
                          QStringLiteral("mode=file"), QStringLiteral("--velocity"), file,
                          QStringLiteral("--options"), options, QStringLiteral("--points"), points},
                         o, e),
             0);
    // Each point is one line; the final line end leaves an empty last element, hence the size
    // minus 1.
    const QList<QByteArray> rows = fileBytes(points).split('\n');
    // The renderer writes exactly as many points as the engine produced.
    QCOMPARE(qsizetype(rig.points.size()), rows.size() - 1);
    // Every 97th point is compared as float in both x and y.
    for (size_t i = 0; i < rig.points.size(); i += 97) {
        const QList<QByteArray> xy = rows[qsizetype(i)].split(',');
        QCOMPARE(xy[0].toFloat(), rig.points[i].x);
        QCOMPARE(xy[1].toFloat(), rig.points[i].y);
    }

    // The profile drives the picture: a constant 0.1 draws other points.
    test::EngineRig constant;
    constant.command(QStringLiteral("MV_start"));
    QVERIFY(constant.points.size() > 1000);
    QVERIFY(constant.points[2000].x != rig.points[2000].x);
}

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(TestFormGrid)
#include "tst_formgrid.moc"

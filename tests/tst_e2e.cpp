// The real window on a real X server: keyboard shortcuts, modal dialogs and
// message boxes as a person meets them.
#include "Fixtures.h"
#include "app/ui/DrawingArea.h"
#include "app/ui/frmTolvane.h"
#include "core/Pace.h"
#include "dialogs/ui/FormIn1.h"
#include "dialogs/ui/FormIn2.h"
#include "dialogs/ui/FormIn3.h"
#include "dialogs/ui/frmOptions.h"
#include "output/Help.h"
#include "output/ImageFile.h"
#include "output/ui/FormScale.h"
#include "output/ui/Formfile.h"
#include "surface/Palette.h"
#include "velocity/ui/FormGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cmath>

using namespace tolvane;

namespace {

// Returns an empty array when the file cannot be opened, so a comparison against a missing file
// fails instead of stopping the test.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs `act` on the next modal widget of type T once it is up.
template <typename T> void onNextModal(std::function<void(T*)> act) {
    // Polls every 10 ms with a single-shot timer that re-arms itself until a modal of type T is
    // active, with no limit on retries. It must be armed before the key press that opens the
    // modal, because that press does not return until the dialog's exec() ends.
    QTimer::singleShot(10, [act] {
        // A modal of another type, for example a message box while a form is awaited, is passed
        // over and polling goes on.
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Waiting for exposure makes sure the events `act` sends reach a mapped window.
            QVERIFY(QTest::qWaitForWindowExposed(w));
            act(w);
        } else {
            onNextModal<T>(act);
        }
    });
}

// The picture tolvane-render draws for these arguments at the window's size.
QImage rendered(const QString& dir, const QSize& size, const QStringList& args) {
    // Each call overwrites the same rendered.bmp in `dir`. The renderer runs with `dir` as its
    // working folder, the folder where init() wrote the options file.
    const QString out = QDir(dir).filePath(QStringLiteral("rendered.bmp"));
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(QStringLiteral(TOLVANE_RENDER_EXE),
            args + QStringList{QStringLiteral("--size"),
                               QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
                               QStringLiteral("--out"), out});
    // A timeout or a non-zero exit gives a null image, which then fails any comparison with a real
    // one.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    // Converted to RGB32, the format the tests also convert window grabs to before comparing.
    return QImage(out, "BMP").convertToFormat(QImage::Format_RGB32);
}

// Replaces a text box's text by typing, as a person does.
void retype(QLineEdit* box, const QString& text) {
    // Focus comes first so the keys reach the box. Selecting all and deleting makes the typed text
    // replace the old text instead of adding to it.
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// Types into whatever has the keyboard focus, key by key, as a person does.
void typeKeys(const QString& text) {
    for (const QChar c : text) {
        // The focus is looked up again for each character, because the widget with the focus can
        // change between keys, for example when a key opens an editor.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClicks(focus, QString(c));
    }
}

// What the real program does with Ctrl+Q, in a process of its own: a run is
// in progress and the scale dialog is open; exec() must return.
int quitChild(const QString& dir) {
    // Builds its own window on an options file in `dir`. It opens the scale dialog, then starts
    // RS_start, whose dialog is given values for an endless run. After 200 ms it presses Ctrl+Q.
    // The parent test reads the lines printed here: whether a run was active when Ctrl+Q went in,
    // then exec()'s return code and how many top-level windows were still visible.
    State st;
    frmTolvane w(st, test::writeOptionsFile(dir));
    w.show();
    // 3 tells the parent the window never appeared. Every other outcome returns 0 and is reported
    // on standard output.
    if (!QTest::qWaitForWindowExposed(&w)) return 3;
    // No test macros here: this process runs no test. Shortcuts reach the
    // main window when it is the active one.
    std::function<void()> pressQuit = [&w, &pressQuit] {
        if (QApplication::activeWindow() != &w) {
            w.activateWindow();
            QTimer::singleShot(20, pressQuit);
            return;
        }
        // The parent expects running=1, so the quit arrives while the run is still going.
        QTextStream(stdout) << "running=" << w.runControl().active() << Qt::endl;
        QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
    };
    std::function<void()> answer = [&answer, &pressQuit] {
        auto* d = qobject_cast<FormIn2*>(QApplication::activeModalWidget());
        if (!d) {
            QTimer::singleShot(10, answer);
            return;
        }
        // One node that never turns: the run would go on for ever.
        d->model().setText(QStringLiteral("Text4"), QStringLiteral("1"));
        d->model().setText(QStringLiteral("Text7"), QStringLiteral("0"));
        // After this press the dialog closes and the run starts; pressQuit fires 200 ms later,
        // inside the run.
        d->press(QStringLiteral("Command1"));
        QTimer::singleShot(200, pressQuit);
    };
    // The order matters. The scale dialog opens first and is not modal. `answer` is armed before
    // RS_start is triggered, because trigger() does not return until the parameter dialog has
    // closed.
    QTimer::singleShot(0, [&w, &answer] {
        w.item(QStringLiteral("ScaleChange"))->trigger();
        QTimer::singleShot(10, answer);
        w.item(QStringLiteral("RS_start"))->trigger();
    });
    const int rc = QApplication::exec();
    // The parent expects 0 visible windows, which takes in the scale dialog opened above.
    int open = 0;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible()) ++open;
    QTextStream(stdout) << "ended rc=" << rc << " open=" << open << Qt::endl;
    return 0;
}

} // namespace

// Each test slot meets a new window and state from init(). openedByDesktop is public so
// QDesktopServices can call it by name once helpStartsBrowser registers this object as the handler
// for file URLs.
class TestEndToEnd : public QObject {
    Q_OBJECT
  public slots:
    // Stands for the desktop's program for files (QDesktopServices).
    void openedByDesktop(const QUrl& url) { desktopOpened_ << url; }

  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startsWithBlackAreaAndNoMessage();
    void spinChartFromShortcut();
    void restSourceThroughDialog();
    void rendererMatchesWindow();
    void frontThroughDialog();
    void coulombInXMinusThroughDialog();
    void colourModes();
    void saveThroughMenu();
    void saveAsFromTheKeyboard();
    void copyThroughMenu();
    void printWithoutPrinter();
    void helpStartsBrowser();
    void optionsRoundTrip();
    void scaleChangeThroughMenu();
    void quitEndsProgram();
    void watchThePictureGrowAndPause();
    void paceChoiceSurvivesARestart();
    void lightBackgroundAsTheRenderer();
    void labelsAsTheRenderer();
    void velocityProfileDrivesMovingSource();
    void closingDuringRunEndsCleanly();

  private:
    // The URLs openedByDesktop received, cleared by the test that uses them.
    QList<QUrl> desktopOpened_;
    void activate();
    void drawRestSource();

    // dir_ is each test's own working folder and options_ the options file inside it. st_ is the
    // state the window is built on; tests read it after their actions. w_ is the main window
    // itself.
    std::unique_ptr<QTemporaryDir> dir_;
    QString options_;
    State st_;
    std::unique_ptr<frmTolvane> w_;
};

void TestEndToEnd::initTestCase() {
    // Every test sends real keys to a real X server; on any other platform the whole run stops
    // here.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void TestEndToEnd::init() {
    // Every slot meets a program just started: a folder of its own with the
    // default options, a fresh state and window, drawing at once.
    w_.reset();
    st_ = State();
    test::drawAtOnce();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    options_ = test::writeOptionsFile(dir_->path());
    // Where the file chooser starts ("c:\" stands for the working folder).
    QVERIFY(QDir::setCurrent(dir_->path()));
    w_ = std::make_unique<frmTolvane>(st_, options_);
    w_->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    // Key clicks reach only the active window, so each test starts with the main window active.
    activate();
}

void TestEndToEnd::cleanup() {
    // Destroying the window after each test leaves no window or dialog behind for the next one.
    w_.reset();
}

void TestEndToEnd::activate() {
    // Keys go to the active window; a closed dialog hands activation back late.
    w_->activateWindow();
    // The window manager hands activation over late, so this waits for it and fails the test if it
    // never comes.
    QVERIFY(QTest::qWaitForWindowActive(w_.get()));
}

// Helper that draws a rest source with its dialog's presets. A failed QVERIFY here only returns
// from this function, so callers check QTest::currentTestFailed() afterwards.
void TestEndToEnd::drawRestSource() {
    // Trajectry > Rest Source with the dialog's presets.
    onNextModal<FormIn2>([](FormIn2* d) { d->press(QStringLiteral("Command1")); });
    QTest::keyClick(w_.get(), Qt::Key_R, Qt::ControlModifier);
    // The run may still be going when the key click returns, so this waits for it to end.
    QTRY_VERIFY(!w_->runControl().active());
    QCOMPARE(int(st_.simKind), int(SimKind::RestSource));
    activate();
}

void TestEndToEnd::startsWithBlackAreaAndNoMessage() {
    // 100 ms gives a stray startup message box time to appear before the check.
    QTest::qWait(100);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // The drawing area must show the surface pixel for pixel, at the same size.
    const QImage shown = w_->drawingArea()->grab().toImage();
    QCOMPARE(shown.size(), w_->surface().size());
    // Every seventh pixel in both directions must be black.
    for (int y = 0; y < shown.height(); y += 7)
        for (int x = 0; x < shown.width(); x += 7)
            QCOMPARE(shown.pixel(x, y), qRgb(0, 0, 0));
    QCOMPARE(w_->menuBar()->actions().size(), 9);
    QCOMPARE(w_->windowTitle(), QStringLiteral("Tolvane"));
}

// Ctrl+H draws the chart. The test then looks for one tick in the palette's colour 14 and checks
// that the screen equals the surface's image.
void TestEndToEnd::spinChartFromShortcut() {
    QTest::keyClick(w_.get(), Qt::Key_H, Qt::ControlModifier);
    QTest::qWait(50);
    QCOMPARE(int(st_.simKind), int(13));
    Surface& s = w_->surface();
    // The tick's pixel is computed while the surface uses these chart coordinates, before
    // setTextGrid changes the mapping for the comparisons that follow.
    s.setCoordinates(-319, -199, 319, 199);
    const int tickX = int(std::floor(s.pixelX(-193.716816)));
    const int tickY = int(std::floor(s.pixelY(97)));
    s.setTextGrid();
    const QImage shown = w_->drawingArea()->grab().toImage();
    QCOMPARE(shown.pixel(tickX, tickY), paletteColor(14));
    QCOMPARE(shown, s.image().convertToFormat(shown.format()));

    // The chart leaves the Coulomb pictures and the options alone: the rest
    // source is the renderer's, and the options dialog shows 40.
    QCOMPARE(st_.omega2, 40.0);
    activate();
    // A Coulomb rest source drawn after the chart must match the renderer's coulomb-rest picture
    // exactly, so the chart changed nothing the Coulomb drawing uses.
    onNextModal<FormIn3>([](FormIn3* d) { d->press(QStringLiteral("Command1")); });
    std::vector<EngineReport> reports;
    w_->runControl().onReport = [&](const EngineReport& r) { reports.push_back(r); };
    QTest::keyClick(w_.get(), Qt::Key_E, Qt::ControlModifier);
    QTRY_VERIFY(!reports.empty());
    QTRY_VERIFY(!w_->runControl().active());
    // Cleared because the handler captures the local `reports` by reference, and the run control
    // would outlive it.
    w_->runControl().onReport = nullptr;
    const QImage coulomb =
        w_->drawingArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(coulomb,
             rendered(dir_->path(), w_->surface().size(), {QStringLiteral("coulomb-rest")}));
    activate();
    QString omega;
    // The options dialog is opened only to read the omega2 box; Cancel leaves the options
    // unchanged.
    onNextModal<frmOptions>([&](frmOptions* d) {
        omega = d->findChild<QLineEdit*>(QStringLiteral("txtOmega2"))->text();
        d->press(QStringLiteral("cmdCancel"));
    });
    QTest::keyClick(w_.get(), Qt::Key_O, Qt::ControlModifier);
    // QTRY_COMPARE waits in case the dialog has not been handled yet when the key click returns.
    QTRY_COMPARE(omega, QStringLiteral(" 40")); // number text, with its sign place
}

// Ctrl+R opens the dialog, and Enter on the focused Cancel button still accepts it. The run must
// then report 12685 steps, leave no override cursor behind, and end with the surface's right edge
// at 79.
void TestEndToEnd::restSourceThroughDialog() {
    bool sawDialog = false;
    onNextModal<FormIn2>([&](FormIn2* d) {
        sawDialog = true;
        QCOMPARE(d->windowTitle(), QStringLiteral("Parameter Input"));
        QVERIFY(d->findChild<QWidget*>(QStringLiteral("Text3"))->isHidden());
        // Enter accepts whichever control has the focus, Cancel included.
        auto* cancel = d->findChild<QPushButton*>(QStringLiteral("Command2"));
        cancel->setFocus();
        QTest::keyClick(cancel, Qt::Key_Return);
    });
    std::vector<EngineReport> reports;
    w_->runControl().onReport = [&](const EngineReport& r) { reports.push_back(r); };
    QTest::keyClick(w_.get(), Qt::Key_R, Qt::ControlModifier);
    QTRY_VERIFY(!reports.empty());
    QVERIFY(sawDialog);
    QCOMPARE(reports[0].steps, int64_t(12685));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(w_->surface().right(), 79.0);
    // Title on row 22 and summary on rows 0-2 are on the screen.
    const QImage shown = w_->drawingArea()->grab().toImage();
    const Surface& s = w_->surface();
    // Looks for white pixels in text row `row`, across ten columns from `fromCol`. For example,
    // (22, 19) scans columns 19 to 29 between the pixel tops of rows 22 and 23.
    auto inkInRow = [&](double row, double fromCol) {
        const int y0 = int(s.pixelY(row)), y1 = int(s.pixelY(row + 1));
        for (int y = y0; y < y1; ++y)
            for (int x = int(s.pixelX(fromCol)); x < int(s.pixelX(fromCol + 10)); ++x)
                if (shown.pixel(x, y) == qRgb(255, 255, 255)) return true;
        return false;
    };
    QVERIFY(inkInRow(22, 19));
    QVERIFY(inkInRow(0, 5));
    QVERIFY(inkInRow(2, 5));
    QVERIFY(!inkInRow(0, 55)); // no velocity block for a rest source
    // Cleared because the handler refers to the local `reports`.
    w_->runControl().onReport = nullptr;
}

void TestEndToEnd::rendererMatchesWindow() {
    drawRestSource();
    // drawRestSource cannot stop this test itself, so a failure inside it ends the test here.
    QVERIFY(!QTest::currentTestFailed());
    const QString windowBmp = dir_->filePath(QStringLiteral("window.bmp"));
    const QString renderBmp = dir_->filePath(QStringLiteral("render.bmp"));
    // The window's surface is written as a BMP so it can be compared with the renderer's BMP in
    // the same format.
    QVERIFY(writeImage(w_->surface().image(), windowBmp));
    const QSize size = w_->surface().size();
    QProcess p;
    p.setWorkingDirectory(dir_->path());
    p.start(QStringLiteral(TOLVANE_RENDER_EXE),
            {QStringLiteral("rest-source"), QStringLiteral("--size"),
             QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), QStringLiteral("--out"),
             renderBmp});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QImage a(windowBmp, "BMP"), b(renderBmp, "BMP");
    QCOMPARE(a.size(), size);
    QCOMPARE(b.size(), size);
    // Both sides are converted to one format, so the comparison is of pixels only.
    QCOMPARE(a.convertToFormat(QImage::Format_RGB32), b.convertToFormat(QImage::Format_RGB32));
}

void TestEndToEnd::frontThroughDialog() {
    // F.P.Front > Static Case by its shortcut; Enter in a text box accepts.
    bool sawDialog = false;
    onNextModal<FormIn1>([&](FormIn1* d) {
        sawDialog = true;
        QCOMPARE(d->windowTitle(), QStringLiteral("Data Input"));
        QCOMPARE(d->findChild<QLabel*>(QStringLiteral("Label6"))->text(),
                 QStringLiteral("Calculation for static particle."));
        QCOMPARE(d->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(),
                 QStringLiteral("-90.0"));
        QVERIFY(d->findChild<QWidget*>(QStringLiteral("Text3"))->isHidden());
        auto* y0 = d->findChild<QLineEdit*>(QStringLiteral("Text2"));
        y0->setFocus();
        QTest::keyClick(y0, Qt::Key_Return);
    });
    std::vector<EngineReport> reports;
    w_->runControl().onReport = [&](const EngineReport& r) { reports.push_back(r); };
    QTest::keyClick(w_.get(), Qt::Key_I, Qt::ControlModifier);
    QTRY_VERIFY(!reports.empty());
    w_->runControl().onReport = nullptr;
    QVERIFY(sawDialog);
    QCOMPARE(reports[0].engine, QStringLiteral("FPFrontP"));
    QCOMPARE(reports[0].steps, int64_t(18));
    QCOMPARE(int(st_.simKind), int(SimKind::FrontStatic));
    // The window shows what the renderer draws.
    const QImage shown = w_->drawingArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, rendered(dir_->path(), w_->surface().size(), {QStringLiteral("front-static")}));
}

// Ctrl+X switches the axis to X- and unchecks Z+. A Coulomb rest source drawn then must report
// CLTrj with 18767 steps, store the axis mode, and match the renderer's picture with --axis x.
void TestEndToEnd::coulombInXMinusThroughDialog() {
    // omega2 as the options file gives it, which the renderer reads too.
    QCOMPARE(st_.omega2, 40.0);
    QTest::keyClick(w_.get(), Qt::Key_X, Qt::ControlModifier);
    QTRY_VERIFY(w_->item(QStringLiteral("Xminus"))->isChecked());
    QVERIFY(!w_->item(QStringLiteral("ZPlus"))->isChecked());
    activate();
    // Coulomb > Rest Source; Space on the focused OK button.
    bool sawDialog = false;
    onNextModal<FormIn3>([&](FormIn3* d) {
        sawDialog = true;
        QCOMPARE(d->windowTitle(), QStringLiteral("Parameter Input"));
        QVERIFY(d->findChild<QWidget*>(QStringLiteral("Text3"))->isHidden());
        auto* ok = d->findChild<QPushButton*>(QStringLiteral("Command1"));
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Space);
    });
    std::vector<EngineReport> reports;
    w_->runControl().onReport = [&](const EngineReport& r) { reports.push_back(r); };
    QTest::keyClick(w_.get(), Qt::Key_E, Qt::ControlModifier);
    QTRY_VERIFY(!reports.empty());
    w_->runControl().onReport = nullptr;
    QVERIFY(sawDialog);
    QCOMPARE(reports[0].engine, QStringLiteral("CLTrj"));
    QCOMPARE(reports[0].steps, int64_t(18767));
    QCOMPARE(st_.frm.axisMode, int16_t(AxisMode::XMinus));
    const QImage shown = w_->drawingArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, rendered(dir_->path(), w_->surface().size(),
                             {QStringLiteral("coulomb-rest"), QStringLiteral("--axis"),
                              QStringLiteral("x")}));
    // Back to Z+.
    activate();
    QTest::keyClick(w_.get(), Qt::Key_Z, Qt::ControlModifier);
    QTRY_VERIFY(w_->item(QStringLiteral("ZPlus"))->isChecked());
    QVERIFY(!w_->item(QStringLiteral("Xminus"))->isChecked());
}

// Ctrl+M asks before changing anything: Cancel leaves monoMode at 0, and OK sets it to 7 and turns
// the sample pixel at (312, 196) white. Ctrl+N asks in the same way, turns the pixel black again
// and sets colour table entry 1 to 9.
void TestEndToEnd::colourModes() {
    QString text;
    onNextModal<QMessageBox>([&](QMessageBox* box) {
        text = box->windowTitle() + QLatin1Char('|') + box->text();
        box->button(QMessageBox::Cancel)->click();
    });
    QTest::keyClick(w_.get(), Qt::Key_M, Qt::ControlModifier);
    // No waiting is needed here: the key click returns only after the message box has closed and
    // set `text`.
    QCOMPARE(text, QStringLiteral("Set B-W Mode|Set B-W Mode (monocro colors)."));
    QCOMPARE(st_.frm.monoMode, int16_t(0));

    activate();
    onNextModal<QMessageBox>([&](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
    QTest::keyClick(w_.get(), Qt::Key_M, Qt::ControlModifier);
    QTRY_COMPARE(st_.frm.monoMode, int16_t(7));
    QTRY_COMPARE(w_->drawingArea()->grab().toImage().pixel(312, 196), qRgb(255, 255, 255));
    activate();

    onNextModal<QMessageBox>([&](QMessageBox* box) {
        text = box->windowTitle() + QLatin1Char('|') + box->text();
        box->button(QMessageBox::Ok)->click();
    });
    QTest::keyClick(w_.get(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(text, QStringLiteral("Set Color Mode|Set Color Mode (RGB 7 colors)."));
    QTRY_COMPARE(w_->drawingArea()->grab().toImage().pixel(312, 196), qRgb(0, 0, 0));
    QCOMPARE(st_.frm.colorTable[1], int16_t(9));
}

// Saves three times through Ctrl+S using the keyboard only. First a PNG, which must hold the shown
// picture. Then the same name again, answered No with Esc, which must leave the file's bytes
// unchanged. Finally an absolute path into another folder.
void TestEndToEnd::saveAsFromTheKeyboard() {
    QSettings().remove(QStringLiteral("folder")); // "Save As" starts in the working folder
    drawRestSource();
    QVERIFY(!QTest::currentTestFailed());
    QTemporaryDir other;
    const QString pic = dir_->filePath(QStringLiteral("pic.png"));
    QFile::remove(pic);
    auto nameBox = [](Formfile* d) { return d->findChild<QLineEdit*>(QStringLiteral("Text1")); };
    // Ctrl+S, Enter on the prompt, type the name over the proposed one,
    // Enter; `inChooser` then answers whatever follows.
    auto save = [&](const QString& typed, const std::function<void(Formfile*)>& inChooser) {
        activate();
        onNextModal<QMessageBox>([&](QMessageBox* prompt) {
            onNextModal<Formfile>([&](Formfile* d) {
                auto* name = d->findChild<QLineEdit*>(QStringLiteral("Text1"));
                QTRY_COMPARE(QApplication::focusWidget(), name);
                // The proposed name is fully selected, so the typed keys replace it.
                QCOMPARE(name->selectedText(), name->text());
                QTest::keyClicks(name, typed);
                inChooser(d);
            });
            QTest::keyClick(prompt, Qt::Key_Return);
        });
        QTest::keyClick(w_.get(), Qt::Key_S, Qt::ControlModifier);
    };
    const QImage shown = w_->drawingArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);

    save(QStringLiteral("pic.png"), [&](Formfile* d) {
        QTest::keyClick(nameBox(d), Qt::Key_Return);
        QVERIFY(!d->isVisible());
    });
    QImageReader reader(pic);
    // The file's format is read from its content, and must be PNG.
    QCOMPARE(reader.format(), QByteArray("png"));
    QCOMPARE(reader.read().convertToFormat(QImage::Format_RGB32), shown);
    const QByteArray first = fileBytes(pic);

    // The same name again: the question, Esc (No), and the chooser stays.
    QString question;
    save(QStringLiteral("pic.png"), [&](Formfile* d) {
        onNextModal<QMessageBox>([&](QMessageBox* box) {
            question = box->text();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QTest::keyClick(nameBox(d), Qt::Key_Return);
        // After the No, the chooser stays open with the name still in it; Esc then closes it.
        QVERIFY(d->isVisible());
        QTest::keyClick(nameBox(d), Qt::Key_Escape);
        QVERIFY(!d->isVisible());
    });
    QCOMPARE(question, QStringLiteral("pic.png already exists. Replace it?"));
    QCOMPARE(fileBytes(pic), first);

    // An absolute name into another folder saves there.
    const QString elsewhere = other.filePath(QStringLiteral("there.svg"));
    save(elsewhere, [&](Formfile* d) { QTest::keyClick(nameBox(d), Qt::Key_Return); });
    // The .svg ending alone decides the format, so the file holds SVG text.
    QVERIFY(fileBytes(elsewhere).contains("<svg"));
}

// OK on the prompt opens the chooser, which proposes restsrce.bmp in the working folder. The saved
// BMP must equal the drawing area's pixels and be byte for byte the file the renderer writes for
// rest-source at the same size.
void TestEndToEnd::saveThroughMenu() {
    QSettings().remove(QStringLiteral("folder")); // "Save As" starts in the working folder
    drawRestSource();                             // a picture first
    QVERIFY(!QTest::currentTestFailed());

    QString prompt, proposed, folder;
    onNextModal<QMessageBox>([&](QMessageBox* box) {
        prompt = box->windowTitle() + QLatin1Char('|') + box->text();
        onNextModal<Formfile>([&](Formfile* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Save As"));
            proposed = d->findChild<QLineEdit*>(QStringLiteral("Text1"))->text();
            folder = d->findChild<QLabel*>(QStringLiteral("Label4"))->text();
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Command1")),
                              Qt::LeftButton);
        });
        box->button(QMessageBox::Ok)->click();
    });
    QTest::keyClick(w_.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(prompt, QStringLiteral("Tolvane|Save graphic image as bitmap(.bmp) file.\nDefault "
                                    "name is [restsrce.bmp]."));
    QCOMPARE(proposed, QStringLiteral("restsrce.bmp"));
    QCOMPARE(folder, QDir::toNativeSeparators(dir_->path()));
    const QString saved = dir_->filePath(QStringLiteral("restsrce.bmp"));
    QTRY_VERIFY(QFile::exists(saved));
    QFile f(saved);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // "BM" is the BMP file signature.
    QVERIFY(f.read(2) == "BM");
    const QImage file(saved, "BMP");
    const QSize size = w_->surface().size();
    QCOMPARE(file.size(), size);
    // The same as the drawing area on the screen ...
    QCOMPARE(file.convertToFormat(QImage::Format_RGB32),
             w_->drawingArea()->grab().toImage().convertToFormat(QImage::Format_RGB32));
    // ... and as the renderer's picture of the same command at that size.
    const QString renderBmp = dir_->filePath(QStringLiteral("render-save.bmp"));
    QProcess p;
    p.setWorkingDirectory(dir_->path());
    p.start(QStringLiteral(TOLVANE_RENDER_EXE),
            {QStringLiteral("rest-source"), QStringLiteral("--size"),
             QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), QStringLiteral("--out"),
             renderBmp});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QFile r(renderBmp);
    QVERIFY(r.open(QIODevice::ReadOnly));
    // Back to the start after the two bytes read above, so readAll() returns the whole file.
    f.seek(0);
    // A byte comparison covers the BMP header as well as the pixels.
    QCOMPARE(f.readAll(), r.readAll());
}

void TestEndToEnd::copyThroughMenu() {
    // A known text on the clipboard shows whether Cancel left it alone.
    QClipboard* cb = QGuiApplication::clipboard();
    cb->setText(QStringLiteral("untouched"));
    QString asked;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    onNextModal<QMessageBox>([&](QMessageBox* box) {
        asked = box->windowTitle() + QLatin1Char('|') + box->text();
        icon = box->icon();
        QVERIFY(box->button(QMessageBox::Cancel));
        box->button(QMessageBox::Cancel)->click();
    });
    QTest::keyClick(w_.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(asked, QStringLiteral("Certifying|Copy Window Image to Clip-Board?"));
    // The copy question carries a warning icon.
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(cb->text(), QStringLiteral("untouched"));

    activate();
    onNextModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
    QTest::keyClick(w_.get(), Qt::Key_C, Qt::ControlModifier);
    // The clipboard may take a moment to hold the image, so this waits for it.
    QTRY_VERIFY(!cb->image().isNull());
    QCOMPARE(cb->image().convertToFormat(QImage::Format_RGB32), w_->surface().image());
}

void TestEndToEnd::printWithoutPrinter() {
    // The test needs a machine with no printer, so that printing fails.
    if (!QPrinterInfo::availablePrinters().isEmpty()) QSKIP("a printer is configured here");
    QString told;
    QMessageBox::Icon icon = QMessageBox::Warning;
    onNextModal<QMessageBox>([&](QMessageBox* box) {
        told = box->windowTitle() + QLatin1Char('|') + box->text();
        icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    });
    // Taken before Ctrl+P to show that the failed print leaves the picture as it was.
    const QImage before = w_->surface().snapshot();
    QTest::keyClick(w_.get(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(told, QStringLiteral("Tolvane|Can not print. Perhaps printer not ready."));
    // The failure message comes without an icon, unlike the copy question.
    QCOMPARE(icon, QMessageBox::NoIcon);
    // The program goes on, picture and all.
    QVERIFY(w_->isVisible());
    QCOMPARE(w_->surface().image(), before);
    QVERIFY(w_->item(QStringLiteral("RS_start"))->isEnabled());
}

// F1 starts the browser set in the state, with the manual's native path as its only argument, even
// when the browser's path holds a blank. A browser that cannot start gives a message, and the
// manual is then handed to QDesktopServices.
void TestEndToEnd::helpStartsBrowser() {
    // A manual beside this program, as in the build tree; a "browser" with a
    // blank in its path that writes down what it was given.
    const QString manual =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tolvaneman.htm"));
    // The manual is written beside the test program only when none exists, and the guard removes
    // only a file this test made.
    const bool made = !QFile::exists(manual);
    if (made)
        test::writeOptionsFile(QCoreApplication::applicationDirPath(), "<html></html>",
                               QStringLiteral("tolvaneman.htm"));
    const auto removeManual = qScopeGuard([&] {
        if (made) QFile::remove(manual);
    });
    const QString seen = dir_->filePath(QStringLiteral("browser-args.txt"));
    // A shell script that writes each argument on a line of its own into `seen`.
    const QString browser = test::writeOptionsFile(
        dir_->path(), QByteArray("#!/bin/sh\nprintf '%s\\n' \"$@\" > '") + seen.toUtf8() + "'\n",
        QStringLiteral("my browser"));
    // Without the execute bit the script could not be started as a program.
    QFile::setPermissions(browser, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    st_.browserPath = browser;
    QTest::keyClick(w_.get(), Qt::Key_F1);
    // The script runs in its own process, so this waits until it has written something.
    QTRY_VERIFY(QFile::exists(seen) && QFileInfo(seen).size() > 0);
    QFile f(seen);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(f.readAll()), QDir::toNativeSeparators(manual) + QLatin1Char('\n'));

    // A browser that cannot be started: the message, then the desktop's own
    // program opens the manual, and the program goes on.
    activate();
    // openedByDesktop is found by name, which is why it is a public slot. The guard unregisters it
    // so later tests use the normal handler again.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openedByDesktop");
    const auto noHandler =
        qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });
    desktopOpened_.clear();
    st_.browserPath = dir_->filePath(QStringLiteral("no such browser"));
    QString told;
    onNextModal<QMessageBox>([&](QMessageBox* box) {
        told = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    QTest::keyClick(w_.get(), Qt::Key_F1);
    // The key click returns once the message box is closed, so `told` is already set.
    QCOMPARE(told, browserFailedText());
    QCOMPARE(desktopOpened_, QList<QUrl>{QUrl::fromLocalFile(manual)});
    QVERIFY(w_->isVisible());
}

// Types ten numbers in different spellings (exponent, leading dot, 17 digits) and a browser path
// with a comma and blanks into the options dialog, then presses OK. The values in the state and
// the values read back from the options file must both equal what was typed, exactly.
void TestEndToEnd::optionsRoundTrip() {
    const QStringList numbers = {
        "25", "0.5", "1E-05", "-3.25", ".002", "260", "7.5E-04", "1.2345678901234567", "190", "2"};
    const QStringList boxes = {"txtLightVel", "txtOmega1", "txtOmega2", "txtAccel", "txtDtime1",
                               "txtRmax1",    "txtDtime2", "txtRmax2",  "txtRmax3", "txtDtime3"};
    const QString browser = QStringLiteral("/opt/web, browser/bin/run it");
    QString opened;
    onNextModal<frmOptions>([&](frmOptions* d) {
        opened = d->windowTitle();
        auto* bar = d->findChild<QTabBar*>(QStringLiteral("tbsOptions"));
        for (int i = 0; i < boxes.size(); ++i) {
            auto* box = d->findChild<QLineEdit*>(boxes[i]);
            // The page of the box is reached with Ctrl+Tab, as from the keyboard.
            while (!box->isEnabled())
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                            : static_cast<QWidget*>(d),
                                Qt::Key_Tab, Qt::ControlModifier);
            QVERIFY(box->isVisibleTo(d));
            retype(box, numbers[i]);
        }
        auto* path = d->findChild<QLineEdit*>(QStringLiteral("txtBrowser"));
        while (!path->isEnabled())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        // The browser box is on the third page, index 2.
        QCOMPARE(bar->currentIndex(), 2);
        retype(path, browser);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    QTest::keyClick(w_.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(opened, QString::fromUtf16(u"\uFF75\uFF8C\uFF9F\uFF7C\uFF6E\uFF9D"));
    State back;
    // Eleven fields are read back, one more than the ten numbers.
    QCOMPARE(LoadOption(back, options_).fields, 11);
    const double stored[] = {st_.clight, st_.omega1, st_.omega2, st_.accel, st_.dtime1,
                             st_.rmax1,  st_.dtime2, st_.rmax2,  st_.rmax3, st_.dtime3};
    const double read[] = {back.clight, back.omega1, back.omega2, back.accel, back.dtime1,
                           back.rmax1,  back.dtime2, back.rmax2,  back.rmax3, back.dtime3};
    for (int i = 0; i < numbers.size(); ++i) {
        // Exact equality means each spelling, the 17-digit one included, must survive as a double
        // in the state and in the file.
        QCOMPARE(stored[i], numbers[i].toDouble());
        QCOMPARE(read[i], stored[i]);
    }
    QCOMPARE(st_.browserPath, browser);
    QCOMPARE(back.browserPath, browser);
}

// The scale dialog is opened from the keyboard, through the Display menu and its S item, and is
// not modal. Checking the ratio box and typing width 16 gives height 10, a height-to-width ratio
// of 0.625. The window takes the new size and keeps the picture where old and new sizes overlap.
void TestEndToEnd::scaleChangeThroughMenu() {
    const QImage before = w_->surface().snapshot();
    // Display > Scale Change, from the keyboard.
    QTest::keyClick(w_.get(), Qt::Key_L, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    // S picks the Scale Change item in the open menu.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_S);
    FormScale* d = nullptr;
    QTRY_VERIFY((d = w_->findChild<FormScale*>()) && d->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // Without a window manager the closing menu may hand activation back to
    // the main window after the dialog took it.
    QTest::qWait(100);
    // The comma expression asks for activation again on every retry, then checks whether it took
    // effect.
    QTRY_VERIFY_WITH_TIMEOUT((d->activateWindow(), QApplication::activeWindow() == d), 3000);
    auto* ratio = d->findChild<QCheckBox*>(QStringLiteral("chkRatio"));
    auto* width = d->findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* height = d->findChild<QLineEdit*>(QStringLiteral("Text2"));
    QTest::mouseClick(ratio, Qt::LeftButton);
    // The text keeps a leading blank in the sign's place.
    QCOMPARE(height->text(), QStringLiteral(" 7.8125"));
    // The click gives the width box the focus before retype.
    QTest::mouseClick(width, Qt::LeftButton);
    retype(width, QStringLiteral("16"));
    // OK at once: the width box loses the focus first, the height follows.
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    QCOMPARE(st_.graphWidth, 16.0);
    QCOMPARE(st_.graphHeight, 10.0);
    QTRY_COMPARE(w_->frameGeometry().size(), QSize(611, 434));
    QTRY_COMPARE(w_->drawingArea()->size(), w_->surface().size());
    QCOMPARE(w_->surface().size().width(), w_->width());
    // The surface font keeps the size it has at 9 points and 96 dpi; main() sets 96 dpi for every
    // test.
    QCOMPARE(w_->surface().font().pixelSize(), surfaceFont(9, 96).pixelSize());
    const QRect kept = before.rect().intersected(w_->surface().image().rect());
    // Inside the area the old and new images share, the picture is unchanged.
    QCOMPARE(w_->surface().image().copy(kept), before.copy(kept));
    // The dialog is gone after OK.
    QTRY_VERIFY(!w_->findChild<FormScale*>());
}

// Starts this same test program with --quit-child in a folder of its own, and waits up to a
// minute. On failure it prints the child's output and errors. The child must show a run active
// when Ctrl+Q went in, then a return code of 0 with no window left open.
void TestEndToEnd::quitEndsProgram() {
    QTemporaryDir child;
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--quit-child"), child.path()});
    QVERIFY(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
             qPrintable(out + QString::fromUtf8(p.readAllStandardError())));
    QVERIFY2(out.contains(QStringLiteral("running=1")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("ended rc=0 open=0")), qPrintable(out));
}

// Draws at the watching pace. A chain of timers started inside the dialog handler grabs the screen
// after a second and pauses with Space. It grabs twice more, 300 ms and a further 1000 ms later,
// then resumes.
void TestEndToEnd::watchThePictureGrowAndPause() {
    // "Draw to Watch": part of the picture after a second, all of it after
    // five; Space pauses (the screen stays as it is) and resumes.
    QTest::keyClick(w_.get(), Qt::Key_2, Qt::ControlModifier);
    QVERIFY(w_->item(QStringLiteral("DrawToWatch"))->isChecked());
    QVERIFY(!w_->item(QStringLiteral("DrawAtOnce"))->isChecked());
    QImage early, later, paused1, paused2;
    QString pausedTitle;
    onNextModal<FormIn2>([&](FormIn2* d) {
        d->press(QStringLiteral("Command1"));
        // The timers count from the OK press, because they are armed inside the handler.
        QTimer::singleShot(1000, [&] {
            early = w_->drawingArea()->grab().toImage();
            QTest::keyClick(w_.get(), Qt::Key_Space);
            pausedTitle = w_->windowTitle();
            QTimer::singleShot(300, [&] {
                paused1 = w_->drawingArea()->grab().toImage();
                QTimer::singleShot(1000, [&] {
                    paused2 = w_->drawingArea()->grab().toImage();
                    QTest::keyClick(w_.get(), Qt::Key_Space);
                });
            });
        });
    });
    std::vector<EngineReport> reports;
    w_->runControl().onReport = [&](const EngineReport& r) { reports.push_back(r); };
    QElapsedTimer timer;
    timer.start();
    // The test relies on this key click returning only once the watched drawing has finished;
    // `later` is grabbed right after it.
    QTest::keyClick(w_.get(), Qt::Key_R, Qt::ControlModifier);
    w_->runControl().onReport = nullptr;
    later = w_->drawingArea()->grab().toImage();
    QCOMPARE(reports.size(), size_t(1));
    QCOMPARE(runEndName(reports[0].end), QStringLiteral("radius"));
    QCOMPARE(pausedTitle, QStringLiteral("Tolvane - Paused"));
    QCOMPARE(w_->windowTitle(), QStringLiteral("Tolvane"));
    // The two grabs taken during the pause must be the same.
    QCOMPARE(paused1, paused2);
    // Counts the pixels in palette colours 11 or 12.
    auto ink = [](const QImage& img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixel(x, y) == paletteColor(11) || img.pixel(x, y) == paletteColor(12);
        return n;
    };
    QVERIFY(ink(early) > 100);
    // After one second, less than half the final ink is on the screen, but more than 100 pixels.
    QVERIFY2(ink(early) < ink(later) / 2,
             qPrintable(QStringLiteral("%1 of %2").arg(ink(early)).arg(ink(later))));
    // The drawing's own time at the watching pace and the paused 1.3 seconds.
    const double expected = reports[0].t / (12.7 / 3) * 1000 + 1300;
    QVERIFY2(timer.elapsed() > expected - 500 && timer.elapsed() < expected + 3000,
             qPrintable(QStringLiteral("%1 ms, expected %2").arg(timer.elapsed()).arg(expected)));
    // The same picture as at once.
    QCOMPARE(later.convertToFormat(QImage::Format_RGB32),
             rendered(dir_->path(), w_->surface().size(), {QStringLiteral("rest-source")}));
    activate();
    // Back to drawing at once.
    QTest::keyClick(w_.get(), Qt::Key_1, Qt::ControlModifier);
    QVERIFY(w_->item(QStringLiteral("DrawAtOnce"))->isChecked());
}

// Ctrl+Shift+B turns on the light background and redraws the current picture as the renderer's
// --theme light draws it. A spin chart drawn afterwards must be light too. Turning it off again
// must give the renderer's dark chart.
void TestEndToEnd::lightBackgroundAsTheRenderer() {
    auto shown = [this] {
        return w_->drawingArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QSize size = w_->surface().size();
    drawRestSource();
    const QImage dark = rendered(dir_->path(), size, {QStringLiteral("rest-source")});
    QCOMPARE(shown(), dark);
    // The picture shown is drawn again on white, as the renderer draws it.
    const QImage light = rendered(
        dir_->path(), size,
        {QStringLiteral("rest-source"), QStringLiteral("--theme"), QStringLiteral("light")});
    // The light and dark pictures must differ, or the comparisons below would prove nothing.
    QVERIFY(light != dark);
    QTest::keyClick(w_.get(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(w_->item(QStringLiteral("LightBackground"))->isChecked());
    QVERIFY(st_.frm.light);
    QTRY_COMPARE(shown(), light);
    // A new picture is light as well.
    activate();
    QTest::keyClick(w_.get(), Qt::Key_H, Qt::ControlModifier);
    QTRY_COMPARE(int(st_.simKind), int(SimKind::SpinDistribution));
    QTRY_VERIFY(!w_->runControl().active());
    const QImage chart = rendered(
        dir_->path(), size,
        {QStringLiteral("spin-distribution"), QStringLiteral("--theme"), QStringLiteral("light")});
    QTRY_COMPARE(shown(), chart);
    // Off again: the picture as it always was.
    activate();
    QTest::keyClick(w_.get(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(!w_->item(QStringLiteral("LightBackground"))->isChecked());
    const QImage chartDark = rendered(dir_->path(), size, {QStringLiteral("spin-distribution")});
    QTRY_COMPARE(shown(), chartDark);
}

// Display > Labels: the band under the picture as the renderer's --labels
// draws it, in both themes; the window grows by it and shrinks back.
void TestEndToEnd::labelsAsTheRenderer() {
    // Grabs converted to RGB32 so they compare equal with the renderer's pictures.
    auto shown = [this] {
        return w_->drawingArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QSize size = w_->surface().size();
    drawRestSource();
    const QImage plain = rendered(dir_->path(), size, {QStringLiteral("rest-source")});
    QCOMPARE(shown(), plain);
    // Remembered so the test can check that the window grows by exactly the band and then shrinks
    // back.
    const int windowHeight = w_->height();
    QTest::keyClick(w_.get(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(w_->item(QStringLiteral("Labels"))->isChecked());
    QVERIFY(w_->labels());
    const QImage labelled =
        rendered(dir_->path(), size, {QStringLiteral("rest-source"), QStringLiteral("--labels")});
    QVERIFY(labelled.height() > size.height());
    QTRY_COMPARE(shown(), labelled);
    // The window grows by exactly the band's height, the difference between the labelled and plain
    // picture heights.
    QCOMPARE(w_->height(), windowHeight + labelled.height() - size.height());
    // Saved with the band, as shown.
    const QString saved = dir_->filePath(QStringLiteral("labelled.bmp"));
    activate();
    onNextModal<QMessageBox>([&](QMessageBox* prompt) {
        onNextModal<Formfile>([&](Formfile* d) {
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("Text1"));
            QTRY_COMPARE(QApplication::focusWidget(), name);
            QTest::keyClicks(name, saved);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::keyClick(prompt, Qt::Key_Return);
    });
    QTest::keyClick(w_.get(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(QFile::exists(saved));
    QCOMPARE(QImage(saved, "BMP").convertToFormat(QImage::Format_RGB32), labelled);
    activate();
    // With labels still on, the light theme must match the renderer with both --labels and --theme
    // light.
    QTest::keyClick(w_.get(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(st_.frm.light);
    QTRY_COMPARE(shown(), rendered(dir_->path(), size,
                                   {QStringLiteral("rest-source"), QStringLiteral("--labels"),
                                    QStringLiteral("--theme"), QStringLiteral("light")}));
    activate();
    QTest::keyClick(w_.get(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(!st_.frm.light);
    // The light background is turned off first, so only the labels remain to be taken away.
    QTest::keyClick(w_.get(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(!w_->item(QStringLiteral("Labels"))->isChecked());
    QVERIFY(!w_->labels());
    QTRY_COMPARE(shown(), plain);
    QTRY_COMPARE(w_->height(), windowHeight);
}

// Ctrl+3 chooses slow drawing. A second window built on a new state and the same options path must
// start with that choice checked and stored as Pace::Slowly. After Ctrl+1, a third window starts
// at once again.
void TestEndToEnd::paceChoiceSurvivesARestart() {
    QTest::keyClick(w_.get(), Qt::Key_3, Qt::ControlModifier);
    QVERIFY(w_->item(QStringLiteral("DrawSlowly"))->isChecked());
    {
        State st;
        frmTolvane again(st, options_);
        QVERIFY(again.item(QStringLiteral("DrawSlowly"))->isChecked());
        QCOMPARE(st.frm.pace, int16_t(Pace::Slowly));
    }
    QTest::keyClick(w_.get(), Qt::Key_1, Qt::ControlModifier);
    State st;
    frmTolvane after(st, options_);
    QVERIFY(after.item(QStringLiteral("DrawAtOnce"))->isChecked());
}

// 50 ms into a run that would not end by itself, the window is closed. The key click that started
// the run must return within ten seconds, with the window hidden and the run no longer active.
void TestEndToEnd::closingDuringRunEndsCleanly() {
    // A run that would never end by itself; the window is closed inside it.
    bool closed = false;
    onNextModal<FormIn2>([&](FormIn2* d) {
        d->model().setText(QStringLiteral("Text4"), QStringLiteral("1"));
        d->model().setText(QStringLiteral("Text7"), QStringLiteral("0"));
        d->press(QStringLiteral("Command1"));
        QTimer::singleShot(50, [&] {
            QVERIFY(w_->runControl().active());
            w_->close();
            closed = true;
        });
    });
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(w_.get(), Qt::Key_R, Qt::ControlModifier);
    // True only if the timer fired, that is, if the run was still going when the window was
    // closed.
    QVERIFY(closed);
    QVERIFY(!w_->isVisible());
    QVERIFY(!w_->runControl().active());
    QVERIFY(timer.elapsed() < 10000);
}

void TestEndToEnd::velocityProfileDrivesMovingSource() {
    // Tools > Data: a profile typed into the grid and saved; Cancel clears
    // the profile; a second opening reads the file back and OK keeps it.
    const QString file = dir_->filePath(QStringLiteral("accel.dat"));
    // Collects the text of each message box that answerYmax answers.
    QStringList ymax;
    // Arms a handler that records the next message box's text and presses OK on it; it must be
    // armed before the click that shows that box.
    auto answerYmax = [&] {
        onNextModal<QMessageBox>([&](QMessageBox* box) {
            ymax << box->text();
            box->button(QMessageBox::Ok)->click();
        });
    };
    auto chooseFile = [](const QString& name) {
        onNextModal<Formfile>([name](Formfile* d) {
            retype(d->findChild<QLineEdit*>(QStringLiteral("Text1")), name);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Command1")),
                              Qt::LeftButton);
        });
    };
    onNextModal<FormGrid>([&](FormGrid* d) {
        // Rows are entered as times down column 0 and velocities down column 1, each value
        // followed by Down.
        QTableWidget* grid = d->grid();
        QTRY_VERIFY(grid->hasFocus());
        // Times 0..16 down the first column, velocities 0.05..0.85 down the
        // second, each typed and moved on with the Down key.
        for (int n = 1; n <= 17; ++n) {
            typeKeys(QString::number(n - 1));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        }
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(0, 1)).center());
        for (int n = 1; n <= 17; ++n) {
            // QString::number keeps 6 significant digits, so 0.05 × 3 comes out as "0.15", and n =
            // 17 gives "0.85".
            typeKeys(QString::number(0.05 * n));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        }
        // Armed before CmdDSave, whose click opens the file chooser and does not return until it
        // has closed.
        chooseFile(QStringLiteral("accel.dat"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("CmdDSave")), Qt::LeftButton);
        // Command2 is the button the test's own comment calls Cancel, so the profile in the state
        // is cleared again even though the file stays.
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    });
    w_->item(QStringLiteral("Data_Set"))->trigger();
    QTRY_VERIFY(QFile::exists(file));
    QCOMPARE(st_.betaData[3], 0.0);
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The saved file holds time and velocity on alternate lines, with CR LF line ends.
    QVERIFY(saved.readAll().startsWith("0\r\n0.05\r\n1\r\n0.1\r\n2\r\n0.15\r\n"));

    activate();
    onNextModal<FormGrid>([&](FormGrid* d) {
        // The dialog opens empty; a profile is shown only after it is read from the file.
        QCOMPARE(d->grid()->item(0, 0)->text(), QString()); // opens empty
        chooseFile(QStringLiteral("accel.dat"));
        answerYmax();
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("CmdDRead")), Qt::LeftButton);
        QCOMPARE(d->grid()->item(16, 1)->text(), QStringLiteral("0.85"));
        answerYmax();
        // A second message box follows the OK press, so a second handler is armed first.
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    });
    w_->item(QStringLiteral("Data_Set"))->trigger();
    QCOMPARE(ymax.size(), 2);
    QVERIFY(ymax[0].startsWith(QStringLiteral("ymax=")));
    // Grid row 16, the 17th row, lands at index 17 of the state's arrays: time 16 and velocity
    // 0.85.
    QCOMPARE(st_.timeData[17], 16.0);
    QCOMPARE(st_.betaData[17], 0.85);

    // Trajectry > Moving Source with "file data" chosen in its dialog: the
    // picture the renderer draws from the saved file, not the constant one.
    activate();
    onNextModal<FormIn2>([](FormIn2* d) {
        auto* mode = d->findChild<QComboBox*>(QStringLiteral("Combo1"));
        QCOMPARE(mode->itemText(1), QStringLiteral("file data"));
        // Item 1 of Combo1 is "file data".
        d->model().choose(QStringLiteral("Combo1"), 1);
        d->press(QStringLiteral("Command1"));
    });
    QTest::keyClick(w_.get(), Qt::Key_T, Qt::ControlModifier);
    QTRY_VERIFY(!w_->runControl().active());
    QCOMPARE(int(st_.simKind), int(SimKind::MovingSource));
    // Compared through the surface rather than a screen grab; the renderer gets the same size.
    const QImage shown = w_->surface().image().convertToFormat(QImage::Format_RGB32);
    const QSize size = shown.size();
    // The renderer with mode=file, the saved profile and the same options file must draw exactly
    // the window's picture.
    const QImage same = rendered(dir_->path(), size,
                                 {QStringLiteral("moving-source"), QStringLiteral("--set"),
                                  QStringLiteral("mode=file"), QStringLiteral("--velocity"), file,
                                  QStringLiteral("--options"), options_});
    QCOMPARE(shown, same);
    const QImage constant =
        rendered(dir_->path(), size,
                 {QStringLiteral("moving-source"), QStringLiteral("--options"), options_});
    QCOMPARE(constant.size(), size);
    // The constant-velocity picture has the same size but must differ, so the profile did change
    // the run.
    QVERIFY(shown != constant);
}

int main(int argc, char* argv[]) {
    // The application object exists before the child branch, because the child builds real widgets
    // too.
    QApplication app(argc, argv);
    // In child mode the process runs no test; its exit code and output come from quitChild.
    if (argc == 3 && QByteArray(argv[1]) == "--quit-child")
        return quitChild(QString::fromLocal8Bit(argv[2]));
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    TestEndToEnd tc;
    // Records this source file's folder for Qt Test's test-data lookups.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_e2e.moc"

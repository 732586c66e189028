/*
 * Drives the main window frmTolvane end to end: its menus, frame and sizes, loading of the options
 * file, runs started from menu items, the modeless scale dialog and the parameter panel. Each test
 * builds a window on the shared State st_ and an options file in a fresh temporary folder. A
 * triggered item returns only after its dialog is answered and its run has ended, so answers and
 * mid-run checks are queued beforehand on QTimer and run inside the nested event loop. Tests that
 * need to see messages catch them through WindowHost::messageHook.
 */
#include "Fixtures.h"
#include "app/ui/DrawingArea.h"
#include "app/ui/ParameterPanelView.h"
#include "app/ui/frmTolvane.h"
#include "core/Twips.h"
#include "core/WindowGeometry.h"
#include "dialogs/ui/FormIn2.h"
#include "output/ui/FormScale.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace tolvane;

namespace {

// Writes the fixture's options file into the test's own temporary folder, so no two tests share
// one.
QString writeOptions(const QTemporaryDir& dir) {
    return test::writeOptionsFile(dir.path());
}

// Answers the next FormIn2 with OK once it is open; `then` runs a little
// later, inside the run that follows.
void acceptNextDialog(std::function<void(FormIn2&)> fill = {}, std::function<void()> then = {}) {
    // The dialog opens only once trigger() is inside its modal loop. Until a FormIn2 is the active
    // modal widget, this requeues itself for the next event-loop turn rather than spinning, which
    // would block that loop.
    QTimer::singleShot(0, [fill, then] {
        auto* d = qobject_cast<FormIn2*>(QApplication::activeModalWidget());
        if (!d) {
            acceptNextDialog(fill, then);
            return;
        }
        if (fill) fill(*d);
        // fill runs before the press, so the dialog's OK reads the values fill set.
        d->press(QStringLiteral("Command1"));
        if (then) QTimer::singleShot(20, then);
    });
}

// The visible scale dialogs.
QList<FormScale*> scaleDialogs() {
    // Only visible FormScale top-levels count, so a hidden dialog is not taken as open.
    QList<FormScale*> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<FormScale*>(w); d && d->isVisible()) open << d;
    return open;
}

void neverEndingRun(FormIn2& d) {
    // One node that never turns: the run goes on until stopped, yielding often.
    d.model().setText(QStringLiteral("Text4"), QStringLiteral("1"));
    d.model().setText(QStringLiteral("Text7"), QStringLiteral("0"));
}

} // namespace

class TestWindow : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { test::drawAtOnce(); }
    // Each test starts from a default State, so values loaded or changed by one window do not
    // carry into the next.
    void init() { st_ = State{}; }
    // The hooks capture a test's local lists by reference. Clearing the hook keeps a later message
    // from writing through a reference into a finished test's frame.
    void cleanup() { WindowHost::messageHook() = nullptr; }
    void panelWaitsForAMenuRun();
    void menuTree_data();
    void menuTree();
    void menuOrderAndChecks();
    void windowFrame();
    void missingOptionsFile();
    void commandsOffDuringRun();
    void escapeStopsRun();
    void axisModes();
    void escapeClosesAnOpenMenuFirst();
    void firstPictureShownBeforeSecondDialog();
    void arrowPointerOverMessages();
    void desktopCalls();
    void printPreviewShowsThePage();
    void scaleChangeResizesWindow();
    void scaleSizesKeptUsable_data();
    void scaleSizesKeptUsable();
    void scaleDialogIsModelessAndSingle();
    void closingWindowClosesScaleDialog();
    void cutOptionsFileRefusesThePicture();
    void pictureKeptWithoutMemoryForANewOne();

  private:
    // Passed to every frmTolvane a test builds. The window loads options into it and runs write to
    // it, and the tests then inspect it.
    State st_;
};

void TestWindow::menuTree_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("under");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    // One row per action: its object name, the object name of its parent menu (empty for the menu
    // bar itself), its caption with the & mnemonic, and its shortcut as QKeySequence::toString
    // writes it (empty for none).
    const char* rows[][4] = {
        {"M_file", "", "File(&F)", ""},
        {"M_save", "M_file", "Save Window Image to File(&S)...", "Ctrl+S"},
        {"M_copy", "M_file", "Copy Window Image to Clip boad(&C)", "Ctrl+C"},
        {"ImagePrint", "M_file", "Print Out of Window Image(&P)", "Ctrl+P"},
        {"M_quit", "M_file", "Quit(&Q)", "Ctrl+Q"},
        {"Dist_color", "", "Display(&L)", ""},
        {"Color_Set", "Dist_color", "Color mode(&N)", "Ctrl+N"},
        {"Mono_Set", "Dist_color", "B - W mode(&M)", "Ctrl+M"},
        {"ScaleChange", "Dist_color", "Scale Change(&S)", ""},
        {"LightBackground", "Dist_color", "Light Background", "Ctrl+Shift+B"},
        {"FPFront", "", "F.P.Front(&P)", ""},
        {"FPFStat", "FPFront", "Static Case(&S)", "Ctrl+I"},
        {"FPFMove", "FPFront", "Moving Case(&M)", ""},
        {"FPFRel", "FPFMove", "Relativitistic Case(&R)", ""},
        {"FPFNonRel", "FPFMove", "Non-relativitistic(&N)", ""},
        {"Traject", "", "Trajectry(&R)", ""},
        {"RS_start", "Traject", "Rest Source(&R) ...", "Ctrl+R"},
        {"MV_start", "Traject", "Moving Source(&M)...", "Ctrl+T"},
        {"RM_start", "Traject", "Rest and Moving Source(&D)...", "Ctrl+D"},
        {"Gravity", "Traject", "Gravitational Line Pulse(&G)...", "Ctrl+G"},
        {"GandNoG", "Traject", "Gravitational and Non_G(&N)...", "Ctrl+J"},
        {"QDis", "", "Coulomb(&Q)", ""},
        {"AxisMode", "QDis", "Axis Mode(&A)", ""},
        {"ZPlus", "AxisMode", "Z+ Mode(&Z)", "Ctrl+Z"},
        {"Xminus", "AxisMode", "X- Mode(&X)", "Ctrl+X"},
        {"QRs_Start", "QDis", "Rest Source(&R)...", "Ctrl+E"},
        {"QMv_Start", "QDis", "Moving Source(&M)...", "Ctrl+V"},
        {"QRM_Start", "QDis", "Rest and Move(&D)...", "Ctrl+U"},
        {"MK_Thory", "", "L.P.Dist.(&M)", ""},
        {"Drag_start", "MK_Thory", "Dragging(&R)...", "Ctrl+F"},
        {"Non_Rel_Drag", "MK_Thory", "Non-Rel Dragging(&N)...", "Ctrl+L"},
        {"Aber_Start", "MK_Thory", "Aberration(&B)...", "Ctrl+B"},
        {"SpinDis", "MK_Thory", "Spin Distribution(&D)", "Ctrl+H"},
        {"Schrdngr", "", "Schrodinger(&S)", ""},
        {"SCHR_start", "Schrdngr", "Schrodinger Wave(&W)...", "Ctrl+W"},
        {"Non_Rel_Traj", "Schrdngr", "Non Relativity Trajectry(&T)...", "Ctrl+K"},
        {"Tools", "", "Tools(&T)", ""},
        {"Data_Set", "Tools", "Data(&D)...", ""},
        {"Option", "Tools", "Option(&O)...", "Ctrl+O"},
        {"mnHelp", "", "Help(&H)", ""},
        {"mnSim", "mnHelp", "Simulation Menu(&M)", "F1"},
    };
    for (const auto& r : rows)
        QTest::newRow(r[0]) << r[0] << r[1] << r[2] << r[3];
}

void TestWindow::menuTree() {
    QFETCH(QString, item);
    QFETCH(QString, under);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QTemporaryDir dir;
    frmTolvane w(st_, writeOptions(dir));
    QAction* a = w.item(item);
    QVERIFY(a);
    QCOMPARE(a->text(), caption);
    QCOMPARE(a->shortcut().toString(), shortcut);
    // Looking in the parent's own action list checks the nesting, so FPFRel must sit in the
    // FPFMove submenu, not directly under FPFront.
    if (under.isEmpty())
        QVERIFY(w.menuBar()->actions().contains(a));
    else
        QVERIFY(w.menu(under)->actions().contains(a));
}

void TestWindow::menuOrderAndChecks() {
    QTemporaryDir dir;
    frmTolvane w(st_, writeOptions(dir));
    QStringList top;
    for (QAction* a : w.menuBar()->actions())
        top << a->objectName();
    QCOMPARE(top, QStringList({"M_file", "Dist_color", "FPFront", "Traject", "QDis", "MK_Thory",
                               "Schrdngr", "Tools", "mnHelp"}));
    QStringList traject;
    for (QAction* a : w.menu(QStringLiteral("Traject"))->actions())
        traject << a->objectName();
    QCOMPARE(traject, QStringList({"RS_start", "MV_start", "RM_start", "Gravity", "GandNoG"}));
    // Unnamed actions are skipped. Of the named ones, only ZPlus and DrawAtOnce start checked, and
    // checkable must equal checked, so an item is checkable only while it carries the mark.
    for (QAction* a : w.findChildren<QAction*>())
        if (!a->objectName().isEmpty()) {
            // Only the checked item shows a mark; no empty box beside the others.
            QCOMPARE(a->isChecked(), a->objectName() == QLatin1String("ZPlus") ||
                                         a->objectName() == QLatin1String("DrawAtOnce"));
            QCOMPARE(a->isCheckable(), a->isChecked());
        }
}

void TestWindow::windowFrame() {
    QTemporaryDir dir;
    frmTolvane w(st_, writeOptions(dir));
    QCOMPARE(w.windowTitle(), QStringLiteral("Tolvane"));
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    // Minimum equal to maximum, together with the missing maximize button, means the user cannot
    // resize the window.
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QVERIFY(!w.windowIcon().isNull());
    QCOMPARE(w.windowIcon().pixmap(32, 32).size(), QSize(32, 32));
    const QSize area = w.drawingArea()->size();
    // The drawing area and the Surface it shows must agree in size: 624 pixels wide at 96 dpi.
    QCOMPARE(area, w.surface().size());
    QCOMPARE(area.width(), 624);
    QCOMPARE(area, defaultDrawingAreaSize(96));
    QCOMPARE(w.menuBar()->height(), menuBarHeight(96));
    // Placed by its client area's corner.
    QCOMPARE(w.geometry().topLeft(), QPoint(twipsToPx(2955, 96), twipsToPx(2430, 96)));
    // The outer frame is 3:2.
    QCOMPARE(w.height(), int(float(w.width()) * 400.0f / 600.0f));
    // A fresh window shows a black picture. The State values checked next are the ones read from
    // the options file; missingOptionsFile shows rmax1 stays 0 without it.
    QCOMPARE(w.surface().image().pixel(10, 10), qRgb(0, 0, 0));
    QCOMPARE(st_.frm.axisMode, int16_t(1));
    QCOMPARE(st_.clight, 20.0);
    QCOMPARE(st_.rmax1, 250.0);
}

void TestWindow::missingOptionsFile() {
    QStringList seen;
    WindowHost::messageHook() = [&](const QString& text, const QString& title) {
        seen << title + QLatin1Char('|') + text;
        return true;
    };
    QTemporaryDir dir;
    // The path points into an empty folder, so the file is missing. Construction goes on after
    // exactly one message, with the checked start-up values in st_.
    frmTolvane w(st_, dir.filePath(QStringLiteral("Option.dat")));
    QCOMPARE(seen, QStringList{QStringLiteral("Tolvane|Option Data file not find.")});
    QCOMPARE(st_.clight, 20.0);
    QCOMPARE(st_.accel, 2.0);
    QCOMPARE(st_.rmax1, 0.0);
}

void TestWindow::cutOptionsFileRefusesThePicture() {
    QStringList seen;
    WindowHost::messageHook() = [&](const QString& text, const QString&) {
        seen << text;
        return true;
    };
    QTemporaryDir dir;
    const QString options =
        test::writeOptionsFile(dir.path(), QByteArray("20,12,40,0.05\r\n0.001\r\n"));
    frmTolvane w(st_, options);
    QCOMPARE(seen.size(), 1); // start-up names where the file ends
    bool dialogShown = false;
    // Armed to cancel any dialog that does open. The test requires that none opens, because the
    // refusal comes before the dialog.
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<FormIn2*>(QApplication::activeModalWidget())) {
            dialogShown = true;
            d->press(QStringLiteral("Command2"));
        }
    });
    w.item(QStringLiteral("RS_start"))->trigger();
    // QTRY_COMPARE keeps processing events until the second message arrives or its timeout passes.
    QTRY_COMPARE(seen.size(), 2);
    QVERIFY2(seen[1].startsWith(QStringLiteral("The options file did not give rmax1, which this "
                                               "picture needs")),
             qPrintable(seen[1]));
    QVERIFY(!dialogShown);
    QVERIFY(!w.runControl().active());
}

void TestWindow::pictureKeptWithoutMemoryForANewOne() {
    QStringList seen;
    WindowHost::messageHook() = [&](const QString& text, const QString&) {
        seen << text;
        return true;
    };
    QTemporaryDir dir;
    frmTolvane w(st_, writeOptions(dir));
    const QSize size = w.surface().size();
    const QImage before = w.surface().image().copy();
    // A graph scale whose pixels no machine has (about 2.8 * 10^14 bytes).
    w.setOuterSize(QSize(1 << 23, 1 << 23));
    QTRY_COMPARE(seen.size(), 1);
    // The expected text is built from pictureSize(), so the message must name the size the window
    // tried.
    QVERIFY2(seen[0].startsWith(QStringLiteral("Cannot make a picture of %1 x %2 pixels: there is "
                                               "not the memory for it (")
                                    .arg(w.pictureSize().width())
                                    .arg(w.pictureSize().height())),
             qPrintable(seen[0]));
    QVERIFY(seen[0].endsWith(QStringLiteral("The picture shown is kept.")));
    QCOMPARE(w.surface().size(), size);
    QCOMPARE(w.surface().image(), before);
    // Told once, however often the view is placed again.
    w.item(QStringLiteral("ZoomIn"))->trigger();
    // The wait lets whatever the zoom queues run before messages are counted.
    QTest::qWait(50);
    QCOMPARE(seen.size(), 1);
}

void TestWindow::commandsOffDuringRun() {
    QTemporaryDir dir;
    frmTolvane w(st_, writeOptions(dir));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QStringList enabledDuringRun;
    bool checked = false;
    // Runs while the run is going. It records every named, enabled leaf action, then asks the run
    // to stop so trigger() can return.
    acceptNextDialog(neverEndingRun, [&] {
        checked = w.runControl().active();
        for (QAction* a : w.findChildren<QAction*>())
            if (a->isEnabled() && !a->menu() && !a->isSeparator() && !a->objectName().isEmpty())
                enabledDuringRun << a->objectName();
        w.runControl().requestStop();
    });
    w.item(QStringLiteral("RS_start"))->trigger();
    QVERIFY(checked);
    enabledDuringRun.sort();
    // Repeat Last Picture stays off: no picture has been drawn yet.
    QCOMPARE(enabledDuringRun,
             (QStringList{"DrawAtOnce", "DrawSlowly", "DrawToWatch", "FullScreen", "M_quit",
                          "ParameterPanel", "Pin", "Timeline", "ZoomIn", "ZoomOut", "ZoomReset"}));
    QVERIFY(w.item(QStringLiteral("RS_start"))->isEnabled());
    QVERIFY(!w.runControl().active());
    // Once the run has ended, the commands are back and no override pointer is left.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestWindow::escapeStopsRun() {
    QTemporaryDir dir;
    frmTolvane w(st_, writeOptions(dir));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    std::vector<EngineReport> reports;
    // onReport receives one report per finished run. A stopped first run must give exactly one,
    // ending Stopped.
    w.runControl().onReport = [&](const EngineReport& r) { reports.push_back(r); };
    // Escape goes to the drawing area while RM_start is still in its first phase.
    acceptNextDialog(neverEndingRun, [&] { QTest::keyClick(w.drawingArea(), Qt::Key_Escape); });
    w.item(QStringLiteral("RM_start"))->trigger();
    QCOMPARE(reports.size(), size_t(1));
    QCOMPARE(reports[0].end, RunEnd::Stopped);
    // The surface's right edge and simKind stay as the first phase left them.
    QCOMPARE(w.surface().right(), 79.0);
    QCOMPARE(int(st_.simKind), int(12)); // the second phase never started
    // Usable afterwards.
    acceptNextDialog(
        [](FormIn2& d) { d.model().setText(QStringLiteral("Text7"), QStringLiteral("12")); });
    w.item(QStringLiteral("RS_start"))->trigger();
    QCOMPARE(reports.size(), size_t(2));
    QCOMPARE(reports[1].steps, int64_t(12685));
}

void TestWindow::axisModes() {
    QTemporaryDir dir;
    frmTolvane w(st_, writeOptions(dir));
    w.item(QStringLiteral("Xminus"))->trigger();
    QVERIFY(w.item(QStringLiteral("Xminus"))->isChecked());
    QVERIFY(!w.item(QStringLiteral("ZPlus"))->isChecked());
    QVERIFY(!w.item(QStringLiteral("ZPlus"))->isCheckable());
    QCOMPARE(st_.frm.axisMode, int16_t(2));
    w.item(QStringLiteral("ZPlus"))->trigger();
    QVERIFY(w.item(QStringLiteral("ZPlus"))->isChecked());
    QVERIFY(!w.item(QStringLiteral("Xminus"))->isChecked());
    QCOMPARE(st_.frm.axisMode, int16_t(1));
}

void TestWindow::escapeClosesAnOpenMenuFirst() {
    QTemporaryDir dir;
    frmTolvane w(st_, writeOptions(dir));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    std::vector<EngineReport> reports;
    w.runControl().onReport = [&](const EngineReport& r) { reports.push_back(r); };
    bool stillRunning = false, menuClosed = false;
    acceptNextDialog(neverEndingRun, [&] {
        QMenu* file = w.menu(QStringLiteral("M_file"));
        // Opens the File menu at the window's corner. QTRY_VERIFY waits until it is the active
        // popup before Escape is sent to it.
        file->popup(w.mapToGlobal(QPoint(0, 0)));
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        menuClosed = !file->isVisible();
        // The first Escape may only close the menu: the run must still be active, with no stop
        // requested.
        stillRunning = w.runControl().active() && !w.runControl().stopRequested();
        // With no menu open, Escape stops the run.
        QTest::keyClick(w.drawingArea(), Qt::Key_Escape);
    });
    w.item(QStringLiteral("RS_start"))->trigger();
    QVERIFY(menuClosed);
    QVERIFY(stillRunning);
    QCOMPARE(reports.size(), size_t(1));
    QCOMPARE(reports[0].end, RunEnd::Stopped);
}

void TestWindow::firstPictureShownBeforeSecondDialog() {
    QTemporaryDir dir;
    frmTolvane w(st_, writeOptions(dir));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Starts non-empty, so the final check fails if the second dialog is never reached.
    QRect unshownAtSecondDialog(0, 0, 1, 1);
    int dialogs = 0;
    // Requeues itself through the reference capture until a dialog is up. It presses OK on the
    // first dialog and requeues, then presses Cancel on the second, so no second run starts.
    std::function<void()> answer = [&] {
        auto* d = qobject_cast<FormIn2*>(QApplication::activeModalWidget());
        if (!d) {
            QTimer::singleShot(0, answer);
            return;
        }
        if (++dialogs == 2) {
            // Whatever the first engine drew has been painted by now.
            unshownAtSecondDialog = w.surface().takeDirty();
            d->press(QStringLiteral("Command2"));
            return;
        }
        d->press(QStringLiteral("Command1"));
        QTimer::singleShot(0, answer);
    };
    QTimer::singleShot(0, answer);
    w.item(QStringLiteral("RM_start"))->trigger();
    QCOMPARE(dialogs, 2);
    QVERIFY2(unshownAtSecondDialog.isEmpty(), "the first picture was not on screen");
}

void TestWindow::arrowPointerOverMessages() {
    QTemporaryDir dir;
    frmTolvane w(st_, writeOptions(dir));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Bounding the run at 2000 steps makes an otherwise endless run end, with a message.
    w.runControl().maxSteps = 2000;
    QList<int> shapes;
    WindowHost::messageHook() = [&](const QString&, const QString&) {
        const QCursor* c = QApplication::overrideCursor();
        // Records the override pointer's shape at the moment of each message, or -1 if none is
        // set. The single message must come under the arrow, not a busy pointer.
        shapes << (c ? int(c->shape()) : -1);
        return true;
    };
    acceptNextDialog(neverEndingRun);
    w.item(QStringLiteral("RS_start"))->trigger(); // ends at the run bound, with a message
    QCOMPARE(shapes, QList<int>{int(Qt::ArrowCursor)});
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestWindow::desktopCalls() {
    QTemporaryDir dir;
    frmTolvane w(st_, writeOptions(dir));
    CommandHost& host = w.context().host;
    // A program is started as named, blanks included, with its arguments and no shell.
    const QString marker = dir.filePath(QStringLiteral("started; rm -rf x"));
    QVERIFY(host.startProgram(QStringLiteral("/usr/bin/touch"), {marker}));
    QTRY_VERIFY(QFile::exists(marker));
    // startProgram returns false for a program that does not exist.
    QVERIFY(!host.startProgram(dir.filePath(QStringLiteral("no such program")), {}));

    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(qRgb(0, 128, 0));
    // The clipboard is compared only when the copy reports success, after converting back to the
    // same format.
    if (host.copyToClipboard(picture))
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                 picture);
}

void TestWindow::printPreviewShowsThePage() {
    QTemporaryDir dir;
    frmTolvane w(st_, writeOptions(dir));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Draws a picture first, so the preview has a page to show.
    w.item(QStringLiteral("SpinDis"))->trigger();
    QString name;
    int pages = 0;
    // Polls every 10 ms for the preview dialog, reads its accessible name and page count, then
    // rejects it. That lets the Ctrl+Shift+V key click return.
    std::function<void()> look = [&] {
        auto* d = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!d) {
            QTimer::singleShot(10, look);
            return;
        }
        name = d->accessibleName();
        // The page is drawn for the preview as it opens.
        if (auto* view = d->findChild<QPrintPreviewWidget*>()) pages = view->pageCount();
        d->reject();
    };
    QTimer::singleShot(0, look);
    QTest::keyClick(&w, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(name, QStringLiteral("Print Preview"));
    QCOMPARE(pages, 1);
    // The other items are back once it closes.
    QVERIFY(w.item(QStringLiteral("RS_start"))->isEnabled());
}

void TestWindow::scaleChangeResizesWindow() {
    QTemporaryDir dir;
    frmTolvane w(st_, writeOptions(dir));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.item(QStringLiteral("SpinDis"))->trigger();
    const QImage before = w.surface().snapshot();
    w.item(QStringLiteral("ScaleChange"))->trigger();
    QCOMPARE(scaleDialogs().size(), 1);
    FormScale* d = scaleDialogs().first();
    // Text1 and Text2 take the new graph width and height. OK applies them and closes the dialog.
    d->model().setText(QStringLiteral("Text1"), QStringLiteral("16"));
    d->model().setText(QStringLiteral("Text2"), QStringLiteral("10"));
    d->press(QStringLiteral("Command1"));
    QVERIFY(scaleDialogs().isEmpty());
    // 90 + 567 x 16 = 9162 and 840 + 567 x 10 = 6510 twips: 611 x 434 pixels
    // at 96 dpi, frame and menu bar included.
    const int frameW = w.frameGeometry().width() - w.width();
    const int frameH = w.frameGeometry().height() - w.height();
    QCOMPARE(w.frameGeometry().size(), QSize(611, 434));
    // The drawing area is the outer size less the frame and the menu bar.
    const QSize area(611 - frameW, 434 - frameH - w.menuBar()->height());
    QCOMPARE(w.drawingArea()->size(), area);
    QCOMPARE(w.surface().size(), area);
    QCOMPARE(w.surface().font().pixelSize(), surfaceFont(9, 96).pixelSize());
    // The picture is drawn again at the new size, as the command itself
    // draws it there.
    QCOMPARE(st_.graphWidth, 16.0);
    const QImage after = w.surface().snapshot();
    QCOMPARE(after.size(), area);
    // Running SpinDis again must redraw exactly what the resize redrew.
    w.item(QStringLiteral("SpinDis"))->trigger();
    QCOMPARE(w.surface().image(), after);

    // Below 15 cm the whole picture, the text drawn before included, takes
    // the 8 point font.
    w.item(QStringLiteral("ScaleChange"))->trigger();
    // 14.9 is just below the 15 threshold that switches to the 8 point font.
    scaleDialogs().first()->model().setText(QStringLiteral("Text1"), QStringLiteral("14.9"));
    scaleDialogs().first()->press(QStringLiteral("Command1"));
    QCOMPARE(w.surface().font().pixelSize(), surfaceFont(8, 96).pixelSize());
    const QImage smaller = w.surface().snapshot();
    QVERIFY(smaller.size().width() < after.size().width());
    w.item(QStringLiteral("SpinDis"))->trigger();
    QCOMPARE(w.surface().image(), smaller);
    QCOMPARE(w.surface().size(), w.drawingArea()->size());
}

void TestWindow::scaleSizesKeptUsable_data() {
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<bool>("huge");
    // Unusable inputs: zero, text, negative, and one far beyond the screen. The first three must
    // give the minimum outer size; the last gives the screen's available size.
    QTest::newRow("zero") << "0"
                          << "0" << false;
    QTest::newRow("not numbers") << "wide"
                                 << "tall" << false;
    QTest::newRow("negative") << "-20"
                              << "-3" << false;
    QTest::newRow("larger than the screen") << "1000"
                                            << "1E30" << true;
}

void TestWindow::scaleSizesKeptUsable() {
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(bool, huge);
    QTemporaryDir dir;
    frmTolvane w(st_, writeOptions(dir));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.item(QStringLiteral("ScaleChange"))->trigger();
    FormScale* d = scaleDialogs().first();
    d->model().setText(QStringLiteral("Text1"), width);
    d->model().setText(QStringLiteral("Text2"), height);
    d->press(QStringLiteral("Command1"));
    const QSize screen = w.screen()->availableGeometry().size();
    const QSize outer = w.frameGeometry().size();
    if (huge)
        QCOMPARE(outer, screen);
    else
        QCOMPARE(outer, QSize(kMinOuterWidth96, kMinOuterHeight96));
    // Whatever the input, the drawing area keeps a positive size and the Surface follows it.
    QVERIFY(w.drawingArea()->width() > 0 && w.drawingArea()->height() > 0);
    QCOMPARE(w.surface().size(), w.drawingArea()->size());
    // Still a working window.
    w.item(QStringLiteral("SpinDis"))->trigger();
    QCOMPARE(int(st_.simKind), int(SimKind::SpinDistribution));
}

void TestWindow::scaleDialogIsModelessAndSingle() {
    QTemporaryDir dir;
    frmTolvane w(st_, writeOptions(dir));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.item(QStringLiteral("ScaleChange"))->trigger();
    QCOMPARE(scaleDialogs().size(), 1);
    // With no modal widget and RS_start still enabled, the dialog leaves the rest of the window
    // usable.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(!scaleDialogs().first()->isModal());
    QVERIFY(w.item(QStringLiteral("RS_start"))->isEnabled());
    // A second Scale Change brings the open dialog forward, as it stands.
    scaleDialogs().first()->model().setText(QStringLiteral("Text1"), QStringLiteral("20"));
    w.item(QStringLiteral("ScaleChange"))->trigger();
    QCOMPARE(scaleDialogs().size(), 1);
    // The second trigger reuses the open dialog, so the edited Text1 is still there.
    QCOMPARE(scaleDialogs().first()->model().text(QStringLiteral("Text1")), QStringLiteral("20"));
    // The window and its menus go on meanwhile.
    w.item(QStringLiteral("SpinDis"))->trigger();
    QCOMPARE(int(st_.simKind), int(SimKind::SpinDistribution));
    // OK while a picture is being drawn does nothing; the dialog stays.
    const QSize size = w.size();
    bool pressedDuringRun = false;
    // OK is pressed on the scale dialog mid-run. The dialog must stay visible and the window size
    // must not change.
    acceptNextDialog(neverEndingRun, [&] {
        FormScale* d = scaleDialogs().first();
        d->press(QStringLiteral("Command1"));
        pressedDuringRun = d->isVisible() && w.size() == size;
        w.runControl().requestStop();
    });
    w.item(QStringLiteral("RS_start"))->trigger();
    QVERIFY(pressedDuringRun);
    // Cancel closes it with nothing changed.
    scaleDialogs().first()->press(QStringLiteral("Command2"));
    QVERIFY(scaleDialogs().isEmpty());
    QCOMPARE(w.size(), size);
    // Closed: the next one starts from its presets.
    w.item(QStringLiteral("ScaleChange"))->trigger();
    // A newly opened dialog shows 12.5 in Text1, not the 20 typed into the closed one.
    QCOMPARE(scaleDialogs().first()->model().text(QStringLiteral("Text1")), QStringLiteral("12.5"));
    scaleDialogs().first()->close();
    QVERIFY(scaleDialogs().isEmpty());
    QCOMPARE(w.size(), size);
}

void TestWindow::closingWindowClosesScaleDialog() {
    QTemporaryDir dir;
    frmTolvane w(st_, writeOptions(dir));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.item(QStringLiteral("ScaleChange"))->trigger();
    // QPointer turns null when the dialog is deleted. So closing the window must destroy the
    // dialog and empty the host's modeless list.
    QPointer<FormScale> d = scaleDialogs().first();
    QCOMPARE(w.host().modeless().size(), size_t(1));
    w.close();
    QVERIFY(d.isNull());
    QVERIFY(w.host().modeless().empty());
    QVERIFY(!w.isVisible());
}

void TestWindow::panelWaitsForAMenuRun() {
    QTemporaryDir dir;
    frmTolvane w(st_, writeOptions(dir));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    acceptNextDialog();
    w.item(QStringLiteral("RS_start"))->trigger();
    // A first menu run, answered with the dialog's own values, gives the parameter panel a
    // command.
    QVERIFY(w.parameterPanel().command());
    bool enabled = true, runsOn = false;
    acceptNextDialog(neverEndingRun, [&] {
        enabled = w.panelView()->isEnabled();
        // A value changed, then F5, while the menu's command draws: it runs
        // on, and the panel takes its values when it ends.
        w.panelRuns().run();
        w.panelRuns().run(true);
        QApplication::processEvents();
        // Neither panel call stops the menu run: it is still active, with no stop requested.
        runsOn = w.runControl().active() && !w.runControl().stopRequested();
        w.runControl().requestStop();
    });
    w.item(QStringLiteral("MV_start"))->trigger();
    QVERIFY(!enabled);
    QVERIFY(runsOn);
    QVERIFY(w.panelView()->isEnabled());
    // Once the run has ended, the panel is enabled again and holds MV_start as its command.
    QCOMPARE(QLatin1String(w.parameterPanel().command()->object), QLatin1String("MV_start"));
    QTest::qWait(50); // nothing was left to draw after it
    // After the wait no other run has started, and simKind is still the menu run's.
    QVERIFY(!w.runControl().active());
    QCOMPARE(int(st_.simKind), int(SimKind::MovingSource));
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"

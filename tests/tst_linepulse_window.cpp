// The line-pulse pictures in the real window on a real X server: from their
// shortcuts through the parameter dialog to the picture on the screen, new
// random numbers for every run, and the black-and-white preparation.
#include "Fixtures.h"
#include "app/ui/DrawingArea.h"
#include "app/ui/frmTolvane.h"
#include "dialogs/ui/FormIn2.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace tolvane;

namespace {

// Presses OK in the next parameter dialog once it is up.
void acceptNextDialog() {
    QTimer::singleShot(10, [] {
        auto* d = qobject_cast<FormIn2*>(QApplication::activeModalWidget());
        if (!d) {
            acceptNextDialog();
            return;
        }
        QVERIFY(QTest::qWaitForWindowExposed(d));
        d->press(QStringLiteral("Command1"));
    });
}

} // namespace

class TestLinePulseWindow : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void picturesFromShortcuts_data();
    void picturesFromShortcuts();
    void everyRunDrawsNewPoints();
    void blackAndWhite();

  private:
    // Runs a command from its shortcut, OK in its dialog; the engine's report.
    EngineReport run(Qt::Key key);

    QTemporaryDir dir_;
    State st_;
    std::unique_ptr<frmTolvane> w_;
};

void TestLinePulseWindow::initTestCase() {
    test::drawAtOnce();
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    w_ = std::make_unique<frmTolvane>(st_, test::writeOptionsFile(dir_.path()));
    w_->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
}

void TestLinePulseWindow::init() {
    // Keys go to the active window; a closed dialog hands activation back late.
    w_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w_.get()));
}

EngineReport TestLinePulseWindow::run(Qt::Key key) {
    std::vector<EngineReport> reports;
    w_->runControl().onReport = [&](const EngineReport& r) { reports.push_back(r); };
    acceptNextDialog();
    QTest::keyClick(w_.get(), key, Qt::ControlModifier);
    [&] { QTRY_COMPARE(reports.size(), size_t(1)); }();
    w_->runControl().onReport = nullptr;
    return reports.empty() ? EngineReport{} : reports[0];
}

void TestLinePulseWindow::picturesFromShortcuts_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("simKind");
    QTest::newRow("Dragging, Ctrl+F") << int(Qt::Key_F) << 20;
    QTest::newRow("Non-Rel Dragging, Ctrl+L") << int(Qt::Key_L) << 21;
    QTest::newRow("Aberration, Ctrl+B") << int(Qt::Key_B) << 22;
    QTest::newRow("Schrodinger Wave, Ctrl+W") << int(Qt::Key_W) << 30;
}

void TestLinePulseWindow::picturesFromShortcuts() {
    QFETCH(int, key);
    QFETCH(int, simKind);
    const EngineReport r = run(Qt::Key(key));
    QCOMPARE(r.engine, QStringLiteral("LPDist"));
    QCOMPARE(r.steps, int64_t(987));
    QCOMPARE(r.end, RunEnd::Radius);
    QVERIFY(r.points > 10000);
    QCOMPARE(int(st_.simKind), int(simKind));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(w_->surface().right(), 79.0);
    // What the screen shows is the picture: the two nodes' colours.
    const QImage shown = w_->drawingArea()->grab().toImage();
    QCOMPARE(shown, w_->surface().image().convertToFormat(shown.format()));
    int node1 = 0, node2 = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            node1 += shown.pixel(x, y) == qRgb(0, 255, 255);
            node2 += shown.pixel(x, y) == qRgb(255, 0, 0);
        }
    QVERIFY(node1 > 1000 && node2 > 1000);
}

void TestLinePulseWindow::everyRunDrawsNewPoints() {
    // The window seeds the random numbers from the clock at every run: the
    // same command twice gives as many points, in other places.
    const EngineReport first = run(Qt::Key_W);
    const QImage a = w_->surface().snapshot();
    init();
    const EngineReport second = run(Qt::Key_W);
    QCOMPARE(second.points, first.points);
    QVERIFY(w_->surface().image() != a);
}

void TestLinePulseWindow::blackAndWhite() {
    QTimer::singleShot(10, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Ok)->click();
    });
    QTest::keyClick(w_.get(), Qt::Key_M, Qt::ControlModifier);
    QTRY_COMPARE(st_.frm.monoMode, int16_t(7));
    init();
    const EngineReport r = run(Qt::Key_F);
    QCOMPARE(r.end, RunEnd::Radius);
    QCOMPARE(st_.frm.colorTable, ColorTable{});
    // White points on a black disc around the source, white outside it.
    const QImage shown = w_->drawingArea()->grab().toImage();
    Surface& s = w_->surface();
    s.setCoordinates(-319, -199, 319, 199);
    auto at = [&](double x, double y) { return shown.pixel(int(s.pixelX(x)), int(s.pixelY(y))); };
    int black = 0, white = 0;
    for (double x = -150; x <= 150; x += 3) {
        black += at(x, 10) == qRgb(0, 0, 0);
        white += at(x, 10) == qRgb(255, 255, 255);
    }
    QVERIFY(black > 0 && white > 0 && black + white == 101);
    QCOMPARE(at(-250, 0), qRgb(255, 255, 255));
    QCOMPARE(at(250, 60), qRgb(255, 255, 255));
    s.setTextGrid();
}

QTEST_MAIN(TestLinePulseWindow)
#include "tst_linepulse_window.moc"

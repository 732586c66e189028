// The real window on a real X server: keyboard shortcuts, modal dialogs and
// message boxes as a person meets them.
#include "Fixtures.h"
#include "app/ui/DrawingArea.h"
#include "app/ui/frmTolvane.h"
#include "dialogs/ui/FormIn1.h"
#include "dialogs/ui/FormIn2.h"
#include "dialogs/ui/FormIn3.h"
#include "output/ImageFile.h"
#include "surface/Palette.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cmath>

using namespace tolvane;

namespace {

// Runs `act` on the next modal widget of type T once it is up.
template <typename T> void onNextModal(std::function<void(T*)> act) {
    QTimer::singleShot(10, [act] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            QVERIFY(QTest::qWaitForWindowExposed(w));
            act(w);
        } else {
            onNextModal<T>(act);
        }
    });
}

// The picture tolvane-render draws for these arguments at the window's size.
QImage rendered(const QString& dir, const QSize& size, const QStringList& args) {
    const QString out = QDir(dir).filePath(QStringLiteral("rendered.bmp"));
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(QStringLiteral(TOLVANE_RENDER_EXE),
            args + QStringList{QStringLiteral("--size"),
                               QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
                               QStringLiteral("--out"), out});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QImage(out, "BMP").convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void startsWithBlackAreaAndNoMessage();
    void spinChartFromShortcut();
    void restSourceThroughDialog();
    void rendererMatchesWindow();
    void frontThroughDialog();
    void coulombInXMinusThroughDialog();
    void colourModes();
    void closingDuringRunEndsCleanly();

  private:
    QTemporaryDir dir_;
    QString options_;
    State st_;
    std::unique_ptr<frmTolvane> w_;
};

void TestEndToEnd::initTestCase() {
    test::drawAtOnce();
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    options_ = test::writeOptionsFile(dir_.path());
    w_ = std::make_unique<frmTolvane>(st_, options_);
    w_->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    w_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w_.get()));
}

void TestEndToEnd::init() {
    // Keys go to the active window; a closed dialog hands activation back late.
    w_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w_.get()));
}

void TestEndToEnd::startsWithBlackAreaAndNoMessage() {
    QTest::qWait(100);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    const QImage shown = w_->drawingArea()->grab().toImage();
    QCOMPARE(shown.size(), w_->surface().size());
    for (int y = 0; y < shown.height(); y += 7)
        for (int x = 0; x < shown.width(); x += 7)
            QCOMPARE(shown.pixel(x, y), qRgb(0, 0, 0));
    QCOMPARE(w_->menuBar()->actions().size(), 9);
    QCOMPARE(w_->windowTitle(), QStringLiteral("Tolvane"));
}

void TestEndToEnd::spinChartFromShortcut() {
    QTest::keyClick(w_.get(), Qt::Key_H, Qt::ControlModifier);
    QTest::qWait(50);
    QCOMPARE(st_.simKind, int16_t(13));
    Surface& s = w_->surface();
    s.setCoordinates(-319, -199, 319, 199);
    const int tickX = int(std::floor(s.pixelX(-193.716816)));
    const int tickY = int(std::floor(s.pixelY(97)));
    s.setTextGrid();
    const QImage shown = w_->drawingArea()->grab().toImage();
    QCOMPARE(shown.pixel(tickX, tickY), paletteColor(14));
    QCOMPARE(shown, s.image().convertToFormat(shown.format()));
}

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
    w_->runControl().onReport = nullptr;
}

void TestEndToEnd::rendererMatchesWindow() {
    const QString windowBmp = dir_.filePath(QStringLiteral("window.bmp"));
    const QString renderBmp = dir_.filePath(QStringLiteral("render.bmp"));
    QVERIFY(writeImage(w_->surface().image(), windowBmp));
    const QSize size = w_->surface().size();
    QProcess p;
    p.setWorkingDirectory(dir_.path());
    p.start(QStringLiteral(TOLVANE_RENDER_EXE),
            {QStringLiteral("rest-source"), QStringLiteral("--size"),
             QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), QStringLiteral("--out"),
             renderBmp});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QImage a(windowBmp, "BMP"), b(renderBmp, "BMP");
    QCOMPARE(a.size(), size);
    QCOMPARE(b.size(), size);
    QCOMPARE(a.convertToFormat(QImage::Format_RGB32), b.convertToFormat(QImage::Format_RGB32));
}

void TestEndToEnd::frontThroughDialog() {
    // F.P.Front > Static Case by its shortcut; Enter on the focused OK button.
    bool sawDialog = false;
    onNextModal<FormIn1>([&](FormIn1* d) {
        sawDialog = true;
        QCOMPARE(d->windowTitle(), QStringLiteral("Data Input"));
        QCOMPARE(d->findChild<QLabel*>(QStringLiteral("Label6"))->text(),
                 QStringLiteral("Calculation for static particle."));
        QCOMPARE(d->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(),
                 QStringLiteral("-90.0"));
        QVERIFY(d->findChild<QWidget*>(QStringLiteral("Text3"))->isHidden());
        // Enter in a text box does nothing.
        auto* y0 = d->findChild<QLineEdit*>(QStringLiteral("Text2"));
        y0->setFocus();
        QTest::keyClick(y0, Qt::Key_Return);
        QVERIFY(d->isVisible());
        auto* ok = d->findChild<QPushButton*>(QStringLiteral("Command1"));
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Return);
    });
    std::vector<EngineReport> reports;
    w_->runControl().onReport = [&](const EngineReport& r) { reports.push_back(r); };
    QTest::keyClick(w_.get(), Qt::Key_I, Qt::ControlModifier);
    QTRY_VERIFY(!reports.empty());
    w_->runControl().onReport = nullptr;
    QVERIFY(sawDialog);
    QCOMPARE(reports[0].engine, QStringLiteral("FPFrontP"));
    QCOMPARE(reports[0].steps, int64_t(18));
    QCOMPARE(st_.simKind, int16_t(SimKind::FrontStatic));
    // The window shows what the renderer draws.
    const QImage shown = w_->drawingArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, rendered(dir_.path(), w_->surface().size(), {QStringLiteral("front-static")}));
}

void TestEndToEnd::coulombInXMinusThroughDialog() {
    // The spin chart left omega2 at 1/(2 pi); the renderer starts from 40.
    QVERIFY(std::fabs(st_.omega2 - 0.159154976) < 1e-9);
    st_.omega2 = 40;
    QTest::keyClick(w_.get(), Qt::Key_X, Qt::ControlModifier);
    QTRY_VERIFY(w_->item(QStringLiteral("Xminus"))->isChecked());
    QVERIFY(!w_->item(QStringLiteral("ZPlus"))->isChecked());
    init();
    // Coulomb > Rest Source; Space on the focused OK button.
    bool sawDialog = false;
    onNextModal<FormIn3>([&](FormIn3* d) {
        sawDialog = true;
        QCOMPARE(d->windowTitle(), QStringLiteral("Parameter Input"));
        QVERIFY(d->findChild<QWidget*>(QStringLiteral("Text3"))->isHidden());
        // Esc does nothing.
        QTest::keyClick(d, Qt::Key_Escape);
        QVERIFY(d->isVisible());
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
    QCOMPARE(shown, rendered(dir_.path(), w_->surface().size(),
                             {QStringLiteral("coulomb-rest"), QStringLiteral("--axis"),
                              QStringLiteral("x")}));
    // Back to Z+.
    init();
    QTest::keyClick(w_.get(), Qt::Key_Z, Qt::ControlModifier);
    QTRY_VERIFY(w_->item(QStringLiteral("ZPlus"))->isChecked());
    QVERIFY(!w_->item(QStringLiteral("Xminus"))->isChecked());
}

void TestEndToEnd::colourModes() {
    QString text;
    onNextModal<QMessageBox>([&](QMessageBox* box) {
        text = box->windowTitle() + QLatin1Char('|') + box->text();
        box->button(QMessageBox::Cancel)->click();
    });
    QTest::keyClick(w_.get(), Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(text, QStringLiteral("Set B-W Mode|Set B-W Mode (monocro colors)."));
    QCOMPARE(st_.frm.monoMode, int16_t(0));

    init();
    onNextModal<QMessageBox>([&](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
    QTest::keyClick(w_.get(), Qt::Key_M, Qt::ControlModifier);
    QTRY_COMPARE(st_.frm.monoMode, int16_t(7));
    QTRY_COMPARE(w_->drawingArea()->grab().toImage().pixel(312, 196), qRgb(255, 255, 255));
    init();

    onNextModal<QMessageBox>([&](QMessageBox* box) {
        text = box->windowTitle() + QLatin1Char('|') + box->text();
        box->button(QMessageBox::Ok)->click();
    });
    QTest::keyClick(w_.get(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(text, QStringLiteral("Set Color Mode|Set Color Mode (RGB 7 colors)."));
    QTRY_COMPARE(w_->drawingArea()->grab().toImage().pixel(312, 196), qRgb(0, 0, 0));
    QCOMPARE(st_.frm.colorTable[1], int16_t(9));
}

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
    QVERIFY(closed);
    QVERIFY(!w_->isVisible());
    QVERIFY(!w_->runControl().active());
    QVERIFY(timer.elapsed() < 10000);
}

QTEST_MAIN(TestEndToEnd)
#include "tst_e2e.moc"

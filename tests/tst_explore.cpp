// The parameter panel in a real window on an X server with a window manager
// (openbox, started by tests/with_wm.sh), driven from the keyboard: each
// picture shown is compared with what tolvane-render draws for the same
// values.
#include "Fixtures.h"
#include "app/ui/DrawingArea.h"
#include "app/ui/ParameterPanelView.h"
#include "app/ui/frmTolvane.h"
#include "core/View.h"
#include "dialogs/ui/FormIn2.h"
#include "surface/Surface.h"

#include <QApplication>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace tolvane;

namespace {

// Runs `act` on the next modal widget of type T once it is up, looking for
// at most ten seconds and never after `guard` is gone.
template <typename T>
void onNextModal(QObject* guard, std::function<void(T*)> act, int triesLeft = 1000) {
    QTimer::singleShot(10, guard, [guard, act, triesLeft] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            if (!QTest::qWaitForWindowExposed(w)) qWarning("the dialog was not shown");
            act(w);
        } else if (triesLeft > 0) {
            onNextModal<T>(guard, act, triesLeft - 1);
        }
    });
}

// Types into whatever has the keyboard focus, as a person does.
void typeKeys(const QString& text) {
    for (const QChar c : text)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
}

} // namespace

class TestExplore : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void typedValueDrawsTheRenderersPicture();
    void pinnedPictureUnderTheNext();
    void fullScreenLeavesThePanelItsShare();

  private:
    // The command from its key, its dialog answered with Enter.
    void drawWithEnter(int key, SimKind kind);
    QImage shown() const;
    QImage rendered(const QStringList& args) const;
    QString sizeArg() const {
        return QStringLiteral("%1x%2")
            .arg(w_->pictureSize().width())
            .arg(w_->pictureSize().height());
    }

    std::unique_ptr<QTemporaryDir> dir_;
    State st_;
    std::unique_ptr<frmTolvane> w_;
};

void TestExplore::init() {
    w_.reset();
    st_ = State();
    test::drawAtOnce();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    const QString options = test::writeOptionsFile(dir_->path());
    QVERIFY(QDir::setCurrent(dir_->path()));
    w_ = std::make_unique<frmTolvane>(st_, options);
    w_->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    w_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w_.get()));
    QTRY_COMPARE(w_->drawingArea()->size(), w_->pictureSize());
}

void TestExplore::cleanup() {
    w_.reset();
}

void TestExplore::drawWithEnter(int key, SimKind kind) {
    onNextModal<FormIn2>(w_.get(), [](FormIn2* d) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d,
                        Qt::Key_Return);
    });
    QTest::keyClick(w_.get(), Qt::Key(key), Qt::ControlModifier);
    QTRY_COMPARE(int(st_.simKind), int(kind));
    QTRY_VERIFY(!w_->runControl().active());
    w_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w_.get()));
}

QImage TestExplore::shown() const {
    QApplication::processEvents();
    return w_->drawingArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage TestExplore::rendered(const QStringList& args) const {
    const QString out = dir_->filePath(QStringLiteral("rendered.png"));
    QFile::remove(out);
    QProcess p;
    p.setWorkingDirectory(dir_->path());
    p.start(QStringLiteral(TOLVANE_RENDER_EXE),
            args + QStringList{QStringLiteral("--size"), sizeArg(), QStringLiteral("--out"), out});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QImage(out).convertToFormat(QImage::Format_RGB32);
}

void TestExplore::typedValueDrawsTheRenderersPicture() {
    drawWithEnter(Qt::Key_R, SimKind::RestSource);
    QVERIFY(!QTest::currentTestFailed());
    const QSize area = w_->drawingArea()->size();
    const int width = w_->width();

    QTest::keyClick(w_.get(), Qt::Key_F9);
    QTRY_VERIFY(w_->panelDock()->isVisible());
    // The window grows by the panel; the drawing area keeps its size.
    QTRY_VERIFY(w_->width() > width);
    QCOMPARE(w_->drawingArea()->size(), area);
    QLineEdit* x0 = w_->panelView()->box(QStringLiteral("x0"));
    QVERIFY(x0);
    QTRY_COMPARE(QApplication::focusWidget(), x0);
    QCOMPARE(x0->text(), QStringLiteral("0.0")); // as the dialog was answered

    QTest::keyClick(x0, Qt::Key_A, Qt::ControlModifier);
    typeKeys(QStringLiteral("-40"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!w_->runControl().active());
    const QImage moved = rendered(
        {QStringLiteral("rest-source"), QStringLiteral("--set"), QStringLiteral("x0=-40")});
    QVERIFY(!moved.isNull());
    QTRY_VERIFY(shown() == moved);
    QVERIFY(moved != rendered({QStringLiteral("rest-source")}));

    // F5: the same picture again, and no dialog.
    bool dialogOpened = false;
    onNextModal<QDialog>(w_.get(), [&](QDialog* d) {
        dialogOpened = true;
        d->reject();
    });
    w_->surface().setBackColor(Qt::black); // wiped, so that a redraw shows
    QVERIFY(shown() != moved);
    QTest::keyClick(w_.get(), Qt::Key_F5);
    QTRY_VERIFY(shown() == moved);
    QTest::qWait(200);
    QVERIFY(!dialogOpened);
}

void TestExplore::pinnedPictureUnderTheNext() {
    drawWithEnter(Qt::Key_R, SimKind::RestSource);
    QVERIFY(!QTest::currentTestFailed());
    const QImage rest = shown();
    QTest::keyClick(w_.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(w_->windowTitle().endsWith(QLatin1String(" - pinned")));

    drawWithEnter(Qt::Key_T, SimKind::MovingSource);
    QVERIFY(!QTest::currentTestFailed());
    const QImage both = shown();
    const QImage moving = rendered({QStringLiteral("moving-source")});
    QVERIFY(!moving.isNull());
    QCOMPARE(both.size(), moving.size());
    const QImage dim = dimmed(rest);
    const QRgb background = qRgb(0, 0, 0);
    int underlay = 0, lit = 0;
    for (int y = 0; y < both.height(); ++y)
        for (int x = 0; x < both.width(); ++x) {
            const QRgb m = moving.pixel(x, y);
            const QRgb expected = m == background ? dim.pixel(x, y) : m;
            if (both.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            if (m == background && dim.pixel(x, y) != background) ++underlay;
            if (m != background) ++lit;
        }
    // Both pictures show: the dimmed one where the new one left the background.
    QVERIFY(underlay > 1000);
    QVERIFY(lit > 1000);

    // Chosen again: the new picture alone.
    QTest::keyClick(w_.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(w_->windowTitle(), QStringLiteral("Tolvane"));
    QTRY_VERIFY(shown() == moving);
}

void TestExplore::fullScreenLeavesThePanelItsShare() {
    drawWithEnter(Qt::Key_R, SimKind::RestSource);
    QVERIFY(!QTest::currentTestFailed());
    QTest::keyClick(w_.get(), Qt::Key_F9);
    QTRY_VERIFY(w_->panelDock()->isVisible());
    QTRY_VERIFY(w_->panelDock()->width() > 0);
    const int normalWidth = w_->panelDock()->width();
    QTest::keyClick(w_.get(), Qt::Key_F11);
    const QSize screen = w_->screen()->geometry().size();
    QTRY_COMPARE(w_->geometry().size(), screen);
    QTRY_COMPARE(w_->panelDock()->width(), std::max(normalWidth, screen.width() / 5));
    // The drawing area takes what the panel leaves, and the picture is
    // drawn again to fit it.
    QTRY_VERIFY(w_->drawingArea()->width() + w_->panelDock()->width() <= screen.width());
    QTRY_VERIFY(w_->drawingArea()->width() >= screen.width() - screen.width() / 5 - 16);
    const QSize area = w_->drawingArea()->size();
    QTRY_COMPARE(w_->drawingArea()->placement(), fitPicture(area, w_->pictureSize()).rect);
    QVERIFY(w_->drawingArea()->placement().width() > w_->pictureSize().width());

    QTest::keyClick(w_.get(), Qt::Key_F11);
    QTRY_COMPARE(w_->drawingArea()->size(), w_->pictureSize());
    QTRY_COMPARE(w_->panelDock()->width(), normalWidth);
}

QTEST_MAIN(TestExplore)
#include "tst_explore.moc"

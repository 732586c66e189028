// The window comes back where it was left, with the parameter panel if it
// was shown; a place no screen shows any more gives the designed first
// place; a window that was not asked to remember (every test's) writes
// nothing.
#include "Fixtures.h"
#include "app/ui/frmTolvane.h"

#include <QDockWidget>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace tolvane;

class TestRemembered : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void comesBackWhereItWas();
    void placeOffEveryScreenIsForgotten();
    void unaskedWindowWritesNothing();
    void lightBackgroundComesBack();

  private:
    std::unique_ptr<frmTolvane> open(bool remember);
    std::unique_ptr<QTemporaryDir> dir_;
    QString options_;
    State st_;
};

void TestRemembered::init() {
    // Settings of this test's own, empty at each function.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_->path());
    QSettings().clear();
    options_ = test::writeOptionsFile(dir_->path());
}

std::unique_ptr<frmTolvane> TestRemembered::open(bool remember) {
    st_ = State();
    auto w = std::make_unique<frmTolvane>(st_, options_);
    if (remember) w->restoreState();
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get())) return nullptr;
    return w;
}

void TestRemembered::comesBackWhereItWas() {
    const QPoint designed = open(false)->geometry().topLeft();
    const QPoint place = designed + QPoint(37, 23);
    {
        auto w = open(true);
        QVERIFY(w);
        QCOMPARE(w->geometry().topLeft(), designed); // nothing remembered yet
        QVERIFY(!w->panelDock()->isVisible());
        w->setGeometry(QRect(place, w->size()));
        w->item(QStringLiteral("ParameterPanel"))->trigger();
        QVERIFY(w->panelDock()->isVisible());
    }
    auto w = open(true);
    QVERIFY(w);
    QCOMPARE(w->geometry().topLeft(), place);
    QTRY_VERIFY(w->panelDock()->isVisible());
    QVERIFY(w->state().frm.panelShown);
    // Hidden again, it starts hidden the next time.
    w->item(QStringLiteral("ParameterPanel"))->trigger();
    w.reset();
    w = open(true);
    QVERIFY(w);
    QApplication::processEvents();
    QVERIFY(!w->panelDock()->isVisible());
}

void TestRemembered::placeOffEveryScreenIsForgotten() {
    const QPoint designed = open(false)->geometry().topLeft();
    QSettings().setValue(QStringLiteral("window/place"), QPoint(50000, -50000));
    auto w = open(true);
    QVERIFY(w);
    QCOMPARE(w->geometry().topLeft(), designed);
}

void TestRemembered::unaskedWindowWritesNothing() {
    {
        auto w = open(false);
        QVERIFY(w);
        w->item(QStringLiteral("ParameterPanel"))->trigger();
        w->close();
    }
    QVERIFY(!QSettings().contains(QStringLiteral("window/place")));
    QVERIFY(!QSettings().contains(QStringLiteral("window/panel")));
}

void TestRemembered::lightBackgroundComesBack() {
    {
        auto w = open(true);
        QVERIFY(w);
        QVERIFY(!w->item(QStringLiteral("LightBackground"))->isChecked()); // dark at first
        QCOMPARE(w->surface().theme(), Theme::Dark);
        w->item(QStringLiteral("LightBackground"))->trigger();
        QVERIFY(w->item(QStringLiteral("LightBackground"))->isChecked());
    }
    auto w = open(true);
    QVERIFY(w);
    QVERIFY(w->item(QStringLiteral("LightBackground"))->isChecked());
    QVERIFY(w->state().frm.light);
    // The first picture after the start is drawn on white.
    w->item(QStringLiteral("SpinDis"))->trigger();
    QTRY_VERIFY(!w->runControl().active());
    const QImage& img = w->surface().image();
    QCOMPARE(img.pixel(0, img.height() - 1), qRgb(255, 255, 255));
    // Off again, it starts dark the next time.
    w->item(QStringLiteral("LightBackground"))->trigger();
    QCOMPARE(w->surface().image().pixel(0, img.height() - 1), qRgb(0, 0, 0));
    w.reset();
    w = open(true);
    QVERIFY(w);
    QVERIFY(!w->item(QStringLiteral("LightBackground"))->isChecked());
    QVERIFY(!w->state().frm.light);
    QCOMPARE(w->surface().theme(), Theme::Dark);
}

QTEST_MAIN(TestRemembered)
#include "tst_remembered.moc"

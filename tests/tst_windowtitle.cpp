// The window's title without a window: the program's name and the states
// that hold (paused, zoom, pinned), shown when they change.
#include "WindowParts.h"

#include <QtTest>

using namespace tolvane;
using namespace tolvane::test;

class TestWindowTitle : public QObject {
    Q_OBJECT
  private slots:
    void states_data();
    void states();
    void pauseIsTheRunsPause();
};

void TestWindowTitle::states_data() {
    QTest::addColumn<bool>("paused");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("pinned");
    QTest::addColumn<QString>("title");
    QTest::newRow("none") << false << 1.0 << false << "Tolvane";
    QTest::newRow("paused") << true << 1.0 << false << "Tolvane - Paused";
    QTest::newRow("zoomed") << false << 4.0 << false << "Tolvane - 4x";
    QTest::newRow("pinned") << false << 1.0 << true << "Tolvane - pinned";
    QTest::newRow("all") << true << 0.5 << true << "Tolvane - Paused - 0.5x - pinned";
}

void TestWindowTitle::states() {
    QFETCH(bool, paused);
    QFETCH(double, zoom);
    QFETCH(bool, pinned);
    QFETCH(QString, title);
    WindowParts w;
    w.command("RS_start"); // a picture to zoom
    if (pinned) w.pin.toggle(w.picture, w.surf);
    if (zoom != 1) w.view.zoomBy(zoom);
    w.titles.clear();
    w.title.setPaused(paused);
    QCOMPARE(w.title.text(), title);
    QCOMPARE(w.titles, QStringList{title});
}

void TestWindowTitle::pauseIsTheRunsPause() {
    WindowParts w;
    w.title.setPaused(true);
    QVERIFY(w.run.paused);
    // A run's end resumes it, and the title says so.
    w.command("M_copy");
    QVERIFY(!w.run.paused);
    QCOMPARE(w.titles.last(), QStringLiteral("Tolvane"));
}

QTEST_MAIN(TestWindowTitle)
#include "tst_windowtitle.moc"

// How the window shows its picture, without a window: zoom and pan drawn
// again from the recording (many requests, one drawing), full screen placed
// at the largest scale that fits, and pixels that cannot be had told once.
#include "WindowParts.h"

#include <QtTest>

using namespace tolvane;
using namespace tolvane::test;

class TestPictureView : public QObject {
    Q_OBJECT
  private slots:
    void zoomsCoalesce();
    void zoomItems_data();
    void zoomItems();
    void panOnlyWhenZoomed();
    void nothingToDrawAgainFrom();
    void fullScreenPlacement();
    void refusedPixelsToldOnce();
    void newPictureStartsAtItsOwnSize();
};

void TestPictureView::zoomsCoalesce() {
    WindowParts w;
    w.command("RS_start");
    const QImage unzoomed = w.image();
    w.placements.clear();
    w.view.zoomBy(2);
    w.view.zoomBy(2);
    QCOMPARE(w.view.view().zoom, 4.0);
    QCOMPARE(w.surf.zoom(), 1.0); // not drawn yet
    QCOMPARE(w.drain(), 1);
    QCOMPARE(w.placements.size(), 1);
    QCOMPARE(w.surf.zoom(), 4.0);
    // The same picture as two zooms each drawn: nothing is lost by waiting.
    WindowParts stepwise;
    stepwise.command("RS_start");
    stepwise.view.zoomBy(2);
    QCOMPARE(stepwise.drain(), 1);
    stepwise.view.zoomBy(2);
    QCOMPARE(stepwise.drain(), 1);
    QCOMPARE(w.image(), stepwise.image());
    QVERIFY(w.image() != unzoomed);
}

void TestPictureView::zoomItems_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<double>("zoom");
    QTest::newRow("in") << QStringList{"ZoomIn"} << 2.0;
    QTest::newRow("out") << QStringList{"ZoomOut"} << 0.5;
    QTest::newRow("in twice, 1x") << QStringList{"ZoomIn", "ZoomIn", "ZoomReset"} << 1.0;
    QTest::newRow("in, out") << QStringList{"ZoomIn", "ZoomOut"} << 1.0;
}

void TestPictureView::zoomItems() {
    QFETCH(QStringList, items);
    QFETCH(double, zoom);
    WindowParts w;
    w.command("RS_start");
    for (const QString& item : items)
        w.command(qPrintable(item));
    w.drain();
    QCOMPARE(w.view.view().zoom, zoom);
    QCOMPARE(w.surf.zoom(), zoom);
    // The window's own items reach no host.
    QVERIFY(w.host.messages.isEmpty());
    QCOMPARE(w.host.dialogs, 1);
}

void TestPictureView::panOnlyWhenZoomed() {
    WindowParts w;
    w.command("RS_start");
    w.view.panBy(QPointF(10, 5));
    QCOMPARE(w.view.view(), PlotView{});
    QVERIFY(w.queued.empty());
    w.view.zoomBy(2);
    w.view.panBy(QPointF(10, 5));
    w.drain();
    QCOMPARE(w.surf.pan(), QPointF(10, 5));
}

void TestPictureView::nothingToDrawAgainFrom() {
    WindowParts w(10); // a recorder that keeps next to nothing
    w.command("RS_start");
    QVERIFY(!w.picture.complete());
    w.view.zoomBy(2);
    QCOMPARE(w.view.view(), PlotView{});
    QVERIFY(w.queued.empty());
}

void TestPictureView::fullScreenPlacement() {
    WindowParts w;
    w.command("RS_start");
    w.area = QSize(1920, 1080);
    w.command("FullScreen");
    QCOMPARE(w.fullScreenToggles, 1);
    const FitPlacement fit = fitPicture(w.area, w.view.pictureSize());
    QCOMPARE(w.placements.last(), fit.rect);
    // The picture keeps its logical size and is drawn at the scale.
    QCOMPARE(w.surf.size(), w.view.pictureSize());
    QCOMPARE(w.surf.pixelRatio(), fit.scale);
    w.command("FullScreen");
    QCOMPARE(w.placements.last(), QRect(QPoint(0, 0), w.view.pictureSize()));
    QCOMPARE(w.surf.pixelRatio(), 1.0);
}

void TestPictureView::refusedPixelsToldOnce() {
    WindowParts w;
    w.command("RS_start");
    const QImage before = w.surf.image();
    w.view.setPictureSize(QSize(1 << 23, 1 << 23));
    w.view.apply(true);
    w.view.apply(true);
    QCOMPARE(w.host.messages.size(), 0); // after the event that asked for it
    w.drain();
    QCOMPARE(w.host.messages.size(), 1);
    QVERIFY(w.host.messages[0].endsWith(QStringLiteral("The picture shown is kept.")));
    QCOMPARE(w.host.icons[0], AskHost::Icon::Exclamation);
    QCOMPARE(w.surf.image(), before);
    // A size that can be had clears it: the next refusal is told again.
    w.view.setPictureSize(QSize(300, 200));
    w.view.apply(true);
    w.view.setPictureSize(QSize(1 << 23, 1 << 23));
    w.view.apply(true);
    w.drain();
    QCOMPARE(w.host.messages.size(), 2);
}

void TestPictureView::newPictureStartsAtItsOwnSize() {
    WindowParts w;
    w.command("RS_start");
    w.view.zoomBy(2);
    w.drain();
    w.command("MV_start");
    QCOMPARE(w.view.view(), PlotView{});
    QCOMPARE(w.surf.zoom(), 1.0);
}

QTEST_MAIN(TestPictureView)
#include "tst_pictureview.moc"

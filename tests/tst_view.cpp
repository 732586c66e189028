// How the window shows a picture: the full-screen placement, the zoom's
// arithmetic and the title's states.
#include "core/View.h"
#include "surface/Surface.h"

#include <QtTest>

#include <cmath>

using namespace tolvane;

// Checks the pure functions of core/View without a window: fitPicture's scale and centred
// rectangle, zoomAbout against Surface's own pixel mapping, and the text stateTitle builds.
class TestView : public QObject {
    Q_OBJECT
  private slots:
    void fitPicture_data();
    void fitPicture();
    void zoomKeepsThePointUnderThePointer_data();
    void zoomKeepsThePointUnderThePointer();
    void zoomLimits();
    void title_data();
    void title();
};

// The expected scale is the smaller of the width and height ratios, and the scaled picture is
// centred. In the wide row, 1059 / 400 = 2.6475 and 624 x 2.6475 = 1652.04, rounded to 1652, so x
// = (1920 - 1652) / 2 = 134. In the 4:3 row, 1280 / 624 = 2.0513 and 400 x 2.0513 = 820.5, giving
// 821 and y = (1003 - 821) / 2 = 91.
void TestView::fitPicture_data() {
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("wide screen: by the height")
        << QSize(1920, 1059) << QSize(624, 400) << 1059 / 400.0 << QRect(134, 0, 1652, 1059);
    QTest::newRow("4:3 screen: by the width")
        << QSize(1280, 1003) << QSize(624, 400) << 1280 / 624.0 << QRect(0, 91, 1280, 821);
    QTest::newRow("exactly twice")
        << QSize(1248, 800) << QSize(624, 400) << 2.0 << QRect(0, 0, 1248, 800);
    QTest::newRow("a tie goes by the height")
        << QSize(624, 400) << QSize(624, 400) << 1.0 << QRect(0, 0, 624, 400);
    QTest::newRow("smaller than the picture")
        << QSize(300, 300) << QSize(624, 400) << 300 / 624.0 << QRect(0, 54, 300, 192);
    QTest::newRow("a Scale Change size")
        << QSize(1280, 1003) << QSize(597, 369) << 1280 / 597.0 << QRect(0, 106, 1280, 791);
}

void TestView::fitPicture() {
    QFETCH(QSize, area);
    QFETCH(QSize, picture);
    QFETCH(double, scale);
    QFETCH(QRect, rect);
    const FitPlacement f = tolvane::fitPicture(area, picture);
    QCOMPARE(f.scale, scale);
    QCOMPARE(f.rect, rect);
    // However the sizes round, the placed rectangle must lie wholly inside the area, so no part of
    // the picture falls off it.
    QVERIFY(QRect(QPoint(0, 0), area).contains(f.rect));
}

void TestView::zoomKeepsThePointUnderThePointer_data() {
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<double>("factor");
    QTest::newRow("centre, twice") << QPointF(312, 200) << 2.0;
    QTest::newRow("top left corner, a notch") << QPointF(3, 5) << 1.25;
    QTest::newRow("right edge, out a notch") << QPointF(600, 310) << 1 / 1.25;
    QTest::newRow("off centre, half") << QPointF(100.5, 380.25) << 0.5;
}

void TestView::zoomKeepsThePointUnderThePointer() {
    // From a view already zoomed and panned, the plot point under the
    // pointer is under it again after the zoom.
    QFETCH(QPointF, at);
    QFETCH(double, factor);
    const QSize size(624, 400);
    // Zoom 3 with a pan of (40, -25) means the pan term of the mapping is exercised, not only the
    // scale.
    const PlotView before{3, QPointF(40, -25)};
    Surface s(size);
    s.setView(before.zoom, before.pan);
    s.setCoordinates(-319, -199, 319, 199);
    // The plot point under `at` now, by bisection of the monotone mapping.
    auto under = [&](auto pixel, double target) {
        double lo = -1e4, hi = 1e4;
        for (int i = 0; i < 200; ++i) {
            const double mid = (lo + hi) / 2;
            ((s.*pixel)(mid) < target ? lo : hi) = mid;
        }
        return lo;
    };
    const double x = under(&Surface::pixelX, at.x()), y = under(&Surface::pixelY, at.y());
    const PlotView after = zoomAbout(before, factor, at, size);
    QCOMPARE(after.zoom, before.zoom * factor);
    s.setView(after.zoom, after.pan);
    // The same plot point, mapped again through the new zoom and pan, must land within 1e-6 pixel
    // of the pointer.
    QVERIFY(std::fabs(s.pixelX(x) - at.x()) < 1e-6);
    QVERIFY(std::fabs(s.pixelY(y) - at.y()) < 1e-6);
}

void TestView::zoomLimits() {
    const QSize size(624, 400);
    const QPointF centre(312, 200);
    PlotView v;
    // Twenty doublings from the default zoom of 1 would give 2^20 unclamped, so the zoom must stop
    // at kMaxZoom. Forty halvings likewise stop at kMinZoom.
    for (int i = 0; i < 20; ++i)
        v = zoomAbout(v, 2, centre, size);
    QCOMPARE(v.zoom, kMaxZoom);
    for (int i = 0; i < 40; ++i)
        v = zoomAbout(v, 0.5, QPointF(10, 10), size);
    QCOMPARE(v.zoom, kMinZoom);
    // Back at 1 the plot is where it was drawn, whatever pans came between.
    v = {0.8, QPointF(13, -4)};
    // 0.8 x 1.25 is 1, and at zoom 1 the result equals a default PlotView, with its pan dropped.
    QCOMPARE(zoomAbout(v, 1.25, QPointF(50, 60), size), PlotView{});
    // A NaN factor leaves the view exactly as it was.
    QCOMPARE(zoomAbout(v, std::nan(""), centre, size), v);
    // Notches out and in again land on 1 exactly, though 1 / 1.25 does not.
    PlotView w;
    for (double f : {1 / 1.25, 1 / 1.25, 1.25, 1.25})
        w = zoomAbout(w, f, QPointF(100, 50), size);
    QCOMPARE(w, PlotView{});
}

void TestView::title_data() {
    QTest::addColumn<bool>("paused");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("pinned");
    QTest::addColumn<QString>("title");
    // The title is the program name followed by " - "-joined parts in the order paused, zoom with
    // an x, pinned. Zoom 1 adds no part, and zoom is written without trailing zeros.
    QTest::newRow("plain") << false << 1.0 << false << "Tolvane";
    QTest::newRow("paused") << true << 1.0 << false << "Tolvane - Paused";
    QTest::newRow("zoomed") << false << 4.0 << false << "Tolvane - 4x";
    QTest::newRow("a notch out") << false << 0.8 << false << "Tolvane - 0.8x";
    QTest::newRow("all") << true << 2.5 << true << "Tolvane - Paused - 2.5x - pinned";
}

void TestView::title() {
    QFETCH(bool, paused);
    QFETCH(double, zoom);
    QFETCH(bool, pinned);
    QFETCH(QString, title);
    QCOMPARE(stateTitle(paused, zoom, pinned), title);
}

QTEST_GUILESS_MAIN(TestView)
#include "tst_view.moc"

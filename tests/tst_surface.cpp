/*
 * Qt Test cases for the Surface drawing canvas, its theme palettes, the colour and black-and-white
 * modes, and the message for a picture too large to allocate. Each test builds its own Surface,
 * maps user coordinates to pixels with setCoordinates or the text grid, draws, and then inspects
 * the image, the current position, the text log, the point count or the changed rectangle. The
 * inkBox helper finds where anything was drawn against a known background. Some tests depend on
 * call order: takeDirty before drawing so the rectangle holds only the test's own changes, and
 * setTextLog before printing.
 */
#include "core/ColorModes.h"
#include "surface/Palette.h"
#include "surface/Surface.h"

#include <QFontMetrics>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using namespace tolvane;

namespace {

// Bounding box of the pixels that differ from the background.
QRect inkBox(const QImage& img, QRgb background) {
    // A default QRect is null, and uniting a null rect with a pixel gives just that pixel, so an
    // image holding only background yields an empty box.
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != background) box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

// QtTest runs each private slot as a test case, and a slot ending in _data supplies the rows
// fetched by the slot of the same name.
class TestSurface : public QObject {
    Q_OBJECT
  private slots:
    void captionsPlacesTitleOnGrid();
    void numberThenComma();
    void printZonesAndLineEnd();
    void plotPointPixelMapping();
    void plotPointSkipsWhatCannotBeDrawn_data();
    void plotPointSkipsWhatCannotBeDrawn();
    void lineWithHugeCoordinates();
    void circleIsRoundOnScreen();
    void colourFallback_data();
    void colourFallback();
    void colourModes();
    void lightPaletteReadsOnWhite();
    void lightThemeDrawsOnWhite_data();
    void lightThemeDrawsOnWhite();
    void themeChangeShowsAtTheNextClear();
    void changedRectangle_data();
    void changedRectangle();
    void resizeKeepsPicture();
    void pixelsThatCannotBeHadKeepThePicture_data();
    void pixelsThatCannotBeHadKeepThePicture();
    void pictureMemoryTextNamesSizeAndMemory();
    void fontPointSize();
    void clearPutsPositionAtOrigin();
    void paintBatchDrawsTheSame_data();
    void paintBatchDrawsTheSame();
};

void TestSurface::captionsPlacesTitleOnGrid() {
    Surface s(QSize(624, 392));
    s.setTextGrid();
    // The ink-box checks below hold only if Captions clears this point, because row 3 lies above
    // the title's row 22.
    s.pset(40, 3, 12); // something to be cleared
    std::vector<PrintedText> log;
    s.setTextLog(&log);
    const QString title = QStringLiteral("Field Propagation Front by moving source");
    s.Captions(title, 17, 22);
    QCOMPARE(log.size(), size_t(1));
    QCOMPARE(log[0].at, QPointF(17, 22));
    QCOMPARE(log[0].text, title);
    const QFontMetrics fm(s.font());
    // The two floor terms cancel, so endPx is pixelX(17) plus the title's advance width.
    const double endPx = std::floor(s.pixelX(17)) - std::floor(s.pixelX(17)) + s.pixelX(17) +
                         fm.horizontalAdvance(title);
    // Captions leaves the current position just past the title's end, on the same row.
    QVERIFY(std::fabs(s.pixelX(s.currentPosition().x()) - endPx) < 0.01);
    QCOMPARE(s.currentPosition().y(), 22.0);

    const QRect ink = inkBox(s.image(), qRgb(0, 0, 0));
    QVERIFY(!ink.isEmpty());
    QVERIFY(ink.left() >= int(std::floor(s.pixelX(17))));
    // Glyph bearings may start the ink a pixel or two to the right of the text origin, hence the
    // tolerance.
    QVERIFY(ink.left() <= int(std::floor(s.pixelX(17))) + 2);
    QVERIFY(ink.top() >= int(std::floor(s.pixelY(22))));
    QVERIFY(ink.bottom() < int(std::floor(s.pixelY(22))) + fm.height());
    QVERIFY(ink.right() <= int(std::ceil(endPx)));
}

void TestSurface::numberThenComma() {
    Surface s(QSize(624, 392));
    s.setTextGrid();
    std::vector<PrintedText> log;
    s.setTextLog(&log);
    s.LOCATE(5, 1);
    // The log shows that a number prints with a space on each side, so 0 becomes " 0 ".
    s.printNumber(0, Surface::Sep::None);
    s.printText(QStringLiteral(","), Surface::Sep::None);
    QCOMPARE(log.size(), size_t(2));
    QCOMPARE(log[0].text, QStringLiteral(" 0 "));
    QCOMPARE(log[1].text, QStringLiteral(","));
    const QFontMetrics fm(s.font());
    // With Sep::None the comma starts straight after " 0 ", at column 5 plus that string's pixel
    // width.
    QVERIFY(std::fabs(s.pixelX(log[1].at.x()) -
                      (s.pixelX(5) + fm.horizontalAdvance(QStringLiteral(" 0 ")))) < 0.01);
    QCOMPARE(log[1].at.y(), 1.0);
}

void TestSurface::printZonesAndLineEnd() {
    Surface s(QSize(624, 392));
    s.setTextGrid();
    const QFontMetrics fm(s.font());
    // A print zone is 14 average character widths, measured in pixels.
    const double zone = 14.0 * fm.averageCharWidth();
    s.LOCATE(0, 3);
    s.printText(QStringLiteral("a"), Surface::Sep::Zone);
    QVERIFY(std::fabs(s.pixelX(s.currentPosition().x()) - zone) < 0.01);
    s.printText(QStringLiteral("a text longer than one print zone"), Surface::Sep::Zone);
    const double end =
        zone + fm.horizontalAdvance(QStringLiteral("a text longer than one print zone"));
    // A text that crosses zone boundaries moves to the next boundary after its end. For example,
    // with a 100-pixel zone and an end at 350, floor(3.5) + 1 gives 4, so the next zone starts at
    // 400.
    QVERIFY(std::fabs(s.pixelX(s.currentPosition().x()) - (std::floor(end / zone) + 1) * zone) <
            0.01);
    s.printText(QStringLiteral("end"), Surface::Sep::EndLine);
    QCOMPARE(s.currentPosition().x(), 0.0);
    // EndLine puts x back at 0 and moves down one font height in pixels.
    QVERIFY(std::fabs(s.pixelY(s.currentPosition().y()) - (s.pixelY(3) + fm.height())) < 0.01);
}

void TestSurface::plotPointPixelMapping() {
    Surface s(QSize(624, 392));
    // Each span is 638 by 398 units on 624 by 392 pixels. Because -319 maps to pixel 0, x = 0 maps
    // to 319 * 624 / 638 = 312 and y = 0 maps to 196, with y growing downward on screen.
    s.setCoordinates(-319, -199, 319, 199);
    s.pset(0, 0, 12);
    QCOMPARE(s.image().pixel(312, 196), qRgb(255, 0, 0));
    s.pset(-319, -199, 10);
    QCOMPARE(s.image().pixel(0, 0), qRgb(0, 255, 0));
    // 318.9 maps to 637.9 * 624 / 638, about 623.9, and the truncation gives column 623. y works
    // the same way and lands on row 391.
    s.pset(318.9f, 198.9f, 9);
    QCOMPARE(s.image().pixel(623, 391), qRgb(0, 0, 255));
    s.pset(319, 0, 9); // the right edge itself is outside
    // The point at the right edge draws nothing, yet it still counts and still moves the current
    // position.
    QCOMPARE(s.pointCount(), uint64_t(4));
    QCOMPARE(s.currentPosition(), QPointF(319, 0));
}

void TestSurface::plotPointSkipsWhatCannotBeDrawn_data() {
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<int>("palette");
    const float inf = std::numeric_limits<float>::infinity();
    // The rows cover coordinates that are not finite or far out of range, -320 (just left of pixel
    // 0), and palette indices outside 0 to 15.
    QTest::newRow("nan") << std::numeric_limits<float>::quiet_NaN() << 0.f << 12;
    QTest::newRow("infinity") << inf << 0.f << 12;
    QTest::newRow("minus infinity") << 0.f << -inf << 12;
    QTest::newRow("huge") << 3e38f << -3e38f << 12;
    QTest::newRow("just outside") << -320.f << 0.f << 12;
    QTest::newRow("palette 16") << 0.f << 0.f << 16;
    QTest::newRow("palette -1") << 0.f << 0.f << -1;
}

void TestSurface::plotPointSkipsWhatCannotBeDrawn() {
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(int, palette);
    Surface s(QSize(624, 392));
    s.setCoordinates(-319, -199, 319, 199);
    const QImage before = s.snapshot();
    s.pset(x, y, palette);
    QCOMPARE(s.image(), before);
    // The skipped point is still counted.
    QCOMPARE(s.pointCount(), uint64_t(1));
}

void TestSurface::lineWithHugeCoordinates() {
    Surface s(QSize(624, 392));
    s.setCoordinates(-319, -199, 319, 199);
    // Endpoints far outside the canvas are still clipped to a full-width line across row 196.
    s.line(-1e30f, 0, 1e30f, 0, 15);
    QCOMPARE(s.image().pixel(0, 196), qRgb(255, 255, 255));
    QCOMPARE(s.image().pixel(623, 196), qRgb(255, 255, 255));
    const QImage before = s.snapshot();
    // A NaN endpoint, or a line lying wholly off the canvas, leaves every pixel as it was.
    s.line(std::nanf(""), 0, 5, 5, 15);
    s.line(1e30f, 1e30f, 2e30f, 2e30f, 15);
    QCOMPARE(s.image(), before);
}

void TestSurface::circleIsRoundOnScreen() {
    // A y scale unlike the x scale: the circle must stay round in pixels.
    Surface s(QSize(624, 500));
    s.setCoordinates(-319, -199, 319, 199);
    // x gives 624 / 638, about 0.978 pixels per unit, and y gives 500 / 398, about 1.256. The
    // radius follows the x scale, so 180 units become about 176 pixels in both directions.
    s.circle(0, 0, 180, 14);
    const QRect ink = inkBox(s.image(), qRgb(0, 0, 0));
    const double r = 180 * 624.0 / 638.0;
    QVERIFY2(std::abs(ink.width() - ink.height()) <= 1,
             qPrintable(QStringLiteral("%1x%2").arg(ink.width()).arg(ink.height())));
    QVERIFY(std::fabs(ink.width() - 2 * r) <= 2);
    // Pixel (312, 250) is the mapped centre. An outline circle leaves it at the background, and a
    // solid fill paints it.
    QCOMPARE(s.image().pixel(312, 250), qRgb(0, 0, 0)); // transparent inside

    s.clear();
    s.setFillColor(Qt::white);
    s.setFillSolid(true);
    s.circle(0, 0, 20, 14);
    QCOMPARE(s.image().pixel(312, 250), qRgb(255, 255, 255));
}

void TestSurface::colourFallback_data() {
    QTest::addColumn<bool>("mono");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("palette");
    // Each row gives a colour-table entry and the palette index that paletteIndexForEntry must
    // return after the colour or black-and-white mode is applied.
    QTest::newRow("node 1") << false << 3 << 11;
    QTest::newRow("node 5, entry 7") << false << 7 << 15;
    QTest::newRow("entry 8 holds 16") << false << 8 << 9;
    QTest::newRow("entry 9 past the table") << false << 9 << 10;
    QTest::newRow("entry 15") << false << 15 << 9;
    QTest::newRow("entry 16") << false << 16 << 10;
    QTest::newRow("mono entry 8") << true << 8 << 0;
    QTest::newRow("mono entry 12") << true << 12 << 0;
}

void TestSurface::colourFallback() {
    QFETCH(bool, mono);
    QFETCH(int, entry);
    QFETCH(int, palette);
    Surface s(QSize(10, 10));
    WindowValues frm;
    if (mono)
        applyMonoMode(s, frm);
    else
        applyColorMode(s, frm);
    QCOMPARE(paletteIndexForEntry(frm.colorTable, entry), palette);
}

void TestSurface::colourModes() {
    Surface s(QSize(100, 60));
    WindowValues frm;
    applyColorMode(s, frm);
    s.setTextGrid();
    s.printText(QStringLiteral("text"));
    // Switching to black-and-white repaints the whole image white, sets monoMode to 7 and zeroes
    // entries 1 to 8. Text printed afterwards still shows.
    applyMonoMode(s, frm);
    QCOMPARE(frm.monoMode, int16_t(7));
    QCOMPARE(inkBox(s.image(), qRgb(255, 255, 255)), QRect());
    for (int i = 1; i <= 8; ++i)
        QCOMPARE(frm.colorTable[i], int16_t(0));
    s.printText(QStringLiteral("text"));
    QVERIFY(!inkBox(s.image(), qRgb(255, 255, 255)).isEmpty());
    // Switching back gives an all-black image, monoMode 0, entry i mapped to i + 8 and a white
    // foreground.
    applyColorMode(s, frm);
    QCOMPARE(frm.monoMode, int16_t(0));
    QCOMPARE(inkBox(s.image(), qRgb(0, 0, 0)), QRect());
    for (int i = 1; i <= 8; ++i)
        QCOMPARE(frm.colorTable[i], int16_t(i + 8));
    QCOMPARE(s.foreColor(), QColor(Qt::white));
}

void TestSurface::lightPaletteReadsOnWhite() {
    const QRgb white = qRgb(255, 255, 255);
    const auto& dark = themePalette(Theme::Dark);
    const auto& light = themePalette(Theme::Light);
    for (int i = 0; i < 16; ++i) {
        // The dark palette matches paletteColor entry for entry.
        QCOMPARE(dark[size_t(i)], paletteColor(i));
        const QRgb c = light[size_t(i)], was = dark[size_t(i)];
        QVERIFY2(contrastRatio(c, white) >= kLightContrast,
                 qPrintable(QStringLiteral("%1: %2").arg(i).arg(contrastRatio(c, white))));
        // A colour that reads as it is stays; another keeps its hue, darker.
        if (contrastRatio(was, white) >= kLightContrast) {
            QCOMPARE(c, was);
        } else {
            // A colour too light for white is darkened channel by channel, and a channel that was
            // zero stays zero while a nonzero one stays nonzero.
            QVERIFY(relativeLuminance(c) < relativeLuminance(was));
            const int from[] = {qRed(was), qGreen(was), qBlue(was)};
            const int to[] = {qRed(c), qGreen(c), qBlue(c)};
            for (int k = 0; k < 3; ++k)
                QVERIFY(to[k] <= from[k] && (from[k] > 0) == (to[k] > 0));
        }
        // The 16 light colours must be pairwise distinct.
        for (int j = 0; j < i; ++j)
            QVERIFY2(c != light[size_t(j)], qPrintable(QStringLiteral("%1 and %2").arg(j).arg(i)));
    }
    // White itself darkened and the black-and-white colours among the GIF's.
    QVERIFY(light[15] != white);
    // The light GIF table has 32 colours and includes all 16 light ones. The dark table is exactly
    // the 16 dark ones.
    const std::vector<QRgb> gif = gifColours(Theme::Light);
    QCOMPARE(gif.size(), size_t(32));
    QCOMPARE(gifColours(Theme::Dark), std::vector<QRgb>(dark.begin(), dark.end()));
    for (const QRgb c : light)
        QVERIFY(std::find(gif.begin(), gif.end(), c) != gif.end());
    // The luminance at its ends.
    QCOMPARE(contrastRatio(qRgb(0, 0, 0), white), 21.0);
    QCOMPARE(contrastRatio(white, white), 1.0);
}

void TestSurface::lightThemeDrawsOnWhite_data() {
    QTest::addColumn<bool>("mono");
    QTest::newRow("colour") << false;
    QTest::newRow("black and white") << true;
}

void TestSurface::lightThemeDrawsOnWhite() {
    QFETCH(bool, mono);
    // Every palette colour as points, lines and circles, text, and the solid
    // disc the black-and-white line pulses fill, in either theme.
    auto draw = [mono](Theme theme) {
        auto s = std::make_unique<Surface>(QSize(200, 120));
        s->setTheme(theme);
        WindowValues frm;
        if (mono)
            applyMonoMode(*s, frm);
        else
            applyColorMode(*s, frm);
        s->setTextGrid();
        s->printText(QStringLiteral("text"));
        s->setCoordinates(0, 0, 200, 120);
        for (int i = 0; i < 16; ++i) {
            s->pset(float(10 + 10 * i), 40, i);
            s->line(float(10 + 10 * i), 50, float(15 + 10 * i), 60, i);
            s->circle(float(10 + 10 * i), 80, 4, i);
        }
        s->setFillColor(paletteColor(0));
        s->setFillSolid(true);
        s->circle(100, 105, 10, 15);
        return s;
    };
    const auto dark = draw(Theme::Dark);
    const auto light = draw(Theme::Light);
    // The theme changes only the colours shown, not the background colour the program set.
    QCOMPARE(light->backColor(), dark->backColor()); // the colours given stay
    if (mono) {
        // In black-and-white the two themes produce identical pixels.
        QCOMPARE(light->image(), dark->image());
        QCOMPARE(light->shownBackColor(), QColor(Qt::white));
        return;
    }
    const QRgb white = qRgb(255, 255, 255);
    QCOMPARE(light->shownBackColor(), QColor(Qt::white));
    QCOMPARE(light->image().pixel(0, 119), white);
    const auto& palette = themePalette(Theme::Light);
    for (int i = 0; i < 16; ++i)
        QCOMPARE(light->image().pixel(10 + 10 * i, 40), palette[size_t(i)]);
    QSet<QRgb> seen;
    const QImage& img = light->image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != white) seen.insert(img.pixel(x, y));
    // Every drawn colour, including the black text, must meet the light-theme contrast against
    // white.
    QVERIFY(seen.contains(qRgb(0, 0, 0))); // the text
    for (const QRgb c : seen)
        QVERIFY2(contrastRatio(c, white) >= kLightContrast, qPrintable(QString::number(c, 16)));
}

void TestSurface::themeChangeShowsAtTheNextClear() {
    Surface s(QSize(40, 30));
    s.setCoordinates(0, 0, 40, 30);
    s.pset(5, 5, 12);
    s.setTheme(Theme::Light);
    // setTheme does not repaint what is already drawn. The next clear fills with the new theme's
    // background.
    QCOMPARE(s.image().pixel(20, 20), qRgb(0, 0, 0)); // drawn stays as drawn
    s.clear();
    QCOMPARE(s.image().pixel(20, 20), qRgb(255, 255, 255));
    s.setTheme(Theme::Dark);
    s.clear();
    const Surface fresh(QSize(40, 30));
    // Returning to dark and clearing gives the same pixels as a new surface.
    QCOMPARE(s.image(), fresh.image());
}

void TestSurface::changedRectangle_data() {
    QTest::addColumn<int>("what");
    QTest::newRow("point") << 0;
    QTest::newRow("two points") << 1;
    QTest::newRow("line") << 2;
    QTest::newRow("text") << 3;
    QTest::newRow("circle") << 4;
}

void TestSurface::changedRectangle() {
    // What changed since the last look always covers every pixel that changed,
    // and is empty once taken.
    QFETCH(int, what);
    Surface s(QSize(624, 392));
    s.setCoordinates(-319, -199, 319, 199);
    // Taking the changed rectangle first discards the area left by construction, so only this
    // test's drawing counts.
    s.takeDirty();
    const QImage before = s.snapshot();
    switch (what) {
    case 0:
        s.pset(0, 0, 12);
        break;
    case 1:
        s.pset(-100, 50, 12);
        s.pset(200, -150, 11);
        break;
    case 2:
        s.line(-300, -190, 250, 100, 14);
        break;
    case 3:
        s.setTextGrid();
        s.LOCATE(30, 12);
        s.printText(QStringLiteral("Spin distribution"), Surface::Sep::EndLine);
        break;
    case 4:
        s.circle(10, 10, 60, 13);
        break;
    }
    QRect changed;
    for (int y = 0; y < s.size().height(); ++y)
        for (int x = 0; x < s.size().width(); ++x)
            if (s.image().pixel(x, y) != before.pixel(x, y)) changed |= QRect(x, y, 1, 1);
    QVERIFY(!changed.isEmpty());
    const QRect dirty = s.takeDirty();
    QVERIFY2(dirty.contains(changed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                     .arg(dirty.x())
                                                     .arg(dirty.y())
                                                     .arg(dirty.width())
                                                     .arg(dirty.height())));
    // For a single point, the rectangle equals the changed pixel exactly rather than merely
    // covering it.
    if (what == 0) QCOMPARE(dirty, changed); // one pixel is exactly one pixel
    // Taking the rectangle empties it.
    QVERIFY(s.takeDirty().isEmpty());
}

void TestSurface::resizeKeepsPicture() {
    Surface s(QSize(100, 80));
    s.setCoordinates(0, 0, 100, 80);
    s.pset(10, 20, 12);
    s.pset(99, 79, 14);
    // The old pixels stay at the top left, and the area outside the old picture takes the
    // background colour.
    s.resize(QSize(150, 60));
    QCOMPARE(s.size(), QSize(150, 60));
    QCOMPARE(s.image().pixel(10, 20), paletteColor(12)); // kept at the top left
    QCOMPARE(s.image().pixel(120, 30), qRgb(0, 0, 0));   // new area: background
    // After a resize, the whole new size counts as changed.
    QCOMPARE(s.takeDirty(), QRect(0, 0, 150, 60));
    // The coordinates now span the new size.
    s.pset(50, 40, 11);
    QCOMPARE(s.image().pixel(75, 30), paletteColor(11));

    applyMonoMode(s, *std::make_unique<WindowValues>());
    s.pset(1, 1, 0);
    s.resize(QSize(200, 100));
    // In black-and-white mode, the area added by a resize is white.
    QCOMPARE(s.image().pixel(190, 90), qRgb(255, 255, 255));
}

void TestSurface::fontPointSize() {
    Surface s(QSize(624, 392), 96);
    s.setFontPointSize(8);
    // 8 pt at 96 dpi is 8 * 96 / 72, about 10.67 pixels, which rounds to 11. 9 pt gives exactly
    // 12.
    QCOMPARE(s.font().pixelSize(), 11); // 8 pt at 96 dpi, rounded
    s.setFontPointSize(9);
    QCOMPARE(s.font().pixelSize(), 12);
    const QFontMetrics fm(s.font());
    s.setTextGrid();
    s.LOCATE(0, 0);
    s.printText(QStringLiteral("x"), Surface::Sep::EndLine);
    // After one EndLine, y in grid units is one font height divided by the pixels per grid row.
    QCOMPARE(s.currentPosition().y(), float(fm.height() / s.pixelY(1)));
}

void TestSurface::clearPutsPositionAtOrigin() {
    Surface s(QSize(624, 392));
    s.setCoordinates(-319, -199, 319, 199);
    s.LOCATE(100, 50);
    s.clear();
    // clear puts the position at the user origin, which is the middle of this span.
    QCOMPARE(s.currentPosition(), QPointF(0, 0)); // (0, 0) of the coordinates, not a corner
    s.setTextGrid();
    s.LOCATE(30, 10);
    s.clear();
    // The same holds on the text grid.
    QCOMPARE(s.currentPosition(), QPointF(0, 0));
}

void TestSurface::paintBatchDrawsTheSame_data() {
    QTest::addColumn<bool>("solid");
    QTest::newRow("outlines") << false;
    QTest::newRow("solid circles") << true;
}

void TestSurface::paintBatchDrawsTheSame() {
    // Lines, circles, text and points drawn with one painter open give the
    // pixels, changed rectangle and current position that one painter each
    // gives.
    QFETCH(bool, solid);
    auto draw = [solid](Surface& s) {
        s.setFillSolid(solid);
        s.setFillColor(Qt::yellow);
        s.setCoordinates(-319, -199, 319, 199);
        for (int i = 0; i < 12; ++i) {
            // The circles and lines use varied palettes, positions and sizes. Some lines start
            // left of -319, so clipping is exercised too.
            s.circle(-300 + 53.3f * i, 17.5f * i - 90, 2 + 3.7f * i, 9 + i % 7);
            s.line(-330, -190 + 31.1f * i, 250 - 13.7f * i, 210, 10 + i % 5);
            s.pset(5.5f * i, -7.25f * i, 12);
        }
        // A circle across the corner tests clipping at two edges at once.
        s.circle(318, 198, 6, 13); // across the corner
        s.setTextGrid();
        s.LOCATE(56, 1);
        s.printText(QStringLiteral("(x0 y0)=(-90.0, 00.0)"), Surface::Sep::None);
        s.printNumber(-0.25, Surface::Sep::EndLine);
    };
    Surface each(QSize(624, 392)), batched(QSize(624, 392));
    // Both changed rectangles are emptied first so that the comparison covers the drawing only.
    each.takeDirty();
    batched.takeDirty();
    draw(each);
    {
        const Surface::PaintBatch outer(batched);
        // A nested batch must reuse the outer batch's open painter and still give the same result.
        const Surface::PaintBatch inner(batched); // nested: the outer one's painter
        draw(batched);
    }
    QCOMPARE(batched.image(), each.image());
    QCOMPARE(batched.takeDirty(), each.takeDirty());
    QCOMPARE(batched.currentPosition(), each.currentPosition());
    // The count matches the twelve pset calls, so circles, lines and text add nothing to it.
    QCOMPARE(batched.pointCount(), uint64_t(12));
    // Drawing goes on as usual once the batch is closed.
    batched.setCoordinates(-319, -199, 319, 199);
    each.setCoordinates(-319, -199, 319, 199);
    batched.line(-100, -100, 100, 100, 14);
    each.line(-100, -100, 100, 100, 14);
    batched.pset(3, 3, 15);
    each.pset(3, 3, 15);
    QCOMPARE(batched.image(), each.image());
}

void TestSurface::pixelsThatCannotBeHadKeepThePicture_data() {
    QTest::addColumn<bool>("reset"); // reset, else resize
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("ratio");
    // 2^30 x 2^30 pixels would take 4 EiB: no machine has them.
    const QSize absurd(1 << 30, 1 << 30);
    QTest::newRow("resize") << false << absurd << 1.0;
    QTest::newRow("reset, same ratio") << true << absurd << 1.0;
    QTest::newRow("reset, higher ratio") << true << QSize(100, 80) << 1e7;
    QTest::newRow("reset, both") << true << absurd << 4.0;
}

void TestSurface::pixelsThatCannotBeHadKeepThePicture() {
    QFETCH(bool, reset);
    QFETCH(QSize, size);
    QFETCH(double, ratio);
    // Ratio 2 makes the image 200 by 160 device pixels, so (10, 20) lands on pixel (20, 40).
    Surface s(QSize(100, 80), 96, 2);
    s.setCoordinates(0, 0, 100, 80);
    s.pset(10, 20, 12);
    s.takeDirty();
    const QImage before = s.image().copy();
    // An allocation that cannot succeed must return false and keep the size, the ratio and the
    // pixels.
    QVERIFY(!(reset ? s.reset(size, ratio) : s.resize(size)));
    QCOMPARE(s.size(), QSize(100, 80));
    QCOMPARE(s.pixelRatio(), 2.0);
    QCOMPARE(s.image(), before);
    // Still drawn into where it was.
    s.pset(50, 40, 11);
    // The old mapping still holds: (50, 40) doubles to (100, 80).
    QCOMPARE(s.image().pixel(100, 80), paletteColor(11));
    QCOMPARE(s.image().pixel(20, 40), paletteColor(12));
    // And a size that can be had is taken afterwards.
    QVERIFY(reset ? s.reset(QSize(60, 50), 1) : s.resize(QSize(60, 50)));
    QCOMPARE(s.size(), QSize(60, 50));
}

void TestSurface::pictureMemoryTextNamesSizeAndMemory() {
    // 16000 * 16000 * 4 is 1024000000 bytes, and dividing by 1048576 gives about 976.6, shown as
    // 977 MiB.
    QCOMPARE(pictureMemoryText(QSize(16000, 16000), 1),
             QStringLiteral("cannot make a picture of 16000 x 16000 pixels: there is not the "
                            "memory for it (1024000000 bytes, about 977 MiB)"));
    // The size named is in device pixels: 1000 by 500 at ratio 2.5 gives 2500 by 1250.
    QVERIFY(pictureMemoryText(QSize(1000, 500), 2.5)
                .startsWith(QStringLiteral("cannot make a picture of 2500 x 1250 pixels")));
}

// QTEST_MAIN supplies main, which runs every slot. The moc include is needed because the Q_OBJECT
// class is defined in this file.
QTEST_MAIN(TestSurface)
#include "tst_surface.moc"

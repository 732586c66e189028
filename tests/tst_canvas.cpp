// The canvas seam: every command drawn through a recorder gives the picture
// drawn directly, and its recording replayed into a fresh raster gives the
// same bytes; the raster at a device pixel ratio; the vector canvas's SVG and
// PDF.
#include "EngineRig.h"
#include "SvgAgreement.h"
#include "core/ColorModes.h"
#include "surface/CanvasRecorder.h"
#include "surface/Palette.h"
#include "surface/VectorCanvas.h"

#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QtTest>

#include <cstring>
#include <limits>
#include <utility>
#include <vector>

using namespace tolvane;
using namespace tolvane::test;

class TestCanvas : public QObject {
    Q_OBJECT
  private slots:
    void replayGivesTheSameBytes_data();
    void replayGivesTheSameBytes();
    void lightThemeFromTheRecording_data();
    void lightThemeFromTheRecording();
    void svgFollowsTheTheme();
    void pictureRecorderKeepsThePictureShown_data();
    void pictureRecorderKeepsThePictureShown();
    void pictureRecorderLimit();
    void callsReadBackAsKept();
    void pointsAreSmallAndBytesBounded();
    void pixelRatio();
    void zoomMagnifiesAboutTheCentre();
    void replayAtTwiceTheResolution();
    void replayAtTwiceTheResolutionKeepsTheTexts_data();
    void replayAtTwiceTheResolutionKeepsTheTexts();
    void panMovesThePlotOnly();
    void fontChangeTakesTheWholePicture();
    void largeTextIsCrispAndTheSameEachTime();
    void vectorSurvivesUnusableValues_data();
    void vectorSurvivesUnusableValues();
    void svgKeepsTextAndGroupsPoints();
    void pdfIsOnePageOfThePictureSize();
};

namespace {

// A command drawn on its rig, through a recorder when one is given.
struct Drawn {
    EngineRig rig;
    std::unique_ptr<CanvasRecorder> recorder;

    Drawn(const QString& object, bool mono, bool record, Theme theme = Theme::Dark) {
        rig.surf.setTheme(theme);
        if (record) {
            recorder = std::make_unique<CanvasRecorder>(rig.surf);
            rig.ctx.drawOn = recorder.get();
        }
        if (mono) applyMonoMode(rig.ctx.canvas(), rig.st.frm);
        rig.command(object);
    }
};

} // namespace

void TestCanvas::replayGivesTheSameBytes_data() {
    QTest::addColumn<QString>("object");
    QTest::addColumn<bool>("mono");
    for (const Command* c : pictureCommands())
        QTest::newRow(c->render) << QString::fromLatin1(c->object) << false;
    // The black-and-white line pulses fill a disc and change the colours.
    QTest::newRow("dragging, black and white") << QStringLiteral("Drag_start") << true;
    QTest::newRow("spin chart, black and white") << QStringLiteral("SpinDis") << true;
}

void TestCanvas::replayGivesTheSameBytes() {
    QFETCH(QString, object);
    QFETCH(bool, mono);
    const Drawn direct(object, mono, false);
    const Drawn recorded(object, mono, true);
    QVERIFY(!recorded.recorder->ops().empty());
    QVERIFY2(recorded.rig.surf.image() == direct.rig.surf.image(),
             "drawing through the recorder changed the picture");
    QCOMPARE(recorded.rig.surf.pointCount(), direct.rig.surf.pointCount());

    Surface fresh(recorded.rig.surf.size());
    fresh.setTextGrid();
    replay(recorded.recorder->ops(), fresh);
    QCOMPARE(fresh.image().size(), direct.rig.surf.image().size());
    QVERIFY2(fresh.image() == direct.rig.surf.image(), "the replay differs from the picture");
}

void TestCanvas::lightThemeFromTheRecording_data() {
    replayGivesTheSameBytes_data();
}

void TestCanvas::lightThemeFromTheRecording() {
    QFETCH(QString, object);
    QFETCH(bool, mono);
    const Drawn dark(object, mono, true);
    const Drawn light(object, mono, false, Theme::Light);
    // The recording of the dark picture, replayed into a light canvas, is
    // the light picture: a change of theme needs no run of the command.
    Surface fresh(dark.rig.surf.size());
    fresh.setTheme(Theme::Light);
    fresh.setTextGrid();
    replay(dark.recorder->ops(), fresh);
    QVERIFY2(fresh.image() == light.rig.surf.image(), "the replay differs from the light picture");
    const QImage& img = light.rig.surf.image();
    if (mono) {
        QVERIFY2(img == dark.rig.surf.image(), "black and white changed with the theme");
        return;
    }
    const QRgb white = qRgb(255, 255, 255);
    qsizetype background = 0, drawn = 0;
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = line[x] | 0xFF000000;
            if (c == white) {
                ++background;
                continue;
            }
            ++drawn;
            QVERIFY2(contrastRatio(c, white) >= kLightContrast,
                     qPrintable(QStringLiteral("%1 at %2,%3").arg(c, 0, 16).arg(x).arg(y)));
        }
    }
    QVERIFY(drawn > 0);
    QVERIFY(background > drawn); // on white, the background of every picture
}

void TestCanvas::svgFollowsTheTheme() {
    const Drawn light(QStringLiteral("RS_start"), false, true, Theme::Light);
    const QImage& raster = light.rig.surf.image();
    const QByteArray svg = svgBytes(light.recorder->ops(), light.rig.surf.size(),
                                    QStringLiteral("rest source"), 96, 1, {}, {}, Theme::Light);
    QVERIFY(svg !=
            svgBytes(light.recorder->ops(), light.rig.surf.size(), QStringLiteral("rest source")));
    const double share = test::svgAgreement(svg, raster);
    QVERIFY2(share > 0.98, qPrintable(QString::number(share)));
    QCOMPARE(raster.pixel(0, raster.height() - 1), qRgb(255, 255, 255));
}

void TestCanvas::pictureRecorderKeepsThePictureShown_data() {
    QTest::addColumn<QStringList>("objects"); // drawn one after the other
    QTest::newRow("one picture") << QStringList{"RS_start"};
    QTest::newRow("a picture over another") << QStringList{"FPFStat", "RS_start"};
    QTest::newRow("black and white, then colour")
        << QStringList{"Mono_Set", "SCHR_start", "Color_Set", "QRs_Start"};
}

void TestCanvas::pictureRecorderKeepsThePictureShown() {
    // Whatever came before the last clear, the list alone draws what the
    // canvas shows, into a fresh canvas of the same size.
    QFETCH(QStringList, objects);
    EngineRig rig;
    rig.surf.setForeColor(Qt::yellow); // state set before the recorder
    PictureRecorder recorder(rig.surf);
    rig.ctx.drawOn = &recorder;
    for (const QString& o : objects)
        rig.command(o);
    QVERIFY(recorder.complete());
    QVERIFY(recorder.ops().size() > 100);
    Surface fresh(rig.surf.size());
    replay(recorder.ops(), fresh);
    QVERIFY2(fresh.image() == rig.surf.image(), "the list does not draw the picture shown");
}

void TestCanvas::pictureRecorderLimit() {
    // A picture of more calls than the limit is not kept at all; the next
    // clear starts a whole one again.
    EngineRig rig;
    PictureRecorder recorder(rig.surf, 1000);
    rig.ctx.drawOn = &recorder;
    rig.command(QStringLiteral("RS_start"));
    QVERIFY(!recorder.complete());
    QVERIFY(recorder.ops().empty());
    recorder.clear();
    recorder.setTextGrid();
    recorder.LOCATE(1, 1);
    recorder.printText(QStringLiteral("small"));
    QVERIFY(recorder.complete());
    Surface fresh(rig.surf.size());
    replay(recorder.ops(), fresh);
    QVERIFY(fresh.image() == rig.surf.image());
}

void TestCanvas::callsReadBackAsKept() {
    // Points, lines and circles are kept in small records, the rest whole:
    // every call reads back as it was given, in order, whatever its values.
    using K = CanvasOp::Kind;
    constexpr float kMax = std::numeric_limits<float>::max();
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<CanvasOp> given{
        {.kind = K::Coordinates, .a = -319.25, .b = 1e-300, .c = 319.125, .d = -199.5},
        {.kind = K::Point, .palette = 3, .a = 1.5f, .b = -2.25f},
        {.kind = K::Line, .palette = 15, .a = -kMax, .b = kMax, .c = 0.1f, .d = -0.0f},
        {.kind = K::Text, .palette = 2, .text = QStringLiteral("ω0 = 12")},
        {.kind = K::Circle, .palette = -1, .a = 7, .b = 8, .c = 250.5f},
        {.kind = K::Point, .palette = 1 << 20, .a = 1, .b = 2}, // beyond a small record
        {.kind = K::PointFore, .a = kNan, .b = std::numeric_limits<float>::infinity()},
        {.kind = K::ForeColor, .rgb = 0x80ff0102},
        {.kind = K::Line, .palette = INT16_MIN, .a = 1, .b = 2, .c = 3, .d = 4},
        {.kind = K::FontSize, .a = 9.75},
        {.kind = K::BatchBegin},
        {.kind = K::Point, .palette = INT16_MAX, .a = 5, .b = 6},
        {.kind = K::BatchEnd},
    };
    CanvasOps ops;
    for (const CanvasOp& op : given)
        ops.push_back(op);
    ops.push_front({.kind = K::FontSize, .a = 12});
    QCOMPARE(ops.size(), given.size() + 1);
    std::vector<CanvasOp> back(ops.begin(), ops.end());
    QCOMPARE(back.size(), ops.size());
    QCOMPARE(int(back.front().kind), int(K::FontSize));
    QCOMPARE(back.front().a, 12.0);
    for (size_t i = 0; i < given.size(); ++i) {
        const CanvasOp &a = given[i], &b = back[i + 1];
        const QByteArray where = QByteArray::number(qulonglong(i));
        QVERIFY2(a.kind == b.kind && a.palette == b.palette && a.rgb == b.rgb && a.text == b.text,
                 where);
        // Bit for bit: a NaN stays a NaN, -0 stays -0.
        for (auto [x, y] : {std::pair{a.a, b.a}, {a.b, b.b}, {a.c, b.c}, {a.d, b.d}})
            QVERIFY2(std::memcmp(&x, &y, sizeof x) == 0, where);
    }
    // The calls kept whole can be changed in place (a new font for all).
    for (CanvasOp& op : ops.wholeCalls())
        if (op.kind == K::FontSize) op.a = 20;
    for (const CanvasOp& op : ops)
        if (op.kind == K::FontSize) QCOMPARE(op.a, 20.0);
    ops.clear();
    QVERIFY(ops.empty());
    QCOMPARE(ops.bytes(), size_t(0));
    QVERIFY(ops.begin() == ops.end());
}

void TestCanvas::pointsAreSmallAndBytesBounded() {
    // A point costs 12 bytes, so a picture of many points keeps a small list.
    Surface surf(QSize(64, 64));
    CanvasRecorder recorder(surf);
    for (int i = 0; i < 100'000; ++i)
        recorder.pset(float(i % 64), float(i / 64 % 64), i % 16);
    QCOMPARE(recorder.ops().size(), size_t(100'000));
    QCOMPARE(recorder.ops().bytes(), size_t(1'200'000));
    // Calls that carry text take more each: the bytes bound stops them
    // before the call bound does, and the list is dropped whole.
    CanvasRecorder texts(surf);
    const QString line(500, QLatin1Char('x'));
    size_t given = 0;
    while (texts.complete() && given < 1'000'000) {
        texts.printText(line);
        ++given;
    }
    QVERIFY(!texts.complete());
    QVERIFY(texts.ops().empty());
    QVERIFY2(given * (sizeof(CanvasOp) + line.size() * 2) < 2 * CanvasRecorder::kBytesLimit,
             QByteArray::number(qulonglong(given)));
}

void TestCanvas::zoomMagnifiesAboutTheCentre() {
    Surface one(QSize(100, 100)), four(QSize(100, 100));
    four.setZoom(4);
    for (Surface* s : {&one, &four}) {
        s->setCoordinates(-50, -50, 50, 50);
        s->pset(5.5f, -10.5f, 12);
    }
    QCOMPARE(four.left(), -50.0); // the coordinates as they were set
    QCOMPARE(one.pixelX(5.5), 55.5);
    QCOMPARE(four.pixelX(5.5), 72.0); // 50 + 4 * 5.5
    QCOMPARE(four.pixelY(-10.5), 8.0);
    const QRgb c = one.image().pixel(55, 39);
    QCOMPARE(four.image().pixel(72, 8), c);
    QVERIFY(four.image().pixel(55, 39) != c);
    // The text grid is not magnified.
    for (Surface* s : {&one, &four}) {
        s->setTextGrid();
        s->LOCATE(2, 3);
        s->printText(QStringLiteral("row"));
    }
    QCOMPARE(four.pixelX(2), one.pixelX(2));
    QCOMPARE(four.image().copy(0, 10, 100, 20), one.image().copy(0, 10, 100, 20));
    QVERIFY(one.image().copy(0, 10, 100, 20) !=
            Surface(QSize(100, 100)).image().copy(0, 10, 100, 20));
}

void TestCanvas::pixelRatio() {
    Surface one(QSize(100, 60)), two(QSize(100, 60), 96, 2), odd(QSize(100, 60), 96, 1.5);
    QCOMPARE(two.size(), QSize(100, 60));
    QCOMPARE(two.image().size(), QSize(200, 120));
    QCOMPARE(odd.image().size(), QSize(150, 90));
    for (Surface* s : {&one, &two, &odd}) {
        s->setCoordinates(0, 0, 100, 60);
        s->pset(10.5f, 20.5f, 12); // logical pixel (10, 20)
    }
    const QRgb c = one.image().pixel(10, 20);
    QVERIFY(c != one.image().pixel(11, 20));
    // The point covers its logical pixel's device pixels, and no others.
    for (int y = 39; y <= 42; ++y)
        for (int x = 19; x <= 22; ++x)
            QCOMPARE(two.image().pixel(x, y) == c, x >= 20 && x <= 21 && y >= 40 && y <= 41);
    QCOMPARE(odd.image().pixel(15, 30), c);
    QVERIFY(odd.image().pixel(16, 30) != c);

    // Text is drawn at the device resolution: not a doubling of the 1x text.
    for (Surface* s : {&one, &two}) {
        s->setTextGrid();
        s->LOCATE(2, 10);
        s->printText(QStringLiteral("Wave"));
    }
    const QImage doubled = one.image().scaled(200, 120);
    QVERIFY(doubled != two.image());
    int ink = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 60; ++x)
            ink += two.image().pixel(x, y) == QColor(Qt::white).rgb();
    QVERIFY(ink > 20);
}

void TestCanvas::replayAtTwiceTheResolution() {
    // Below the text rows, where only points are drawn, every logical pixel
    // of the picture replayed at ratio 2 is its 1x pixel, four times.
    const Drawn recorded(QStringLiteral("MV_start"), false, true);
    const QImage& one = recorded.rig.surf.image();
    Surface two(recorded.rig.surf.size(), 96, 2);
    two.setTextGrid();
    replay(recorded.recorder->ops(), two);
    QCOMPARE(two.image().size(), one.size() * 2);
    int lit = 0;
    for (int y = 60; y < 340; ++y)
        for (int x = 0; x < one.width(); ++x) {
            const QRgb c = one.pixel(x, y);
            lit += c != one.pixel(0, 0);
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    if (two.image().pixel(2 * x + dx, 2 * y + dy) != c)
                        QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    QVERIFY(lit > 5000);
}

void TestCanvas::replayAtTwiceTheResolutionKeepsTheTexts_data() {
    QTest::addColumn<QString>("object");
    for (const Command* c : pictureCommands())
        QTest::newRow(c->render) << QString::fromLatin1(c->object);
}

void TestCanvas::replayAtTwiceTheResolutionKeepsTheTexts() {
    // Full screen draws the recording again at a larger scale: every text
    // is printed at the same place of its coordinates, in the same order
    // (where its pixels land, the window tests hold against the renderer).
    QFETCH(QString, object);
    EngineRig rig;
    std::vector<PrintedText> direct, replayed;
    rig.surf.setTextLog(&direct);
    CanvasRecorder recorder(rig.surf);
    rig.ctx.drawOn = &recorder;
    rig.command(object);
    QVERIFY(!direct.empty());
    Surface two(rig.surf.size(), 96, 2);
    two.setTextLog(&replayed);
    two.setTextGrid();
    replay(recorder.ops(), two);
    QCOMPARE(two.image().size(), rig.surf.image().size() * 2);
    QCOMPARE(replayed.size(), direct.size());
    for (size_t i = 0; i < direct.size(); ++i) {
        QCOMPARE(replayed[i].text, direct[i].text);
        QCOMPARE(replayed[i].at, direct[i].at);
    }
}

void TestCanvas::panMovesThePlotOnly() {
    // A pan moves every plot position by its pixels at any magnification;
    // the text grid stays.
    Surface still(QSize(200, 100)), moved(QSize(200, 100));
    still.setView(3);
    moved.setView(3, QPointF(-17, 9));
    for (Surface* s : {&still, &moved})
        s->setCoordinates(-319, -199, 319, 199);
    for (double x : {-300.0, -12.5, 0.0, 40.25, 310.0}) {
        QVERIFY(std::fabs(moved.pixelX(x) - (still.pixelX(x) - 17)) < 1e-9);
        QVERIFY(std::fabs(moved.pixelY(x / 2) - (still.pixelY(x / 2) + 9)) < 1e-9);
    }
    for (Surface* s : {&still, &moved})
        s->setTextGrid();
    QCOMPARE(moved.pixelX(40), still.pixelX(40));
    QCOMPARE(moved.pixelY(12), still.pixelY(12));
}

void TestCanvas::fontChangeTakesTheWholePicture() {
    // The graph scale's font after a picture: the list draws the whole
    // picture, its earlier text included, in the new font, as the picture
    // drawn anew after the change would be.
    EngineRig rig;
    PictureRecorder recorder(rig.surf);
    rig.ctx.drawOn = &recorder;
    rig.command(QStringLiteral("SpinDis"));
    recorder.setFontPointSize(8);
    Surface again(rig.surf.size());
    replay(recorder.ops(), again);

    EngineRig fresh;
    fresh.surf.setFontPointSize(8);
    PictureRecorder freshRecorder(fresh.surf);
    fresh.ctx.drawOn = &freshRecorder;
    fresh.command(QStringLiteral("SpinDis"));
    QVERIFY2(again.image() == fresh.surf.image(), "the old text kept its font");
    QVERIFY(again.image() != rig.surf.image());
}

void TestCanvas::largeTextIsCrispAndTheSameEachTime() {
    // Glyphs over 64 device pixels (a full screen at ratio 2): palette
    // colours only, as the smaller text, and the same pixels however often
    // and wherever in the text grid they are drawn.
    auto drawn = [](double ratio, double column) {
        auto s = std::make_unique<Surface>(QSize(624, 400), 96, ratio);
        s->setTextGrid();
        s->setForeColor(QColor(paletteColor(14)));
        QImage first;
        for (int i = 0; i < 2; ++i) { // the second time from the stamps kept
            s->clear();
            s->LOCATE(column, 10);
            s->printText(QStringLiteral("v/c = 0.5 Trajectry"));
            if (i == 0) first = s->snapshot();
        }
        if (first != s->image()) qWarning("the stamp kept differs from the first drawing");
        return first == s->image() ? std::move(s) : nullptr;
    };
    const auto big = drawn(6, 5);
    QVERIFY(big);
    QVERIFY(big->font().pixelSize() * 6 > 64);
    int ink = 0;
    const QImage& img = big->image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            QVERIFY(c == qRgb(0, 0, 0) || c == paletteColor(14));
            ink += c != qRgb(0, 0, 0);
        }
    QVERIFY(ink > 5000);
    const auto again = drawn(6, 5);
    QVERIFY(again);
    QCOMPARE(again->image(), img);
    // One text column further: the same text, moved by whole device pixels.
    const auto moved = drawn(6, 6);
    QVERIFY(moved);
    const int dx = int(std::floor(std::floor(6 * 624 / 79.0) * 6) -
                       std::floor(std::floor(5 * 624 / 79.0) * 6));
    QCOMPARE(moved->image().copy(dx, 0, img.width() - dx, img.height()),
             img.copy(0, 0, img.width() - dx, img.height()));
}

void TestCanvas::vectorSurvivesUnusableValues_data() {
    QTest::addColumn<float>("value");
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("infinity") << std::numeric_limits<float>::infinity();
    QTest::newRow("huge") << 3e38f;
    QTest::newRow("far off") << -1e7f;
}

void TestCanvas::vectorSurvivesUnusableValues() {
    QFETCH(float, value);
    // What the raster canvas skips, the vector one skips too: the file
    // stays a picture with the one good point in it.
    Surface target(QSize(100, 60));
    CanvasRecorder rec(target);
    rec.setCoordinates(0, 0, 100, 60);
    rec.pset(value, 5, 12);
    rec.pset(5, value, 12);
    rec.line(value, 0, 50, 50, 10);
    rec.line(0, 0, value, value, 10);
    rec.circle(50, 30, value, 11);
    rec.circle(value, 30, 5, 11);
    rec.LOCATE(value, value);
    rec.printText(QStringLiteral("lost"));
    rec.pset(20.5f, 30.5f, 14);
    for (const QByteArray& bytes : {svgBytes(rec.ops(), QSize(100, 60), QStringLiteral("t")),
                                    pdfBytes(rec.ops(), QSize(100, 60), QStringLiteral("t"))})
        QVERIFY(bytes.size() > 100);
    QSvgRenderer renderer(svgBytes(rec.ops(), QSize(100, 60), QStringLiteral("t")));
    QVERIFY(renderer.isValid());
    QImage back(100, 60, QImage::Format_RGB32);
    back.fill(Qt::black);
    {
        QPainter p(&back);
        renderer.render(&p);
    }
    QCOMPARE(back.pixel(20, 30), target.image().pixel(20, 30));
    QVERIFY(back.pixel(20, 30) != QColor(Qt::black).rgb());
}

void TestCanvas::svgKeepsTextAndGroupsPoints() {
    const Drawn recorded(QStringLiteral("RS_start"), false, true);
    const uint64_t points = recorded.rig.surf.pointCount();
    QVERIFY(points > 10000);
    const QByteArray svg =
        svgBytes(recorded.recorder->ops(), recorded.rig.surf.size(), QStringLiteral("rest source"));
    QXmlStreamReader xml(svg);
    int paths = 0, texts = 0;
    QString text;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("path")) ++paths;
        if (xml.name() == QLatin1String("text")) {
            ++texts;
            text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(text.contains(QStringLiteral("Spin Trajectory of Nodal Flux by rest source")));
    QVERIFY(texts >= 2);
    // The points of one colour are one path: a handful, not one per point.
    QVERIFY2(paths >= 1 && paths <= 20, qPrintable(QString::number(paths)));
    // Drawn again from the file, it is the raster picture but for the
    // smoothing of its text.
    const double share = test::svgAgreement(svg, recorded.rig.surf.image());
    QVERIFY2(share > 0.98, qPrintable(QString::number(share)));
    // Smaller than the bitmap of the same picture.
    QVERIFY2(svg.size() < 624 * 392 * 3, qPrintable(QString::number(svg.size())));
}

void TestCanvas::pdfIsOnePageOfThePictureSize() {
    const Drawn recorded(QStringLiteral("FPFStat"), false, true);
    const QByteArray pdf =
        pdfBytes(recorded.recorder->ops(), QSize(624, 400), QStringLiteral("front"));
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "),
             qsizetype(1));
    // 624 x 400 pixels at 96 dpi: 468 x 300 points.
    const QRegularExpression box(QStringLiteral(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])"));
    const QRegularExpressionMatch m = box.match(QString::fromLatin1(pdf));
    QVERIFY(m.hasMatch());
    QCOMPARE(m.captured(1).toDouble(), 468.0);
    QCOMPARE(m.captured(2).toDouble(), 300.0);
}

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"

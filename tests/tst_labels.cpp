// The band of labels under a picture: the picture above it untouched, the
// values, legend and scale bar in it, in every output of tolvane-render.
#include "Fixtures.h"
#include "RenderInProcess.h"
#include "VectorText.h"

#include "app/CommandTable.h"
#include "app/PictureLabels.h"
#include "dialogs/Dialogs.h"
#include "render/Renderer.h"
#include "surface/LabelBand.h"

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

using namespace tolvane;

namespace {

// Reads frames until read() gives a null image, so the list holds every frame in file order; each
// is converted to RGB32 so it compares in one format with the other images here.
QList<QImage> gifFrames(const QString& path) {
    QImageReader r(path, "gif");
    QList<QImage> frames;
    for (QImage f = r.read(); !f.isNull(); f = r.read())
        frames << f.convertToFormat(QImage::Format_RGB32);
    return frames;
}

// Converts to RGB32 so images read from different files compare in one pixel format.
QImage readRgb(const QString& path) {
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// Pixels of `image` in rows [from, to) that are not `background`.
int inked(const QImage& image, int from, int to, QRgb background) {
    // The alpha byte is forced to 0xff on both sides, so only colour counts; 0x00ffffff and
    // 0xffffffff are the same white here.
    int n = 0;
    for (int y = from; y < to; ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) | 0xff000000) != (background | 0xff000000);
    return n;
}

} // namespace

class TestLabels : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void pictureStaysAboveTheBand_data();
    void pictureStaysAboveTheBand();
    void svgHoldsEveryValue_data();
    void svgHoldsEveryValue();
    void legendSaysWhatTheColoursAre_data();
    void legendSaysWhatTheColoursAre();
    void bandScalesWithThePicture();
    void gifFramesCarryTheBand();
    void lightThemeBand();
    void scaleBarFollowsTheZoom();
    void sweepAnimationRefused();
    void comparisonLabels();

  private:
    // Every run gets the same options file and seed 7, so two renders that differ only in --labels
    // or --scale can be compared pixel by pixel.
    test::Result render(const QStringList& args) {
        return test::renderInProcess(args + QStringList{"--options", options_, "--seed", "7"});
    }
    QString path(const QString& name) const { return dir_.filePath(name); }
    // Holds every output of the tests; QTemporaryDir removes it when the test object is destroyed.
    QTemporaryDir dir_;
    // Empty until initTestCase fills it, so render() must not run before that.
    QString options_;
};

// QtTest calls this once before any test slot, which is what makes options_ ready for render().
void TestLabels::initTestCase() {
    QVERIFY(dir_.isValid());
    options_ = test::writeOptionsFile(dir_.path());
}

void TestLabels::pictureStaysAboveTheBand_data() {
    QTest::addColumn<QString>("command");
    // One row per picture command, named by its render string, so a failure names the command.
    for (const Command* c : pictureCommands())
        QTest::newRow(c->render) << QString::fromLatin1(c->render);
}

// The top W x H of the labelled picture is the picture without labels, and
// the band under it holds text.
void TestLabels::pictureStaysAboveTheBand() {
    QFETCH(QString, command);
    const QString plain = path(command + QStringLiteral("-plain.png"));
    const QString labelled = path(command + QStringLiteral("-labels.png"));
    QCOMPARE(render({command, "--out", plain}).status, 0);
    // Same command and seed as the plain render, with --labels added, so only the band can differ.
    const test::Result r = render({command, "--labels", "--out", labelled});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    const QImage a = readRgb(plain), b = readRgb(labelled);
    QCOMPARE(b.width(), a.width());
    QVERIFY(b.height() > a.height());
    // The labelled image's top rows, as wide and tall as the plain one, must equal it exactly.
    QCOMPARE(b.copy(0, 0, a.width(), a.height()), a);
    // The bottom-right pixel is taken as the band's background colour.
    const QRgb back = b.pixel(b.width() - 1, b.height() - 1);
    // More than 200 pixels of the band differ from that background, so text was drawn.
    QVERIFY(inked(b, a.height(), b.height(), back) > 200);
}

void TestLabels::svgHoldsEveryValue_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("shown"); // the fields the first dialog shows
    // Fields that the four source pictures all show; two of them add vc.
    const QStringList source{"x0", "y0", "omega", "knode", "rmax"};
    QTest::newRow("rest-source") << "rest-source" << source;
    QTest::newRow("moving-source") << "moving-source" << source + QStringList{"vc"};
    QTest::newRow("gravity") << "gravity" << source;
    QTest::newRow("dragging") << "dragging" << source + QStringList{"vc"};
    QTest::newRow("front-static") << "front-static" << QStringList{"x0", "y0"};
    QTest::newRow("front-relativistic") << "front-relativistic" << QStringList{"x0", "y0", "vc"};
    QTest::newRow("coulomb-rest") << "coulomb-rest"
                                  << QStringList{"x0", "y0", "knode", "rxz", "ryz"};
    QTest::newRow("coulomb-moving")
        << "coulomb-moving" << QStringList{"x0", "y0", "knode", "vc", "rxz", "ryz"};
}

// Each value of the first dialog stands as text, NAME = VALUE, with the
// value typed; the picture's name too, and the band's scale bar.
void TestLabels::svgHoldsEveryValue() {
    QFETCH(QString, command);
    QFETCH(QStringList, shown);
    const Command* cmd = findPicture(command);
    QVERIFY(cmd);
    const QString svg = path(command + QStringLiteral(".svg"));
    // x0 is set to -40 so the check below can find a typed value that is not the default.
    const test::Result r = render({command, "--labels", "--set", "x0=-40", "--out", svg});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    // Joined into one string, so the checks below are substring searches across all text elements.
    const QString all = test::svgFileTexts(svg).join(QLatin1Char('\n'));
    QVERIFY2(all.contains(QStringLiteral("x0 = -40 dots")), qPrintable(all));
    QVERIFY(all.contains(plainCaption(QString::fromLatin1(cmd->caption))));
    QVERIFY(all.contains(QStringLiteral("clight = ")));
    // At c = 20 dots/s, light needs 100 / 20 = 5 s to cross the bar's 100 dots.
    QVERIFY(all.contains(QStringLiteral("100 dots = light in 5 s at c = 20 dots/s")));
    for (const QString& name : shown)
        QVERIFY2(all.contains(name + QStringLiteral(" = ")), qPrintable(name + ": " + all));
    // A field the dialog hides is no value of the picture's.
    if (!shown.contains(QStringLiteral("vc"))) QVERIFY(!all.contains(QStringLiteral("vc = ")));
}

void TestLabels::legendSaysWhatTheColoursAre_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("legend");
    QTest::newRow("rest source, 3 nodes") << QStringList{"rest-source", "--set", "knode=3"}
                                          << QStringList{"node 1", "node 2", "node 3"};
    // Past the colour table's seven colours nodes share one.
    QTest::newRow("rest source, 9 nodes")
        << QStringList{"rest-source", "--set", "knode=9"} << QStringList{"nodes 1, 8", "node 7"};
    QTest::newRow("fronts") << QStringList{"front-relativistic"}
                            << QStringList{"fronts, one a time step",
                                           "the source as each front left it",
                                           "each front's point at 225 degrees"};
    QTest::newRow("coulomb") << QStringList{"coulomb-rest"} << QStringList{"node 1", "node 2"};
    QTest::newRow("spin chart") << QStringList{"spin-distribution"}
                                << QStringList{"the spin Lz at distance r", "the axes r and Lz"};
    QTest::newRow("black and white")
        << QStringList{"dragging", "--mono"}
        << QStringList{"the disc of radius 180 around the source", "nodes 1, 2"};
}

void TestLabels::legendSaysWhatTheColoursAre() {
    QFETCH(QStringList, args);
    QFETCH(QStringList, legend);
    // Every row writes the same file, and each render replaces the last one's output.
    const QString svg = path(QStringLiteral("legend.svg"));
    const test::Result r = render(args + QStringList{"--labels", "--out", svg});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    const QStringList texts = test::svgFileTexts(svg);
    for (const QString& entry : legend)
        QVERIFY2(texts.contains(entry),
                 qPrintable(entry + QStringLiteral(" in ") + texts.join(QStringLiteral(" | "))));
}

// At --scale 2 the band is twice as many pixels, the picture above it the
// scaled picture.
void TestLabels::bandScalesWithThePicture() {
    const QString one = path(QStringLiteral("one.png")), two = path(QStringLiteral("two.png")),
                  plain = path(QStringLiteral("two-plain.png"));
    // Gravity is rendered three ways: labelled at scale 1, labelled at scale 2 and plain at scale
    // 2.
    QCOMPARE(render({"gravity", "--labels", "--out", one}).status, 0);
    QCOMPARE(render({"gravity", "--labels", "--scale", "2", "--out", two}).status, 0);
    QCOMPARE(render({"gravity", "--scale", "2", "--out", plain}).status, 0);
    const QImage a = readRgb(one), b = readRgb(two), p = readRgb(plain);
    // Width and height both double, so the band grows with the picture rather than staying a fixed
    // height.
    QCOMPARE(b.width(), 2 * a.width());
    QCOMPARE(b.height(), 2 * a.height());
    // The top is compared with a plain render at scale 2, not with the scale 1 image.
    QCOMPARE(b.copy(0, 0, p.width(), p.height()), p);
}

// Every frame of --gif has the band; the picture above it is the frame
// without labels.
void TestLabels::gifFramesCarryTheBand() {
    const QString plain = path(QStringLiteral("plain.gif")),
                  labelled = path(QStringLiteral("l.gif"));
    QCOMPARE(render({"front-static", "--gif", plain, "--frames", "5"}).status, 0);
    // Both runs ask for five frames, so frame i of each shows the same moment.
    QCOMPARE(render({"front-static", "--labels", "--gif", labelled, "--frames", "5"}).status, 0);
    const QList<QImage> a = gifFrames(plain), b = gifFrames(labelled);
    QCOMPARE(a.size(), 5);
    QCOMPARE(b.size(), 5);
    for (int i = 0; i < a.size(); ++i) {
        QVERIFY(b[i].height() > a[i].height());
        QCOMPARE(b[i].copy(0, 0, a[i].width(), a[i].height()), a[i]);
        // Here the band's background is taken as black, and each frame's band must hold more than
        // 200 other pixels.
        QVERIFY(inked(b[i], a[i].height(), b[i].height(), qRgb(0, 0, 0)) > 200);
    }
}

// On white the band is white with dark text, as the picture.
void TestLabels::lightThemeBand() {
    const QString png = path(QStringLiteral("light.png"));
    QCOMPARE(render({"rest-source", "--labels", "--theme", "light", "--out", png}).status, 0);
    const QImage img = readRgb(png);
    // The bottom-right corner lies in the band, so under the light theme it must be pure white.
    QCOMPARE(img.pixel(img.width() - 1, img.height() - 1), qRgb(255, 255, 255));
    // The last 60 rows must hold more than 100 pixels that are not white, the dark text.
    QVERIFY(inked(img, img.height() - 60, img.height(), qRgb(255, 255, 255)) > 100);
}

// The scale bar measures 100 dots of the plot: twice as long at --zoom 2.
void TestLabels::scaleBarFollowsTheZoom() {
    // Built directly, without a render, so the bar is read from the LabelBand that pictureBand
    // returns.
    ParameterPanel panel;
    Surface surface(QSize(624, 400));
    // Read before setView, at the surface's first view.
    const LabelBand one = pictureBand(panel, surface);
    surface.setView(2);
    const LabelBand two = pictureBand(panel, surface);
    // At the first view 100 dots spans between 90 and 110 pixels.
    QVERIFY(one.barPixels > 90 && one.barPixels < 110);
    // After setView(2) the bar is exactly twice as many pixels, e.g. 100 becomes 200.
    QCOMPARE(two.barPixels, 2 * one.barPixels);
    QCOMPARE(one.barText, QStringLiteral("100 dots"));
    // With c = 40 dots/s, light crosses 100 dots in 100 / 40 = 2.5 s.
    QCOMPARE(scaleBarText(40), QStringLiteral("100 dots = light in 2.5 s at c = 40 dots/s"));
}

void TestLabels::sweepAnimationRefused() {
    const test::Result r = render({"rest-source", "--labels", "--sweep", "x0=0:10:2", "--gif",
                                   path(QStringLiteral("s.gif"))});
    // Labels with --sweep are refused with the usage status, and the error text names --labels.
    QCOMPARE(r.status, kStatusUsage);
    QVERIFY2(r.err.contains(QStringLiteral("--labels")), qPrintable(r.err));
}

// --pin: the band names both scenes; --beside: each picture has its own band,
// the one at the left as it is drawn alone with labels.
void TestLabels::comparisonLabels() {
    const QString scene = path(QStringLiteral("rest.tolvane"));
    // The saved scene has three nodes, the same settings the alone render uses below.
    QCOMPARE(render({"rest-source", "--set", "knode=3", "--save-scene", scene}).status, 0);
    const QString svg = path(QStringLiteral("pinned.svg"));
    // The saved rest scene is pinned under the moving source.
    const test::Result pinned = render({"moving-source", "--labels", "--pin", scene, "--out", svg});
    QVERIFY2(pinned.status == 0, qPrintable(pinned.err));
    const QString texts = test::svgFileTexts(svg).join(QLatin1Char(' '));
    // The pinned scene is named as dimmed and the current picture as bright.
    QVERIFY2(texts.contains(QStringLiteral("dimmed: Rest Source with")), qPrintable(texts));
    QVERIFY(texts.contains(QStringLiteral("bright: Moving Source")));

    const QString alone = path(QStringLiteral("rest-labels.png")),
                  right = path(QStringLiteral("moving-labels.png")),
                  both = path(QStringLiteral("beside.png"));
    // This matches the scene in the saved file, so it should equal the left half of the beside
    // image.
    QCOMPARE(render({"rest-source", "--set", "knode=3", "--labels", "--out", alone}).status, 0);
    QCOMPARE(render({"moving-source", "--labels", "--out", right}).status, 0);
    const test::Result beside =
        render({"moving-source", "--labels", "--beside", scene, "--out", both});
    QVERIFY2(beside.status == 0, qPrintable(beside.err));
    const QImage a = readRgb(alone), b = readRgb(right), c = readRgb(both);
    // Only the widths must add up; the heights of the two pictures are not checked.
    QCOMPARE(c.width(), a.width() + b.width());
    QCOMPARE(c.copy(0, 0, a.width(), a.height()), a);
    // The right picture starts at the left one's width and must equal the moving source drawn
    // alone with labels.
    QCOMPARE(c.copy(a.width(), 0, b.width(), b.height()), b);
}

// QTEST_MAIN supplies main(); the moc include is needed because Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TestLabels)
#include "tst_labels.moc"

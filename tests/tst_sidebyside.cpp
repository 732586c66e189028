// Two pictures side by side without a window: the one function that
// composes them, the window's parts with the pinned picture at the left, and
// what saving takes of both.
#include "VectorText.h"
#include "WindowParts.h"
#include "output/ImageFile.h"
#include "output/SideBySide.h"
#include "surface/VectorCanvas.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace tolvane;
using namespace tolvane::test;

class TestSideBySide : public QObject {
    Q_OBJECT
  private slots:
    void composed_data();
    void composed();
    void pinnedAtTheLeft();
    void onlyWithAPicturePinned();
    void savedBoth_data();
    void savedBoth();
};

namespace {

QImage filled(QSize size, double ratio, QRgb colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

void TestSideBySide::composed_data() {
    QTest::addColumn<QSize>("left"); // device pixels
    QTest::addColumn<double>("leftRatio");
    QTest::addColumn<QSize>("right");
    QTest::addColumn<double>("rightRatio");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("same size") << QSize(30, 20) << 1.0 << QSize(30, 20) << 1.0 << QSize(60, 20);
    QTest::newRow("left lower") << QSize(10, 5) << 1.0 << QSize(30, 20) << 1.0 << QSize(40, 20);
    QTest::newRow("left higher") << QSize(10, 25) << 1.0 << QSize(30, 20) << 1.0 << QSize(40, 25);
    // The left one at the right one's resolution: 10x5 logical at 2.
    QTest::newRow("other ratio") << QSize(10, 5) << 1.0 << QSize(30, 20) << 2.0 << QSize(50, 20);
}

void TestSideBySide::composed() {
    QFETCH(QSize, left);
    QFETCH(double, leftRatio);
    QFETCH(QSize, right);
    QFETCH(double, rightRatio);
    QFETCH(QSize, expected);
    // The left picture is filled red, the right blue and the rest with an odd background colour,
    // so every output pixel shows which region it came from.
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), back = qRgb(1, 2, 3);
    const QImage out =
        sideBySide(filled(left, leftRatio, red), filled(right, rightRatio, blue), QColor(back));
    QCOMPARE(out.size(), expected);
    // The composed image takes the right picture's device pixel ratio, whatever the left one had.
    QCOMPARE(out.devicePixelRatio(), rightRatio);
    // For the "other ratio" row, the left width is 50 - 30 = 20 device pixels.
    const int leftWidth = expected.width() - right.width();
    // The left picture is rescaled to the right's ratio. For "other ratio" that is 5 * 2 / 1 = 10
    // rows; for the other rows it is the left height unchanged.
    const int leftHeight = int(left.height() * rightRatio / leftRatio);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const bool inLeft = x < leftWidth;
            // Below the shorter picture, on either side, the pixel must be the background colour.
            // For "left lower", rows 5 to 19 of the first 10 columns are background.
            const QRgb want =
                inLeft ? (y < leftHeight ? red : back) : (y < right.height() ? blue : back);
            if (out.pixel(x, y) != want)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
}

void TestSideBySide::pinnedAtTheLeft() {
    WindowParts w;
    w.command("RS_start");
    // The image before Pin is what ends up at the left, so it is kept for the comparisons below.
    const QImage pinned = w.image();
    w.command("Pin");
    w.command("Gravity");
    const QImage drawn = w.image();
    // The two halves must differ, or the left and right checks could not tell them apart.
    QVERIFY(drawn != pinned);
    w.command("SideBySide");
    QVERIFY(w.st.frm.sideBySide);
    const QSize size = w.view.pictureSize();
    QCOMPARE(w.view.shownSize(), QSize(2 * size.width(), size.height()));
    // The last placement covers the doubled shown size from the origin.
    QCOMPARE(w.placements.last(), QRect(QPoint(0, 0), w.view.shownSize()));
    // Beside it, not under it: the picture at the right is drawn alone, and
    // the pinned one at the left as it was drawn.
    QVERIFY(w.surf.underlay().isNull());
    QCOMPARE(w.view.left().image.convertToFormat(QImage::Format_RGB32), pinned);
    const QImage shown = shownImage(w.ctx);
    QCOMPARE(shown.size(), QSize(2 * size.width(), size.height()));
    // The shown image's left half is compared with the pinned image.
    QCOMPARE(shown.copy(QRect(QPoint(0, 0), size)), pinned);
    // The right half is compared with the current drawing.
    QCOMPARE(shown.copy(QRect(QPoint(size.width(), 0), size)), w.image());
    // Full screen: both fitted together.
    w.area = QSize(1000, 1000);
    w.command("FullScreen");
    QCOMPARE(w.placements.last().width(), 1000);
    // Both pictures fit together as one 2w by h block across 1000 pixels. A 600x400 picture gives
    // 1000 * 400 / 1200 = 333 in integer arithmetic, and the tolerance of 1 allows for rounding.
    QVERIFY(std::abs(w.placements.last().height() - 1000 * size.height() / (2 * size.width())) <=
            1);
    w.command("FullScreen");
    // Unpinning ends it.
    w.command("Pin");
    // Pin issued a second time leaves side by side and clears the left picture.
    QVERIFY(!w.st.frm.sideBySide);
    QVERIFY(w.view.left().image.isNull());
    QCOMPARE(w.view.shownSize(), size);
    QCOMPARE(shownImage(w.ctx).size(), size);
}

void TestSideBySide::onlyWithAPicturePinned() {
    WindowParts w;
    const Command* item = findCommand(QStringLiteral("SideBySide"));
    // The command must exist and have an enabled predicate, or the calls below would dereference
    // nothing.
    QVERIFY(item && item->enabled);
    QVERIFY(!item->enabled(w.st));
    w.command("RS_start");
    const QImage before = w.image();
    // Without a picture pinned the command changes nothing: the flag stays off, the shown size
    // stays the picture size and the image stays the same.
    w.command("SideBySide");
    QVERIFY(!w.st.frm.sideBySide);
    QCOMPARE(w.view.shownSize(), w.view.pictureSize());
    QCOMPARE(w.image(), before);
    w.command("Pin");
    QVERIFY(item->enabled(w.st));
}

void TestSideBySide::savedBoth_data() {
    QTest::addColumn<QString>("ending");
    QTest::newRow("png") << QStringLiteral(".png");
    QTest::newRow("svg") << QStringLiteral(".svg");
    QTest::newRow("pdf") << QStringLiteral(".pdf");
}

void TestSideBySide::savedBoth() {
    QFETCH(QString, ending);
    WindowParts w;
    w.command("RS_start");
    w.command("Pin");
    w.command("Gravity");
    w.command("SideBySide");
    const QSize size = w.view.pictureSize();
    const CanvasRecorder* rec = w.ctx.recording;
    // The recording must be complete, since its ops are what vector output and the expected texts
    // are drawn from.
    QVERIFY(rec && rec->complete());
    const QString path = w.dir.filePath(QStringLiteral("both") + ending);
    // The picture to write holds both the raster and the recorded ops, plus the left part and the
    // background, so each format can take what it needs.
    const Picture picture{.image = w.surf.image(),
                          .ops = &rec->ops(),
                          .left = w.ctx.left,
                          .background = w.surf.shownBackColor().rgb()};
    QString why;
    QVERIFY2(writePicture(picture, path, &why), qPrintable(why));
    if (ending == QLatin1String(".png")) {
        // A PNG must match the shown side-by-side image pixel for pixel.
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), shownImage(w.ctx));
        return;
    }
    // Both pictures as vectors, each with its own text rows as text.
    QStringList texts = test::svgTexts(svgBytes(*w.view.left().ops, size, QString()));
    texts += test::svgTexts(svgBytes(rec->ops(), size, QString()));
    // At least two texts are required, so the containment loop below actually checks something.
    QVERIFY(texts.size() >= 2);
    QString found;
    if (ending == QLatin1String(".svg")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The viewBox must span both pictures: twice the width, one height.
        QVERIFY(bytes.contains(QStringLiteral("viewBox=\"0 0 %1 %2\"")
                                   .arg(2 * size.width())
                                   .arg(size.height())
                                   .toLatin1()));
        // No embedded raster is allowed, so both halves stay vectors.
        QVERIFY(!bytes.contains("<image"));
        found = test::svgTexts(bytes).join(QLatin1Char('\n'));
    } else {
        found = test::pdfText(path);
    }
    // Every text from either half must appear in the saved file, and the missing one is named on
    // failure.
    for (const QString& t : texts)
        QVERIFY2(found.contains(t), qPrintable(t));
}

QTEST_MAIN(TestSideBySide)
#include "tst_sidebyside.moc"

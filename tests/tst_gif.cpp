// Animated GIFs: read back frame by frame, equal to what was added.
#include "output/GifWriter.h"
#include "surface/Palette.h"

#include <QBuffer>
#include <QImageReader>
#include <QtTest>

using namespace tolvane;

namespace {

QList<QImage> readFrames(const QByteArray& bytes, QList<int>* delays = nullptr) {
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    QImageReader r(&buf, "gif");
    QList<QImage> frames;
    for (;;) {
        const QImage f = r.read();
        if (f.isNull()) break;
        frames << f.convertToFormat(QImage::Format_RGB32);
        if (delays) *delays << r.nextImageDelay();
    }
    return frames;
}

} // namespace

class TestGif : public QObject {
    Q_OBJECT
  private slots:
    void framesReadBack();
    void coloursOutsideThePalette();
    void unchangedFrameKeepsItsDelay();
    void emptyFrameFailsTheFile();
};

void TestGif::framesReadBack() {
    QImage img(60, 40, QImage::Format_RGB32);
    img.fill(paletteColor(0));
    GifWriter gif(img.size());
    QList<QImage> added;
    for (int i = 0; i < 5; ++i) {
        img.setPixel(10 + i * 5, 20, paletteColor(9 + i));
        img.setPixel(59, 39 - i, paletteColor(15));
        gif.addFrame(img, i == 4 ? 200 : 5);
        added << img.copy();
    }
    QCOMPARE(gif.frames(), 5);
    QString why;
    const QByteArray bytes = gif.finish(&why);
    QVERIFY2(!bytes.isEmpty(), qPrintable(why));
    QVERIFY(bytes.startsWith("GIF89a"));
    QList<int> delays;
    const QList<QImage> frames = readFrames(bytes, &delays);
    QCOMPARE(frames.size(), 5);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(frames[i], added[i]);
    QCOMPARE(delays.last(), 2000); // milliseconds
    QCOMPARE(delays.first(), 50);
}

void TestGif::coloursOutsideThePalette() {
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(qRgb(250, 250, 250));       // nearest: bright white
    img.setPixel(3, 3, qRgb(1, 1, 120)); // nearest: blue
    GifWriter gif(img.size());
    gif.addFrame(img, 10);
    const QList<QImage> frames = readFrames(gif.finish());
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].pixel(0, 0), paletteColor(15));
    QCOMPARE(frames[0].pixel(3, 3), paletteColor(1));
}

void TestGif::unchangedFrameKeepsItsDelay() {
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(paletteColor(2));
    GifWriter gif(img.size());
    gif.addFrame(img, 10);
    gif.addFrame(img, 30);
    QList<int> delays;
    const QList<QImage> frames = readFrames(gif.finish(), &delays);
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames[1], img);
    QCOMPARE(delays[1], 300);
}

void TestGif::emptyFrameFailsTheFile() {
    // A frame without a picture (a run that drew nothing) read through a
    // null scan line.
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(paletteColor(2));
    GifWriter gif(img.size());
    gif.addFrame(img, 10);
    gif.addFrame(QImage(), 10);
    gif.addFrame(img, 10);
    QCOMPARE(gif.frames(), 1);
    QString why;
    QVERIFY(gif.finish(&why).isEmpty());
    QVERIFY2(why.contains(QStringLiteral("a frame holds no picture")), qPrintable(why));
}

QTEST_GUILESS_MAIN(TestGif)
#include "tst_gif.moc"

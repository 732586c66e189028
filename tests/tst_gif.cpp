// Animated GIFs: read back frame by frame, equal to what was added.
#include "core/WholeFile.h"
#include "output/GifWriter.h"
#include "surface/Palette.h"

#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>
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

// `count` frames of noise in the sixteen colours, each after the first
// changing a band of rows: more than 1 MiB at 1200 x 900 and 40 frames.
void addNoisyFrames(GifWriter& gif, QSize size, int count) {
    QImage img(size, QImage::Format_RGB32);
    uint32_t seed = 12345;
    auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 28; };
    for (int i = 0; i < count; ++i) {
        const int from = i == 0 ? 0 : (i * 37) % size.height();
        const int to = i == 0 ? size.height() : std::min(size.height(), from + 40);
        for (int y = from; y < to; ++y)
            for (int x = 0; x < size.width(); ++x)
                img.setPixel(x, y, paletteColor(int(next())));
        gif.addFrame(img, i + 1 == count ? 200 : 5);
    }
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestGif : public QObject {
    Q_OBJECT
  private slots:
    void framesReadBack();
    void coloursOutsideThePalette();
    void indexedFramesGiveTheSameBytes_data();
    void indexedFramesGiveTheSameBytes();
    void unchangedFrameKeepsItsDelay();
    void emptyFrameFailsTheFile();
    void fileGetsTheSameBytes_data();
    void fileGetsTheSameBytes();
    void fileAppearsWholeOrNotAtAll();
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

void TestGif::indexedFramesGiveTheSameBytes_data() {
    QTest::addColumn<int>("tableSize");
    QTest::addColumn<bool>("outside");   // the table holds colours outside the palette
    QTest::addColumn<bool>("pastTable"); // some pixels index past the table's end
    QTest::newRow("the palette") << 16 << false << false;
    QTest::newRow("other colours") << 40 << true << false;
    QTest::newRow("indices past the table") << 6 << true << true;
}

void TestGif::indexedFramesGiveTheSameBytes() {
    // A frame of palette indices is taken as its RGB pixels would be.
    QFETCH(int, tableSize);
    QFETCH(bool, outside);
    QFETCH(bool, pastTable);
    QList<QRgb> table;
    for (int i = 0; i < tableSize; ++i)
        table << (outside ? qRgb(i * 6, 255 - i * 5, (i * 41) % 256) : paletteColor(i));
    const int range = pastTable ? tableSize + 5 : tableSize;
    const QSize size(37, 23);
    QImage img(size, QImage::Format_Indexed8);
    img.setColorTable(table);
    GifWriter rgb(size), indexed(size);
    for (int f = 0; f < 3; ++f) {
        // The first frame whole, then a band of rows changed.
        for (int y = f == 0 ? 0 : 5 * f; y < (f == 0 ? size.height() : 5 * f + 4); ++y) {
            uchar* line = img.scanLine(y);
            for (int x = 0; x < size.width(); ++x)
                line[x] = uchar((x * 7 + y * 3 + f * 11) % range);
        }
        rgb.addFrame(img.convertToFormat(QImage::Format_RGB32), 5);
        indexed.addFrame(img, 5);
    }
    const QByteArray expected = rgb.finish();
    QVERIFY(!expected.isEmpty());
    QCOMPARE(indexed.finish(), expected);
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

void TestGif::fileGetsTheSameBytes_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("frames");
    QTest::newRow("one frame") << QSize(30, 20) << 1;
    QTest::newRow("a few") << QSize(60, 40) << 5;
    // More than the writer's chunk of the file, so that it goes out in parts.
    QTest::newRow("past one chunk") << QSize(1200, 900) << 40;
}

void TestGif::fileGetsTheSameBytes() {
    // Written into the file as the frames come, the file is what the writer
    // into memory makes.
    QFETCH(QSize, size);
    QFETCH(int, frames);
    GifWriter memory(size);
    addNoisyFrames(memory, size, frames);
    const QByteArray expected = memory.finish();
    QVERIFY(!expected.isEmpty());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a.gif"));
    WholeFile file(path);
    QVERIFY(file.open());
    GifWriter gif(size, file);
    addNoisyFrames(gif, size, frames);
    QString why;
    QVERIFY2(gif.finishFile(&why), qPrintable(why));
    QCOMPARE(fileBytes(path), expected);
    QCOMPARE(readFrames(expected).size(), frames);
    if (size.width() > 1000) QVERIFY(expected.size() > (1 << 20)); // went out in parts
}

void TestGif::fileAppearsWholeOrNotAtAll() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a.gif"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const QSize size(1200, 900);
    {
        // Given up before its end (a run stopped, an error): the old file
        // stays and nothing is left beside it.
        WholeFile file(path);
        QVERIFY(file.open());
        GifWriter gif(size, file);
        addNoisyFrames(gif, size, 40);
    }
    QCOMPARE(fileBytes(path), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.gif")});
    {
        // An empty frame fails the file the same way.
        WholeFile file(path);
        QVERIFY(file.open());
        GifWriter gif(size, file);
        addNoisyFrames(gif, size, 3);
        gif.addFrame(QImage(), 5);
        QString why;
        QVERIFY(!gif.finishFile(&why));
        QVERIFY2(why.contains(QStringLiteral("a frame holds no picture")), qPrintable(why));
    }
    QCOMPARE(fileBytes(path), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.gif")});
}

QTEST_GUILESS_MAIN(TestGif)
#include "tst_gif.moc"

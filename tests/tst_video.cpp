// Videos: the writer's files and tolvane-render's --video, read back with
// FFmpeg's own programs (ffprobe, ffmpeg) and held against the pictures.
#include "Fixtures.h"
#include "Sanitizers.h"
#include "core/View.h"
#include "output/VideoWriter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cmath>

// The process environment, handed to posix_spawn so the renderer sees the test's own variables.
extern char** environ;

using namespace tolvane;

namespace {

// One renderer run: its exit code, -1 when it timed out or crashed, and its standard output and
// error.
struct Result {
    int status;
    QString out, err;
};

// The whole file, or an empty array if it cannot be opened.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What ffprobe says of the first video stream and the file: codec_name,
// pix_fmt, width, height, nb_read_frames (frames decoded), duration.
QMap<QString, QString> probe(const QString& file) {
    // -count_frames makes ffprobe decode the stream to count frames; each key=value line is split
    // at its first =. A failure or timeout gives an empty map, so every value read from it is an
    // empty string and the comparisons fail.
    QProcess p;
    p.start(QStringLiteral("ffprobe"),
            {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
             "stream=codec_name,pix_fmt,width,height,nb_read_frames:format=duration", "-of",
             "default=noprint_wrappers=1", file});
    QMap<QString, QString> m;
    if (!p.waitForFinished(120000) || p.exitCode() != 0) return m;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0) m.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
    }
    return m;
}

// Every frame of `file` as yuv420p bytes, one after the other (a picture is
// converted the same way: FFmpeg's default conversion, BT.601 limited range).
QByteArray yuvFrames(const QString& file) {
    // Raw decoded frames on stdout; a PNG gives exactly one frame. Empty on failure.
    QProcess p;
    p.start(QStringLiteral("ffmpeg"),
            {"-v", "error", "-i", file, "-f", "rawvideo", "-pix_fmt", "yuv420p", "-"});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) return {};
    return p.readAllStandardOutput();
}

// Luma at full size plus two chroma planes at half size each way, rounded up: 624 x 400 takes
// 249600 + 2 * 312 * 200 = 374400 bytes, and 75 x 41 takes 3075 + 2 * 38 * 21 = 4671.
qsizetype yuvSize(QSize s) {
    return qsizetype(s.width()) * s.height() +
           2 * qsizetype((s.width() + 1) / 2) * ((s.height() + 1) / 2);
}

// Frame i of the concatenation; an index past the end gives a short or empty array, which psnr
// scores 0.
QByteArray yuvFrame(const QByteArray& frames, QSize size, qsizetype i) {
    return frames.mid(i * yuvSize(size), yuvSize(size));
}

// The peak signal-to-noise ratio of two frames in yuv420p, over every
// sample of the three planes, in dB (1000 for equal frames).
double psnr(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size() || a.isEmpty()) return 0;
    double sum = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const double d = double(uchar(a[i])) - double(uchar(b[i]));
        sum += d * d;
    }
    if (sum == 0) return 1000;
    return 10 * std::log10(255.0 * 255.0 / (sum / double(a.size())));
}

} // namespace

class TestVideo : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void writerFramesReadBack_data();
    void writerFramesReadBack();
    void writerPadsOddSizes();
    void writerFailureLeavesNothing();
    void unfinishedWriterLeavesTheOldFile();
    void buildUpVideo_data();
    void buildUpVideo();
    void mp4IndexAtTheFront();
    void frameFitsThePicture_data();
    void frameFitsThePicture();
    void gifVideoEqualsGif_data();
    void gifVideoEqualsGif();
    void gifHold();
    void gifFrame_data();
    void gifFrame();
    void sweepVideo_data();
    void sweepVideo();
    void usageErrorsWriteNothing();
    void peakMemoryDoesNotGrowWithFrames_data();
    void peakMemoryDoesNotGrowWithFrames();

  private:
    // args is taken by value, so appending --options leaves the caller's list alone; a run has
    // five minutes.
    Result render(QStringList args) const {
        QProcess p;
        p.start(QStringLiteral(TOLVANE_RENDER_EXE),
                args << QStringLiteral("--options") << options_);
        if (!p.waitForFinished(300000)) return {-1, {}, QStringLiteral("did not end")};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromLocal8Bit(p.readAllStandardOutput()),
                QString::fromLocal8Bit(p.readAllStandardError())};
    }
    // The still picture of `args` (--out PNG) as yuv420p.
    QByteArray still(const QStringList& args, const QString& name) const {
        const QString png = path(name);
        const Result r = render(QStringList(args) << "--out" << png);
        if (r.status != 0) return {};
        return yuvFrames(png);
    }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
    QString options_;
};

// The options file is written once into dir_ and every renderer run reads it; without ffprobe
// nothing can be read back.
void TestVideo::initTestCase() {
    QVERIFY(dir_.isValid());
    options_ = test::writeOptionsFile(dir_.path());
    QProcess p;
    p.start(QStringLiteral("ffprobe"), {QStringLiteral("-version")});
    QVERIFY2(p.waitForFinished(30000) && p.exitCode() == 0,
             "ffprobe (Debian's ffmpeg package) is needed to read the videos back");
}

void TestVideo::writerFramesReadBack_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("codec");
    QTest::newRow("mp4") << "w.mp4"
                         << "h264";
    QTest::newRow("webm") << "w.webm"
                          << "vp9";
    QTest::newRow("MP4 in capitals") << "W.MP4"
                                     << "h264";
}

// The format is taken from the file name's ending, in any case; five frames at 5 a second plus one
// repeat make six frames and 1.2 s. The writer lives in its own block so it is finished and gone
// before ffprobe reads the file.
void TestVideo::writerFramesReadBack() {
    // Frames of distinct colours come back in order, each near its picture.
    QFETCH(QString, name);
    QFETCH(QString, codec);
    const QString file = path(name);
    const std::optional<VideoFormat> format = videoFormatOf(FileName::fromQString(file));
    QVERIFY(format);
    QCOMPARE(QLatin1String(videoCodecName(*format)), codec);
    const QSize size(160, 96);
    const QList<QColor> colours = {Qt::red, Qt::green, Qt::blue, Qt::white, Qt::yellow};
    {
        VideoWriter w(FileName::fromQString(file), *format);
        QVERIFY2(w.open(size, 5, 0xff000000), qPrintable(w.error()));
        for (const QColor& c : colours) {
            QImage img(size, QImage::Format_RGB32);
            img.fill(c);
            QVERIFY2(w.addFrame(img), qPrintable(w.error()));
        }
        QVERIFY(w.repeatFrame());
        // repeatFrame adds a frame of the last picture, so the count is 6.
        QCOMPARE(w.frames(), 6);
        QVERIFY2(w.finish(), qPrintable(w.error()));
    }
    const auto info = probe(file);
    QCOMPARE(info.value("codec_name"), codec);
    QCOMPARE(info.value("pix_fmt"), QStringLiteral("yuv420p"));
    QCOMPARE(info.value("nb_read_frames").toInt(), 6);
    QVERIFY2(std::abs(info.value("duration").toDouble() - 6 / 5.0) < 0.1,
             qPrintable(info.value("duration")));
    const QByteArray frames = yuvFrames(file);
    QCOMPARE(frames.size(), 6 * yuvSize(size));
    for (int i = 0; i < 6; ++i) {
        QImage img(size, QImage::Format_RGB32);
        // Frame 5 is the repeat of frame 4, hence min(i, 4).
        img.fill(colours[std::min(i, 4)]);
        const QString png = path(QStringLiteral("colour%1.png").arg(i));
        QVERIFY(img.save(png));
        // Each colour's reference is a PNG decoded by the same ffmpeg conversion, so only the
        // codec's loss is measured.
        QVERIFY2(psnr(yuvFrame(frames, size, i), yuvFrames(png)) >= 35, qPrintable(name));
    }
}

void TestVideo::writerPadsOddSizes() {
    // 75 x 41 becomes 76 x 42: the added column and row are the background.
    const QString file = path(QStringLiteral("odd.mp4"));
    const QSize size(75, 41);
    VideoWriter w(FileName::fromQString(file), VideoFormat::Mp4);
    QVERIFY2(w.open(size, 10, qRgb(255, 255, 255)), qPrintable(w.error()));
    QCOMPARE(w.encodedSize(), QSize(76, 42));
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::black);
    QVERIFY(w.addFrame(img));
    QVERIFY2(w.finish(), qPrintable(w.error()));
    const auto info = probe(file);
    QCOMPARE(info.value("width"), QStringLiteral("76"));
    QCOMPARE(info.value("height"), QStringLiteral("42"));
    // The luma plane of the first decoded frame is its first 76 * 42 bytes; column 30 lies in the
    // black picture, column 75 and row 41 in the added white.
    const QByteArray y = yuvFrames(file).left(76 * 42);
    QCOMPARE(y.size(), 76 * 42);
    // Black is 16 in limited range, white 235; the codec may blur an edge a
    // little.
    for (int row = 0; row < 41; ++row) {
        QVERIFY2(uchar(y[row * 76 + 30]) < 40,
                 qPrintable(QString::number(uchar(y[row * 76 + 30]))));
        QVERIFY2(uchar(y[row * 76 + 75]) > 200,
                 qPrintable(QString::number(uchar(y[row * 76 + 75]))));
    }
    // Every sample of the added row must be near white.
    for (int col = 0; col < 76; ++col)
        QVERIFY(uchar(y[41 * 76 + col]) > 200);
}

void TestVideo::writerFailureLeavesNothing() {
    // A folder that is not there, and a frame of the wrong size: a message
    // each, and no file.
    VideoWriter missing(FileName::fromQString(path(QStringLiteral("none/v.mp4"))),
                        VideoFormat::Mp4);
    QVERIFY(!missing.open(QSize(16, 16), 10, 0));
    QVERIFY2(missing.error().contains(QLatin1String("No such file")), qPrintable(missing.error()));
    const QString file = path(QStringLiteral("wrong.webm"));
    VideoWriter w(FileName::fromQString(file), VideoFormat::WebM);
    // With an existing folder open succeeds; the failure comes only with the frame of the wrong
    // size, and finish then fails too.
    QVERIFY(w.open(QSize(16, 16), 10, 0));
    QImage img(QSize(18, 16), QImage::Format_RGB32);
    img.fill(Qt::red);
    QVERIFY(!w.addFrame(img));
    QVERIFY2(w.error().contains(QLatin1String("18 x 16")), qPrintable(w.error()));
    QVERIFY(!w.finish());
    QVERIFY(!QFile::exists(file));
    // Finished without a frame: no file either.
    VideoWriter empty(FileName::fromQString(file), VideoFormat::WebM);
    QVERIFY(empty.open(QSize(16, 16), 10, 0));
    QVERIFY(!empty.finish());
    QVERIFY2(empty.error().contains(QLatin1String("no frame")), qPrintable(empty.error()));
    QVERIFY(!QFile::exists(file));
}

// The loop tries both ends: the writer destroyed without finish, and cancel before destruction.
// Hidden entries are listed too, so any file left beside old.mp4 would show.
void TestVideo::unfinishedWriterLeavesTheOldFile() {
    // Frames written, then the writer dropped (a failure elsewhere, a
    // cancel): the old file is as it was and nothing lies beside it.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("old.mp4"));
    {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the old file");
    }
    for (bool cancel : {false, true}) {
        VideoWriter w(FileName::fromQString(file), VideoFormat::Mp4);
        QVERIFY(w.open(QSize(320, 240), 20, 0));
        QImage img(QSize(320, 240), QImage::Format_RGB32);
        for (int i = 0; i < 30; ++i) {
            // A hue 12 degrees further each frame, so no two frames are alike.
            img.fill(QColor::fromHsv(i * 12, 255, 255));
            QVERIFY(w.addFrame(img));
        }
        if (cancel) w.cancel();
    }
    QCOMPARE(fileBytes(file), QByteArray("the old file"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("old.mp4")});
}

// frames is the --frames count plus hold seconds times fps: the default 2 s at the default 20 a
// second adds 40, giving 52 frames and 2.6 s; 1.5 s at 10 adds 15, giving 23 frames and 2.3 s; no
// hold at 4 a second leaves 6 frames and 1.5 s.
void TestVideo::buildUpVideo_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QStringList>("timing"); // --frames, --fps, --hold as given
    QTest::addColumn<int>("frames");         // frames plus the hold's
    QTest::addColumn<double>("seconds");
    QTest::newRow("mp4, default hold")
        << "b.mp4"
        << "h264" << QStringList{"--frames", "12"} << 12 + 40 << 52 / 20.0;
    QTest::newRow("webm, default hold")
        << "b.webm"
        << "vp9" << QStringList{"--frames", "12"} << 12 + 40 << 52 / 20.0;
    QTest::newRow("mp4, 10 a second, hold 1.5")
        << "c.mp4"
        << "h264" << QStringList{"--frames", "8", "--fps", "10", "--hold", "1.5"} << 8 + 15 << 2.3;
    QTest::newRow("webm, 4 a second, no hold")
        << "c.webm"
        << "vp9" << QStringList{"--frames", "6", "--fps", "4", "--hold", "0"} << 6 << 1.5;
}

void TestVideo::buildUpVideo() {
    // ffprobe's codec, pixel format, frames and duration; the last frame is
    // the finished picture of --out, the first one an early moment of it.
    QFETCH(QString, name);
    QFETCH(QString, codec);
    QFETCH(QStringList, timing);
    QFETCH(int, frames);
    QFETCH(double, seconds);
    const QString file = path(name);
    // The picture arguments are shared by the video run and the still, so both draw the same
    // picture.
    const QStringList picture{"rest-and-moving", "--second", "vc=0.5"};
    const Result r = render(QStringList(picture) << "--video" << file << timing);
    QVERIFY2(r.status == 0, qPrintable(r.err));
    // A successful video run writes nothing on stderr.
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    // The engines' reports once, as for any run.
    QCOMPARE(r.out.count(QLatin1String("engine=")), 2);
    const auto info = probe(file);
    QCOMPARE(info.value("codec_name"), codec);
    QCOMPARE(info.value("pix_fmt"), QStringLiteral("yuv420p"));
    QCOMPARE(info.value("width"), QStringLiteral("624"));
    QCOMPARE(info.value("height"), QStringLiteral("400"));
    QCOMPARE(info.value("nb_read_frames").toInt(), frames);
    // Within 0.02 s, less than one frame at 20 a second.
    QVERIFY2(std::abs(info.value("duration").toDouble() - seconds) < 0.02,
             qPrintable(info.value("duration")));

    const QSize size(624, 400);
    const QByteArray decoded = yuvFrames(file);
    QCOMPARE(decoded.size(), frames * yuvSize(size));
    const QByteArray finished = still(picture, name + QStringLiteral(".png"));
    QVERIFY(!finished.isEmpty());
    const double last = psnr(yuvFrame(decoded, size, frames - 1), finished);
    QVERIFY2(last >= 35, qPrintable(QString::number(last)));
    // The build-up: the first frame is far from the finished picture.
    const double first = psnr(yuvFrame(decoded, size, 0), finished);
    // The first frame must score at least 3 dB below the last against the finished picture.
    QVERIFY2(first < last - 3, qPrintable(QStringLiteral("%1 %2").arg(first).arg(last)));
}

void TestVideo::mp4IndexAtTheFront() {
    // The index (moov) before the frames (mdat): plays while it loads.
    const QString file = path(QStringLiteral("front.mp4"));
    const Result r = render({"rest-source", "--video", file, "--frames", "5"});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    const QByteArray bytes = fileBytes(file);
    // indexOf finds the first place each four-letter box type appears; in an MP4 a box type
    // follows its four-byte size, so a real box is never found at offset 0.
    const qsizetype moov = bytes.indexOf("moov"), mdat = bytes.indexOf("mdat");
    QVERIFY(moov > 0 && mdat > 0);
    QVERIFY2(moov < mdat, qPrintable(QStringLiteral("moov %1, mdat %2").arg(moov).arg(mdat)));
}

void TestVideo::frameFitsThePicture_data() {
    QTest::addColumn<QStringList>("theme");
    QTest::addColumn<QColor>("background"); // of the margins
    QTest::newRow("dark") << QStringList() << QColor(Qt::black);
    QTest::newRow("light") << QStringList{"--theme", "light"} << QColor(Qt::white);
}

void TestVideo::frameFitsThePicture() {
    // --frame 1280x720: the picture at the scale that fits (720 / 400 =
    // 1.8), centred on the background; the still of --out at that scale in
    // the same place is the last frame.
    QFETCH(QStringList, theme);
    QFETCH(QColor, background);
    const QString file = path(QStringLiteral("frame.webm"));
    const QStringList picture = QStringList{"front-static"} + theme;
    const Result r = render(QStringList(picture) << "--video" << file << "--frame"
                                                 << "1280x720"
                                                 << "--frames"
                                                 << "3"
                                                 << "--hold"
                                                 << "0");
    QVERIFY2(r.status == 0, qPrintable(r.err));
    const auto info = probe(file);
    QCOMPARE(info.value("width"), QStringLiteral("1280"));
    QCOMPARE(info.value("height"), QStringLiteral("720"));
    QCOMPARE(info.value("nb_read_frames").toInt(), 3);

    // 720 / 400 = 1.8 sets the scale: 624 * 1.8 = 1123.2, kept as 1123 wide, placed at (1280 -
    // 1123) / 2 = 78.5, taken as 78, and 400 * 1.8 = 720 fills the height.
    const FitPlacement fit = fitPicture(QSize(1280, 720), QSize(624, 400));
    QCOMPARE(fit.rect, QRect(78, 0, 1123, 720));
    const QString png = path(QStringLiteral("frame-still.png"));
    const Result s = render(QStringList(picture) << "--scale"
                                                 << "1.8"
                                                 << "--out" << png);
    QVERIFY2(s.status == 0, qPrintable(s.err));
    const QImage stillImage(png);
    // The still at --scale 1.8 is exactly the fitted size, so it can be pasted at
    // fit.rect.topLeft().
    QCOMPARE(stillImage.size(), fit.rect.size());
    QImage expected(1280, 720, QImage::Format_RGB32);
    expected.fill(background);
    {
        QPainter painter(&expected);
        painter.drawImage(fit.rect.topLeft(), stillImage);
    }
    const QString framed = path(QStringLiteral("frame-expected.png"));
    QVERIFY(expected.save(framed));
    const QSize size(1280, 720);
    // Frame 2, the last of three with no hold, against the composed picture.
    const double last = psnr(yuvFrame(yuvFrames(file), size, 2), yuvFrames(framed));
    QVERIFY2(last >= 35, qPrintable(QString::number(last)));
}

void TestVideo::gifVideoEqualsGif_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("build-up") << QStringList{"rest-source", "--frames", "6", "--fps", "10"};
    QTest::newRow("sweep") << QStringList{"moving-source", "--sweep", "vc=0:0.6:3"};
    QTest::newRow("random picture") << QStringList{"dragging", "--seed", "3", "--frames", "4"};
}

// --video with a .GIF name writes a GIF: its bytes and the standard output must equal those of
// --gif.
void TestVideo::gifVideoEqualsGif() {
    QFETCH(QStringList, args);
    const QString a = path(QStringLiteral("a.gif")), b = path(QStringLiteral("b.GIF"));
    const Result viaGif = render(QStringList(args) << "--gif" << a);
    const Result viaVideo = render(QStringList(args) << "--video" << b);
    QCOMPARE(viaGif.status, 0);
    QCOMPARE(viaVideo.status, 0);
    QCOMPARE(viaVideo.out, viaGif.out);
    const QByteArray bytes = fileBytes(a);
    // GIF89a is the header of a GIF file.
    QVERIFY(bytes.startsWith("GIF89a"));
    QCOMPARE(fileBytes(b), bytes);
}

void TestVideo::gifHold() {
    // --hold is the last frame's delay; without it two seconds, as ever.
    const QString a = path(QStringLiteral("hold-default.gif"));
    const QString b = path(QStringLiteral("hold-two.gif"));
    const QString c = path(QStringLiteral("hold-five.gif"));
    const QStringList args{"rest-source", "--frames", "3"};
    QCOMPARE(render(QStringList(args) << "--gif" << a).status, 0);
    QCOMPARE(render(QStringList(args) << "--gif" << b << "--hold"
                                      << "2")
                 .status,
             0);
    QCOMPARE(render(QStringList(args) << "--gif" << c << "--hold"
                                      << "5")
                 .status,
             0);
    // --hold 2 writes the same bytes as no --hold.
    QCOMPARE(fileBytes(b), fileBytes(a));
    const QByteArray five = fileBytes(c);
    // Only the delay differs, so the size is the same.
    QCOMPARE(five.size(), fileBytes(a).size());
    QVERIFY(five != fileBytes(a));
    // The last graphic control block: 0x21 0xF9 0x04, flags, delay (LE).
    const qsizetype gce = five.lastIndexOf(QByteArray("\x21\xF9\x04", 3));
    QVERIFY(gce > 0);
    QCOMPARE(uchar(five[gce + 4]) | (uchar(five[gce + 5]) << 8), 500);
}

void TestVideo::gifFrame_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("build-up") << QStringList{"rest-source", "--frames", "4"};
    QTest::newRow("sweep") << QStringList{"moving-source", "--sweep", "vc=0:0.6:3"};
}

void TestVideo::gifFrame() {
    // --frame 800x600 on a GIF: each frame of the same GIF drawn at the scale
    // that fits (800 / 624), centred, with margins of the background.
    QFETCH(QStringList, args);
    const QString scaled = path(QStringLiteral("scaled.gif"));
    const QString framed = path(QStringLiteral("framed.gif"));
    // --scale takes a fraction: 800/624 gives 800 wide and 400 * 800 / 624 = 512.8, kept as 513
    // high. The framed GIF puts that picture (600 - 513) / 2 = 43.5, taken as 43, rows down,
    // leaving 43 rows above and 44 below.
    const Result a = render(QStringList(args) << "--gif" << scaled << "--scale"
                                              << "800/624");
    const Result b = render(QStringList(args) << "--video" << framed << "--frame"
                                              << "800x600");
    QVERIFY2(a.status == 0, qPrintable(a.err));
    QVERIFY2(b.status == 0, qPrintable(b.err));
    // Both GIFs are read in lockstep; they must run out of frames together.
    QImageReader ra(scaled), rb(framed);
    int frames = 0;
    for (;;) {
        const QImage fa = ra.read(), fb = rb.read();
        QCOMPARE(fa.isNull(), fb.isNull());
        if (fa.isNull()) break;
        ++frames;
        QCOMPARE(fa.size(), QSize(800, 513));
        QCOMPARE(fb.size(), QSize(800, 600));
        const QImage a32 = fa.convertToFormat(QImage::Format_RGB32);
        const QImage b32 = fb.convertToFormat(QImage::Format_RGB32);
        QCOMPARE(b32.copy(0, 43, 800, 513), a32);
        // Rows 0 to 42 and 556 to 598, every seventh column, must be black, the dark theme's
        // background.
        for (const int top : {0, 556})
            for (int y = top; y < top + 43; ++y)
                for (int x = 0; x < 800; x += 7)
                    QCOMPARE(b32.pixel(x, y), qRgb(0, 0, 0));
    }
    // At least three frames, so two empty files cannot pass.
    QVERIFY(frames >= 3);
}

void TestVideo::sweepVideo_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("mp4") << "sweep.mp4";
    QTest::newRow("webm") << "sweep.webm";
}

// vc=0:0.8:3 gives the values 0, 0.4 and 0.8; --hold 0.4 at 5 a second adds 2 frames of the last
// value, so frames 3 and 4 match the 0.8 still.
void TestVideo::sweepVideo() {
    // One finished picture per value, in value order, then the hold.
    QFETCH(QString, name);
    const QString file = path(name);
    const Result r = render(
        {"moving-source", "--sweep", "vc=0:0.8:3", "--video", file, "--fps", "5", "--hold", "0.4"});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    const auto info = probe(file);
    QCOMPARE(info.value("nb_read_frames").toInt(), 3 + 2);
    const QSize size(624, 400);
    const QByteArray decoded = yuvFrames(file);
    QList<QByteArray> stills;
    for (const char* vc : {"0", "0.4", "0.8"})
        stills << still({"moving-source", "--set", QStringLiteral("vc=") + QLatin1String(vc)},
                        name + QLatin1String(vc) + QStringLiteral(".png"));
    for (int i = 0; i < 5; ++i) {
        const QByteArray frame = yuvFrame(decoded, size, i);
        const int value = std::min(i, 2);
        // Each frame must score at least 35 dB against its own value's still and at least 3 dB
        // less against each other value's.
        for (int j = 0; j < 3; ++j) {
            const double p = psnr(frame, stills[j]);
            if (j == value)
                QVERIFY2(p >= 35, qPrintable(QStringLiteral("frame %1: %2 dB").arg(i).arg(p)));
            else
                QVERIFY2(p < psnr(frame, stills[value]) - 3,
                         qPrintable(QStringLiteral("frame %1 like value %2").arg(i).arg(j)));
        }
    }
}

void TestVideo::usageErrorsWriteNothing() {
    // A refused request writes no video, and an older one stays.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("v.mp4"));
    {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // A 1 x 1 frame is below the 2-pixel minimum; this refusal and the next both exit with 2.
    const Result r = render({"rest-source", "--video", file, "--frame", "1x1"});
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.contains(QLatin1String("--frame takes WxH, each 2 to 20000 pixels")),
             qPrintable(r.err));
    // The same file given to --video and --out is refused too.
    const Result shared = render({"rest-source", "--video", file, "--out", file});
    QCOMPARE(shared.status, 2);
    QCOMPARE(fileBytes(file), QByteArray("old"));
    // Hidden entries are listed, so nothing may have been left beside v.mp4.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("v.mp4")});
}

void TestVideo::peakMemoryDoesNotGrowWithFrames_data() {
    QTest::addColumn<QString>("ending");
    QTest::newRow("mp4") << ".mp4";
    QTest::newRow("webm") << ".webm";
}

void TestVideo::peakMemoryDoesNotGrowWithFrames() {
    // 600 frames at 1920 x 1080 hold no more than 60 do (within 20 MB), and
    // less than 500 MB: the frames are encoded as they are made. Minutes of
    // encoding: its own ctest (tst_video_memory) runs it.
    if (!qEnvironmentVariableIsSet("TOLVANE_VIDEO_MEMORY"))
        QSKIP("run by the ctest tst_video_memory (TOLVANE_VIDEO_MEMORY=1)");
#ifdef TOLVANE_ASAN
    QSKIP("AddressSanitizer's shadow memory and quarantine say nothing of the program's own");
#endif
    QFETCH(QString, ending);
    // posix_spawn and wait4, rather than QProcess, give this child's own resource use; stdout goes
    // to /dev/null. The result is -1 on a spawn failure or a run that did not exit with 0.
    auto peak = [&](int frames) -> qint64 {
        const QByteArray exe = TOLVANE_RENDER_EXE;
        const QByteArray file = QFile::encodeName(path(QStringLiteral("m%1").arg(frames) + ending));
        const QByteArray count = QByteArray::number(frames);
        const QByteArray options = QFile::encodeName(options_);
        const char* argv[] = {exe.constData(), "rest-source",     "--video",   file.constData(),
                              "--frames",      count.constData(), "--hold",    "0",
                              "--frame",       "1920x1080",       "--options", options.constData(),
                              nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int spawned =
            posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) return -1;
        int status = 0;
        rusage usage{};
        // This child's own peak resident size, not the largest of all children.
        if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return -1;
        // ru_maxrss is in kilobytes on Linux, turned into bytes here.
        return qint64(usage.ru_maxrss) * 1024;
    };
    const qint64 few = peak(60);
    const qint64 many = peak(600);
    QVERIFY(few > 0 && many > 0);
    qInfo("%s: peak %.1f MiB for 60 frames, %.1f MiB for 600", qPrintable(ending),
          double(few) / (1 << 20), double(many) / (1 << 20));
    // The 600-frame file must really hold 600 frames, so a run that stopped short cannot pass the
    // memory check.
    QCOMPARE(probe(path(QStringLiteral("m600") + ending)).value("nb_read_frames").toInt(), 600);
    // Both limits are in decimal megabytes; 540 frames more may add at most 20 MB to the peak.
    QVERIFY2(many - few <= 20 * 1000 * 1000, "the peak grows with the number of frames");
    QVERIFY(many < 500 * 1000 * 1000);
}

QTEST_MAIN(TestVideo)
#include "tst_video.moc"

// tolvane-icons: at build time, writes the desktop icons: an SVG that draws
// the window's 32 x 32 icon as shapes, the PNGs up to 64 pixels from the
// icon's own pixels, and the larger ones from the SVG at their size, so
// that their lines stay thin and smooth rather than grown into blocks.
//
//   tolvane-icons OUTDIR  ->  OUTDIR/hicolor/scalable/apps/tolvane.svg
//                             OUTDIR/hicolor/NxN/apps/tolvane.png
#include "app/ui/AppIcon.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};
// Up to this size the icon's pixels, averaged or doubled, look right.
constexpr int kLargestFromPixels = 64;

struct Run {
    int x, y, width;
    QRgb color;
};

// Horizontal runs of equal colour, row by row, leaving out the background.
QList<Run> runs(const QImage& img, QRgb background) {
    QList<Run> list;
    for (int y = 0; y < img.height(); ++y) {
        int x = 0;
        while (x < img.width()) {
            const QRgb c = img.pixel(x, y);
            int end = x + 1;
            while (end < img.width() && img.pixel(end, y) == c)
                ++end;
            if (c != background) list.append({x, y, end - x, c});
            x = end;
        }
    }
    return list;
}

// The window's icon (app/ui/AppIcon.cpp) as shapes on its 32 x 32 grid: the
// strip and squares as they are, the cube's one-pixel lines through the
// middle of the pixels they cover, its slanting lines from corner to corner
// (the pixel icon starts two of them a pixel short, which shows when large).
QByteArray svg() {
    QByteArray out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
           "viewBox=\"0 0 32 32\">\n"
           "<title>Tolvane</title>\n"
           "<rect width=\"32\" height=\"32\" fill=\"#000000\"/>\n"
           "<rect x=\"24\" width=\"8\" height=\"32\" fill=\"#ffffff\"/>\n";
    for (int y = 2; y < 32; y += 7)
        out += QStringLiteral("<rect x=\"26\" y=\"%1\" width=\"4\" height=\"%2\" "
                              "fill=\"#0000ff\"/>\n")
                   .arg(y)
                   .arg(std::min(4, 32 - y))
                   .toUtf8();
    out += "<g fill=\"none\" stroke=\"#00ff00\" stroke-width=\"1\" stroke-linecap=\"square\">\n"
           "<rect x=\"3.5\" y=\"11.5\" width=\"13\" height=\"13\"/>\n"
           "<rect x=\"9.5\" y=\"5.5\" width=\"13\" height=\"13\"/>\n"
           "<path d=\"M3.5 11.5L9.5 5.5M16.5 11.5L22.5 5.5M3.5 24.5L9.5 18.5M16.5 24.5L22.5 "
           "18.5\"/>\n"
           "</g>\n"
           "</svg>\n";
    return out;
}

// The SVG drawn at n x n pixels.
QImage fromSvg(const QByteArray& bytes, int n) {
    QImage img(n, n, QImage::Format_RGB32);
    img.fill(Qt::black);
    QSvgRenderer renderer(bytes);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p, QRectF(0, 0, n, n));
    p.end();
    return img;
}

// The icon's pixels at n x n: enlarged by a whole factor they
// stay sharp squares; other sizes are drawn at a whole multiple and reduced,
// so that each pixel gets the average of what it covers.
QImage png(const QList<Run>& list, QSize size, QRgb background, int n) {
    int k = 1;
    while ((k * n) % size.width() != 0 || (k * n) % size.height() != 0)
        ++k;
    const int big = k * n;
    QImage img(big, big, QImage::Format_RGB32);
    img.fill(background);
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    const int sx = big / size.width(), sy = big / size.height();
    for (const Run& r : list)
        p.fillRect(QRect(r.x * sx, r.y * sy, r.width * sx, sy), QColor(r.color));
    p.end();
    return k == 1 ? img : img.scaled(n, n, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool write(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    if (QDir().mkpath(QFileInfo(path).path()) && f.open(QIODevice::WriteOnly) &&
        f.write(bytes) == bytes.size() && f.commit())
        return true;
    QTextStream(stderr) << "tolvane-icons: cannot write " << path << ": " << f.errorString()
                        << Qt::endl;
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: tolvane-icons OUTDIR\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));

    const QImage icon =
        tolvane::appIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb background = icon.pixel(0, 0);
    const QList<Run> list = runs(icon, background);

    const QByteArray scalable = svg();
    bool ok = write(out.filePath(QStringLiteral("hicolor/scalable/apps/tolvane.svg")), scalable);
    for (int n : kSizes) {
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        (n > kLargestFromPixels ? fromSvg(scalable, n) : png(list, icon.size(), background, n))
            .save(&buf, "PNG");
        ok = write(out.filePath(QStringLiteral("hicolor/%1x%1/apps/tolvane.png").arg(n)), bytes) &&
             ok;
    }
    return ok ? 0 : 1;
}

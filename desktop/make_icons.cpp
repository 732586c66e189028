// tolvane-icons: at build time, writes the desktop icons from the window's
// own 32 x 32 icon: an SVG with one square per run of equal pixels, and PNGs
// of the usual sizes drawn from the same squares.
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
#include <QTextStream>

#include <cstdio>

namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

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

QByteArray svg(const QList<Run>& list, QSize size, QRgb background) {
    QByteArray out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                          "viewBox=\"0 0 %1 %2\" shape-rendering=\"crispEdges\">\n")
               .arg(size.width())
               .arg(size.height())
               .toUtf8();
    out += "<title>Tolvane</title>\n";
    out += QStringLiteral("<rect width=\"%1\" height=\"%2\" fill=\"%3\"/>\n")
               .arg(size.width())
               .arg(size.height())
               .arg(QColor(background).name())
               .toUtf8();
    for (const Run& r : list)
        out += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"1\" fill=\"%4\"/>\n")
                   .arg(r.x)
                   .arg(r.y)
                   .arg(r.width)
                   .arg(QColor(r.color).name())
                   .toUtf8();
    out += "</svg>\n";
    return out;
}

// The squares of the SVG at n x n pixels: enlarged by a whole factor they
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

    bool ok = write(out.filePath(QStringLiteral("hicolor/scalable/apps/tolvane.svg")),
                    svg(list, icon.size(), background));
    for (int n : kSizes) {
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        png(list, icon.size(), background, n).save(&buf, "PNG");
        ok = write(out.filePath(QStringLiteral("hicolor/%1x%1/apps/tolvane.png").arg(n)), bytes) &&
             ok;
    }
    return ok ? 0 : 1;
}

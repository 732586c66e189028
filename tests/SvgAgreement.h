#pragma once
// How closely an SVG drawn again gives a raster picture: the share of the
// raster's pixels it gives exactly, drawn without smoothing over red (so a
// part it leaves out counts against it). All but a text's smoothing agree.
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace tolvane::test {

// -1 when the SVG cannot be read.
inline double svgAgreement(const QByteArray& svg, const QImage& raster) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) return -1;
    QImage back(raster.size(), QImage::Format_RGB32);
    back.fill(Qt::red);
    {
        QPainter p(&back);
        p.setRenderHint(QPainter::Antialiasing, false);
        renderer.render(&p);
    }
    qsizetype same = 0;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
            same += back.pixel(x, y) == raster.pixel(x, y);
    return double(same) / (qsizetype(raster.width()) * raster.height());
}

} // namespace tolvane::test

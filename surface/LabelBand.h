#pragma once
// The band of labels under a picture: the picture's name, the values that
// made it, what its colours stand for, a comparison's two scenes and a scale
// bar. Drawn with a painter, so that the same band goes under a raster
// picture and into an SVG or a PDF as text.
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;

namespace tolvane {

struct LabelBand {
    QString title;      // the picture's name
    QStringList values; // "x0 = -40 dots", each kept whole on a line
    struct Key {
        QRgb colour;
        QString text;
        bool operator==(const Key&) const = default;
    };
    std::vector<Key> keys; // the legend
    QStringList notes;     // a line each: "dimmed: ...", "bright: ..."
    // The scale bar: its length in the picture's logical pixels (none when
    // not positive) and what it measures ("100 dots").
    double barPixels = 0;
    QString barText;
    QColor back = Qt::black, fore = Qt::white;

    bool operator==(const LabelBand&) const = default;
};

// The band's height in logical pixels under a picture `width` logical pixels
// wide; its text is sized to that width.
int bandHeight(const LabelBand& band, int width);

// Draws the band into `area` (the band's width and height), its background
// included.
void paintBand(QPainter& painter, const QRectF& area, const LabelBand& band);

// The band alone, for a picture `width` logical pixels wide at device pixel
// ratio `ratio`; null when its pixels cannot be had.
QImage bandImage(const LabelBand& band, int width, double ratio);

// The picture with the band under it: the picture's pixels unchanged at the
// top, at the picture's device pixel ratio. A null image when its pixels
// cannot be had.
QImage withBand(const QImage& picture, const LabelBand& band);

} // namespace tolvane

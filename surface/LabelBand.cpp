/*
 * Lays out and paints a band of labels under a picture: an optional bold title, flowing values,
 * colour keys with swatches, wrapped notes and a scale bar with its text. layout() places every
 * piece and reports the height, so bandHeight() and paintBand() agree on a single layout, and
 * metricsFor() scales font and spacing with the picture's logical width. bandImage() renders a
 * band alone; withBand() copies a picture's rows into a taller image and paints the band beneath
 * them, both at the picture's device pixel ratio.
 */
#include "surface/LabelBand.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tolvane {

namespace {

// The band's text is this many logical pixels high under a picture of the
// default width, and in proportion under others.
constexpr double kDefaultWidth = 624;
constexpr double kTextPixels = 11;

struct Metrics {
    QFont font, bold;
    double line, margin, gap, swatch;
};

Metrics metricsFor(int width) {
    // Width 1248 gives k = 2: 22-pixel text, margin 12, gap 28. The 0.25 floor keeps tiny widths
    // legible: width 100 still gets lround(2.75) = 3-pixel text.
    const double k = std::max(0.25, width / kDefaultWidth);
    Metrics m;
    m.font = QFont(QStringLiteral("DejaVu Sans"));
    m.font.setPixelSize(std::max(1, int(std::lround(kTextPixels * k))));
    m.font.setStyleStrategy(QFont::PreferAntialias);
    m.bold = m.font;
    m.bold.setBold(true);
    // Rows are 1.2 font heights, rounded up; a swatch is 60% of a row.
    m.line = std::ceil(QFontMetricsF(m.font).height() * 1.2);
    m.margin = std::round(6 * k);
    m.gap = std::round(14 * k);
    m.swatch = std::round(m.line * 0.6);
    return m;
}

// One placed piece of the band: a text, a swatch before it, or the bar.
struct Piece {
    enum Kind { Text, Bold, Swatch, Bar } kind;
    QRectF box;
    QString text;
    QColor colour;
};

// Items flowed left to right, a new line when the next would not fit.
class Flow {
  public:
    Flow(const Metrics& m, double width, double& y) : m_(m), width_(width), y_(y) {}
    void add(std::vector<Piece>& out, const QString& text, const QColor* swatch = nullptr) {
        const QFontMetricsF fm(m_.font);
        const double lead = swatch ? m_.swatch + m_.swatch / 2 : 0;
        const double w = lead + fm.horizontalAdvance(text);
        // A new line is started only when the item is not the first on its line, so an item wider
        // than the room stays alone on its line and is elided when painted.
        if (x_ > m_.margin && x_ + w > width_ - m_.margin) newLine();
        if (swatch) {
            const double top = y_ + (m_.line - m_.swatch) / 2;
            out.push_back({Piece::Swatch, QRectF(x_, top, m_.swatch, m_.swatch), {}, *swatch});
        }
        out.push_back({Piece::Text, QRectF(x_ + lead, y_, w - lead, m_.line), text, {}});
        // The width includes the swatch and the half-swatch space after it.
        x_ += w + m_.gap;
        used_ = true;
    }
    void end() {
        // An empty section adds no height; otherwise this closes its last line, so the next
        // section starts beneath it.
        if (used_) newLine();
    }

  private:
    void newLine() {
        x_ = m_.margin;
        y_ += m_.line;
    }
    const Metrics& m_;
    double width_;
    // A reference to layout's running y, which is how each section learns where the previous one
    // ended.
    double& y_;
    double x_ = m_.margin;
    bool used_ = false;
};

// The pieces of the band and its height, for a picture `width` wide.
std::vector<Piece> layout(const LabelBand& band, int width, const Metrics& m, double* height) {
    std::vector<Piece> out;
    double y = m.margin;
    if (!band.title.isEmpty()) {
        out.push_back(
            {Piece::Bold, QRectF(m.margin, y, width - 2 * m.margin, m.line), band.title, {}});
        y += m.line;
    }
    {
        Flow values(m, width, y);
        for (const QString& v : band.values)
            values.add(out, v);
        values.end();
    }
    {
        Flow keys(m, width, y);
        for (const LabelBand::Key& k : band.keys) {
            const QColor c(k.colour);
            keys.add(out, k.text, &c);
        }
        keys.end();
    }
    // A note is a sentence: wrapped at its blanks, never cut.
    const QFontMetricsF fm(m.font);
    const double room = std::max(1.0, width - 2 * m.margin);
    for (const QString& note : band.notes) {
        QString line;
        // Words are split at single spaces, and empty ones are dropped. A word wider than the room
        // still gets a line of its own, because a break needs a non-empty line; a note with no
        // words still takes one empty line.
        for (const QString& word : note.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && fm.horizontalAdvance(longer) > room) {
                out.push_back({Piece::Text, QRectF(m.margin, y, room, m.line), line, {}});
                y += m.line;
                line = word;
            } else {
                line = longer;
            }
        }
        out.push_back({Piece::Text, QRectF(m.margin, y, room, m.line), line, {}});
        y += m.line;
    }
    // Only a positive, finite length draws a bar, clipped to the width inside the margins; its
    // text starts one swatch width after the bar.
    if (band.barPixels > 0 && std::isfinite(band.barPixels)) {
        const double bar = std::min(band.barPixels, width - 2 * m.margin);
        out.push_back({Piece::Bar, QRectF(m.margin, y, bar, m.line), {}, {}});
        const double textX = m.margin + bar + m.swatch;
        out.push_back({Piece::Text,
                       QRectF(textX, y, std::max(0.0, width - m.margin - textX), m.line),
                       band.barText,
                       {}});
        y += m.line;
    }
    *height = std::ceil(y + m.margin);
    return out;
}

} // namespace

int bandHeight(const LabelBand& band, int width) {
    const Metrics m = metricsFor(width);
    double height = 0;
    layout(band, width, m, &height);
    return int(height);
}

void paintBand(QPainter& painter, const QRectF& area, const LabelBand& band) {
    // Rounded the same way bandHeight is given an int width, so the layout matches the height the
    // caller reserved.
    const int width = int(std::lround(area.width()));
    const Metrics m = metricsFor(width);
    double height = 0;
    const std::vector<Piece> pieces = layout(band, width, m, &height);
    painter.save();
    painter.fillRect(area, band.back);
    painter.translate(area.topLeft());
    // With antialiasing off, the bar's half-pixel coordinates put each line on one row or column
    // of pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const Piece& p : pieces) {
        switch (p.kind) {
        case Piece::Text:
        case Piece::Bold:
            painter.setPen(band.fore);
            painter.setFont(p.kind == Piece::Bold ? m.bold : m.font);
            // Eliding to the box width keeps each text inside its box, on one line.
            painter.drawText(p.box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             QFontMetricsF(painter.font())
                                 .elidedText(p.text, Qt::ElideRight, std::max(1.0, p.box.width())));
            break;
        case Piece::Swatch:
            painter.fillRect(p.box, p.colour);
            painter.setPen(band.fore);
            painter.drawRect(p.box);
            break;
        case Piece::Bar: {
            // A bar with a tick at each end, its length exactly the picture's.
            painter.setPen(QPen(band.fore, 0));
            const double mid = std::floor(p.box.center().y()) + 0.5;
            const double tick = std::round(m.swatch / 2);
            // The first and last pixel columns of the box, so ticks and bar together span
            // barPixels pixels.
            const double x0 = p.box.left() + 0.5, x1 = p.box.left() + p.box.width() - 0.5;
            painter.drawLine(QPointF(x0, mid), QPointF(x1, mid));
            painter.drawLine(QPointF(x0, mid - tick), QPointF(x0, mid + tick));
            painter.drawLine(QPointF(x1, mid - tick), QPointF(x1, mid + tick));
            break;
        }
        }
    }
    painter.restore();
}

QImage bandImage(const LabelBand& band, int width, double ratio) {
    const int height = bandHeight(band, width);
    // The physical size is the logical size times the ratio: width 624 at ratio 2 is 1248 pixels.
    QImage out(int(std::lround(width * ratio)), int(std::lround(height * ratio)),
               QImage::Format_RGB32);
    // A failed allocation comes back null and unpainted.
    if (out.isNull()) return out;
    out.setDevicePixelRatio(ratio);
    QPainter painter(&out);
    paintBand(painter, QRectF(0, 0, width, height), band);
    return out;
}

QImage withBand(const QImage& picture, const LabelBand& band) {
    const double ratio = picture.devicePixelRatio();
    const int width = int(std::lround(picture.width() / ratio));
    const int pictureRows = picture.height();
    const int band_ = bandHeight(band, width);
    // memcpy needs the two images to share a format and line length, so any other format is
    // converted to RGB32 first; ARGB32 keeps its alpha.
    const QImage source =
        picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
            ? picture
            : picture.convertToFormat(QImage::Format_RGB32);
    QImage out(picture.width(), pictureRows + int(std::lround(band_ * ratio)), source.format());
    if (out.isNull()) return out;
    out.setDevicePixelRatio(ratio);
    out.setDotsPerMeterX(picture.dotsPerMeterX());
    out.setDotsPerMeterY(picture.dotsPerMeterY());
    for (int y = 0; y < pictureRows; ++y)
        std::memcpy(out.scanLine(y), source.constScanLine(y), size_t(source.bytesPerLine()));
    QPainter painter(&out);
    // Logical coordinates: a 1248×800 picture at ratio 2 puts the band 624 wide at y 400.
    const double top = pictureRows / ratio;
    paintBand(painter, QRectF(0, top, width, out.height() / ratio - top), band);
    return out;
}

} // namespace tolvane

/*
 * Draws a canvas's calls with a QPainter, either on a whole vector device or into one rectangle of
 * a painter already begun, and turns one or several recorded pictures into SVG or one-page PDF
 * bytes. User coordinates map to logical pixels through PlotMap, and the painter's window maps
 * those pixels onto the device. Plotted points wait in pending_, one entry per colour. They are
 * drawn as paths when a line, circle or text comes, or at finish, so later calls draw over them.
 * finish, which the destructor also runs, must come last: it flushes the points and then ends the
 * painter it owns or restores the one it borrowed. paintPanels places panels side by side and
 * replays each through its own borrowing canvas; the byte functions run it, or a single canvas, on
 * a generator that writes into a QBuffer.
 */
#include "surface/VectorCanvas.h"

#include "surface/CanvasRecorder.h"
#include "surface/LabelBand.h"
#include "surface/Palette.h"
#include "surface/Surface.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace tolvane {

VectorCanvas::VectorCanvas(QPaintDevice& device, QSize logical, double dpi, Theme theme)
    : painter_(own_), logical_(logical.expandedTo(QSize(1, 1))), dpi_(dpi), theme_(theme),
      font_(surfaceFont(9, dpi)) {
    // The shown colours must exist before the first fill, since shown_.back comes from the theme
    // and the given colours.
    showColours();
    painter_.begin(&device);
    // The window is the logical size and the viewport the whole device, so every later coordinate
    // is in logical pixels whatever the device's own size.
    painter_.setWindow(QRect(QPoint(0, 0), logical_));
    painter_.setViewport(QRect(0, 0, device.width(), device.height()));
    painter_.setRenderHint(QPainter::Antialiasing, false);
    plot_.remap(logical_);
    painter_.fillRect(QRect(QPoint(0, 0), logical_), shown_.back);
}

VectorCanvas::VectorCanvas(QPainter& painter, const QRect& target, QSize logical, double dpi,
                           Theme theme)
    : painter_(painter), borrowed_(true), logical_(logical.expandedTo(QSize(1, 1))), dpi_(dpi),
      theme_(theme), font_(surfaceFont(9, dpi)) {
    showColours();
    // save pairs with the restore in finish, which returns the borrowed painter's window,
    // viewport, clip, pen and brush to what they were.
    painter_.save();
    painter_.setWindow(QRect(QPoint(0, 0), logical_));
    painter_.setViewport(target);
    // Nothing of this picture reaches a neighbour's.
    painter_.setClipRect(QRect(QPoint(0, 0), logical_));
    painter_.setRenderHint(QPainter::Antialiasing, false);
    plot_.remap(logical_);
    painter_.fillRect(QRect(QPoint(0, 0), logical_), shown_.back);
}

VectorCanvas::~VectorCanvas() {
    // Points still pending are drawn here when the caller never called finish.
    finish();
}

void VectorCanvas::finish() {
    // A second call does nothing, and so does a painter that never became active.
    if (finished_ || !painter_.isActive()) return;
    finished_ = true;
    flushPoints();
    if (borrowed_)
        painter_.restore();
    else
        painter_.end();
}

void VectorCanvas::setCoordinates(double left, double top, double right, double bottom) {
    plot_.setCoordinates(left, top, right, bottom, logical_);
}

void VectorCanvas::setView(double zoom, QPointF pan) {
    plot_.setView(zoom, pan, logical_);
}

void VectorCanvas::clear() {
    // The underlay is scaled over the whole logical area; the cursor then returns to (0, 0).
    pending_.clear(); // covered by the background anyway
    if (painter_.isActive()) {
        painter_.fillRect(QRect(QPoint(0, 0), logical_), shown_.back);
        if (!underlay_.isNull())
            painter_.drawImage(QRectF(QPointF(0, 0), QSizeF(logical_)), underlay_);
    }
    cx_ = 0;
    cy_ = 0;
}

void VectorCanvas::setBackColor(QColor c) {
    back_ = c;
    showColours();
    // The new background is painted at once, and any pending points are dropped with the old
    // picture.
    clear();
}

void VectorCanvas::setFontPointSize(double points) {
    font_ = surfaceFont(points, dpi_);
}

void VectorCanvas::LOCATE(double x, double y) {
    cx_ = float(x);
    cy_ = float(y);
}

void VectorCanvas::printText(const QString& text, Sep sep) {
    const QFontMetrics fm(font_);
    // The text's top-left sits on the floor of the cursor's pixel; drawText takes a baseline, so
    // the ascent is added: a cursor at pixel (10.7, 20.2) draws at x 10, baseline 20 plus the
    // ascent.
    const double px = std::floor(pixelX(cx_));
    const double py = std::floor(pixelY(cy_));
    if (!text.isEmpty() && painter_.isActive() && std::isfinite(px) && std::isfinite(py) &&
        px > -1e6 && px < 1e6 && py > -1e6 && py < 1e6) {
        // Points waiting are drawn first, so they lie beneath the text.
        flushPoints();
        painter_.setFont(font_);
        painter_.setPen(shown_.fore);
        painter_.drawText(QPointF(px, py + fm.ascent()), text);
    }
    // The cursor advances by the current font's metrics even when nothing was drawn, including for
    // empty or off-area text.
    advanceCursor(cx_, cy_, fm.horizontalAdvance(text), fm.averageCharWidth(), fm.height(), sep,
                  plot_.map.mapLeft, plot_.map.sx, plot_.map.sy);
}

void VectorCanvas::addPoint(float x, float y, QRgb colour) {
    const double px = pixelX(x), py = pixelY(y);
    // Written so that NaN fails the test; points outside the logical area are dropped.
    if (!(px >= 0 && px < logical_.width() && py >= 0 && py < logical_.height())) return;
    // One path per colour: points drawn later over another colour's may end
    // up beneath it, which a point picture cannot show at its scale anyway.
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [colour](const Pending& p) { return p.colour == colour; });
    // A colour not yet pending is appended, which keeps the order in which colours were first
    // used.
    if (it == pending_.end()) it = pending_.insert(pending_.end(), Pending{colour, {}});
    // A pixel plotted again adds nothing to the picture, only to the file.
    it->pixels.insert(quint64(quint32(int(py))) << 32 | quint32(int(px)));
}

void VectorCanvas::flushPoints() {
    if (pending_.empty()) return;
    if (painter_.isActive()) {
        for (Pending& p : pending_) {
            // Row by row, each run of neighbouring pixels one stroke one
            // pixel wide through the middle of its row: the same squares as
            // rectangles would give, in half the text.
            std::vector<quint64> pixels(p.pixels.begin(), p.pixels.end());
            std::sort(pixels.begin(), pixels.end());
            QPainterPath path;
            // Sorted keys run row by row, then column by column, so equal-row neighbours differ by
            // exactly one. Pixels at columns 3, 4, 5 and 9 of row 7 give strokes from x 3 to 6 and
            // from 9 to 10, both at y 7.5.
            for (size_t i = 0; i < pixels.size();) {
                size_t j = i + 1;
                while (j < pixels.size() && pixels[j] == pixels[j - 1] + 1)
                    ++j;
                const int x = int(quint32(pixels[i])), y = int(pixels[i] >> 32);
                path.moveTo(x, y + 0.5);
                path.lineTo(x + double(j - i), y + 0.5);
                i = j;
            }
            // A one-pixel pen with flat caps covers exactly [x, x+n) by [y, y+1), the pixels' own
            // squares.
            QPen pen(QColor(p.colour), 1, Qt::SolidLine, Qt::FlatCap);
            painter_.strokePath(path, pen);
        }
    }
    // The list is emptied even when the painter is inactive, so points never pile up.
    pending_.clear();
}

void VectorCanvas::plot(float x, float y, int palette) {
    cx_ = x;
    cy_ = y;
    // The cursor moves even when the palette index falls outside 0 to 15 and nothing is drawn.
    if (palette < 0 || palette > 15) return;
    addPoint(x, y, shown_.palette[palette]);
}

void VectorCanvas::plotFore(float x, float y) {
    cx_ = x;
    cy_ = y;
    addPoint(x, y, shown_.fore.rgb());
}

void VectorCanvas::line(float x1, float y1, float x2, float y2, int palette) {
    cx_ = x2;
    cy_ = y2;
    if (!isPaletteIndex(palette) || !painter_.isActive()) return;
    const double ax = pixelX(x1), ay = pixelY(y1), bx = pixelX(x2), by = pixelY(y2);
    if (!(std::isfinite(ax) && std::isfinite(ay) && std::isfinite(bx) && std::isfinite(by))) return;
    // Far-away ends are clipped by the painter; keep the numbers sane.
    const double lim = 1e6;
    // A line is not drawn at all when any of its ends lies beyond a million pixels.
    if (std::fabs(ax) > lim || std::fabs(ay) > lim || std::fabs(bx) > lim || std::fabs(by) > lim)
        return;
    flushPoints();
    // A pen of width 0 is cosmetic in Qt. Ends sit at pixel centres, floor plus 0.5, so they fall
    // on the same pixels that points would.
    painter_.setPen(QPen(QColor(shown_.palette[palette]), 0));
    painter_.drawLine(QPointF(std::floor(ax) + 0.5, std::floor(ay) + 0.5),
                      QPointF(std::floor(bx) + 0.5, std::floor(by) + 0.5));
}

void VectorCanvas::circle(float x, float y, float radius, int palette) {
    cx_ = x;
    cy_ = y;
    if (!isPaletteIndex(palette) || !painter_.isActive()) return;
    const double px = pixelX(x), py = pixelY(y);
    // The radius is scaled by sx alone, so the circle stays round; fabs covers a negative sx from
    // coordinates where right is less than left.
    const double pr = std::fabs(double(radius) * plot_.map.sx);
    if (!(std::isfinite(px) && std::isfinite(py) && std::isfinite(pr)) || pr > 1e7) return;
    flushPoints();
    painter_.setPen(QPen(QColor(shown_.palette[palette]), 0));
    painter_.setBrush(fillSolid_ ? QBrush(shown_.fill) : QBrush(Qt::NoBrush));
    painter_.drawEllipse(QPointF(std::floor(px) + 0.5, std::floor(py) + 0.5), pr, pr);
    // The brush is reset so no later call of this painter fills with it.
    painter_.setBrush(Qt::NoBrush);
}

namespace {

int bandOf(const VectorPanel& p) {
    return p.band ? bandHeight(*p.band, p.logical.width()) : 0;
}

} // namespace

QSize panelsSize(std::span<const VectorPanel> panels) {
    QSize size(0, 0);
    for (const VectorPanel& p : panels)
        size = QSize(size.width() + p.logical.width(),
                     std::max(size.height(), p.logical.height() + bandOf(p)));
    return size;
}

void paintPanels(QPainter& painter, const QRect& target, std::span<const VectorPanel> panels,
                 double dpi, Theme theme) {
    const QSize total = panelsSize(panels);
    // No panels, or panels of zero total size, draw nothing and avoid dividing by zero.
    if (total.isEmpty()) return;
    const double sx = double(target.width()) / total.width();
    const double sy = double(target.height()) / total.height();
    int x = 0;
    for (const VectorPanel& p : panels) {
        // The left edge is rounded from the running logical x, so rounding errors do not
        // accumulate from panel to panel.
        const QRect at(target.left() + int(std::lround(x * sx)), target.top(),
                       int(std::lround(p.logical.width() * sx)),
                       int(std::lround(p.logical.height() * sy)));
        x += p.logical.width();
        if (!p.ops) {
            // Too many calls were drawn to keep: its pixels.
            painter.drawImage(at, p.image);
        } else {
            // The canvas lives only inside this block: its destructor restores the painter before
            // the band is drawn.
            VectorCanvas canvas(painter, at, p.logical, dpi, theme);
            canvas.setView(p.zoom, p.pan);
            canvas.setUnderlay(p.underlay);
            replay(*p.ops, canvas);
        }
        if (!p.band) continue;
        // In the panel's logical pixels, over anything of the picture's
        // that went past its bottom.
        painter.save();
        // The band starts just below the panel's logical height and is drawn in that panel's
        // logical pixels, scaled like the picture.
        painter.translate(at.left(), at.top() + p.logical.height() * sy);
        painter.scale(sx, sy);
        paintBand(painter, QRectF(0, 0, p.logical.width(), bandOf(p)), *p.band);
        painter.restore();
    }
}

namespace {

// An SVG document or a one-page PDF of `logical` pixels at `dpi` (one page
// the picture's size: logical pixels at `dpi` in points), drawn by `paint`.
template <typename Paint>
QByteArray svgDocument(QSize logical, const QString& title, double dpi, Paint paint) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(logical);
    svg.setViewBox(QRect(QPoint(0, 0), logical));
    svg.setResolution(int(std::lround(dpi)));
    svg.setTitle(title);
    // The document is complete only once its painter has ended, which each paint function does
    // before it returns.
    paint(svg);
    return buffer.data();
}

template <typename Paint>
QByteArray pdfDocument(QSize logical, const QString& title, double dpi, Paint paint) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("Tolvane"));
    pdf.setResolution(int(std::lround(dpi)));
    // The page is the logical size in inches times 72 points: 624 by 392 pixels at 96 dpi gives
    // 468 by 294 points.
    pdf.setPageSize(QPageSize(QSizeF(logical.width() * 72.0 / dpi, logical.height() * 72.0 / dpi),
                              QPageSize::Point, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    paint(pdf);
    return buffer.data();
}

// One picture from its calls, on the whole device.
auto drawnAlone(const CanvasOps& ops, QSize logical, double dpi, double zoom, QPointF pan,
                const QImage& underlay, Theme theme) {
    // ops and underlay are captured by reference, everything else by value.
    return [&, logical, dpi, zoom, pan, theme](QPaintDevice& device) {
        VectorCanvas canvas(device, logical, dpi, theme);
        canvas.setView(zoom, pan);
        canvas.setUnderlay(underlay);
        replay(ops, canvas);
    };
}

auto drawnPanels(std::span<const VectorPanel> panels, double dpi, Theme theme) {
    return [panels, dpi, theme](QPaintDevice& device) {
        QPainter painter(&device);
        paintPanels(painter, QRect(0, 0, device.width(), device.height()), panels, dpi, theme);
    };
}

// One picture without labels keeps the file it always had.
bool alone(std::span<const VectorPanel> panels) {
    // One panel with recorded calls and no label band takes the single-picture path; every other
    // case is drawn as panels.
    return panels.size() == 1 && panels[0].ops && !panels[0].band;
}

} // namespace

QByteArray svgBytes(std::span<const VectorPanel> panels, const QString& title, double dpi,
                    Theme theme) {
    if (alone(panels))
        return svgBytes(*panels[0].ops, panels[0].logical, title, dpi, panels[0].zoom,
                        panels[0].pan, panels[0].underlay, theme);
    return svgDocument(panelsSize(panels), title, dpi, drawnPanels(panels, dpi, theme));
}

QByteArray pdfBytes(std::span<const VectorPanel> panels, const QString& title, double dpi,
                    Theme theme) {
    if (alone(panels))
        return pdfBytes(*panels[0].ops, panels[0].logical, title, dpi, panels[0].zoom,
                        panels[0].pan, panels[0].underlay, theme);
    return pdfDocument(panelsSize(panels), title, dpi, drawnPanels(panels, dpi, theme));
}

QByteArray svgBytes(const CanvasOps& ops, QSize logical, const QString& title, double dpi,
                    double zoom, QPointF pan, const QImage& underlay, Theme theme) {
    return svgDocument(logical, title, dpi,
                       drawnAlone(ops, logical, dpi, zoom, pan, underlay, theme));
}

QByteArray pdfBytes(const CanvasOps& ops, QSize logical, const QString& title, double dpi,
                    double zoom, QPointF pan, const QImage& underlay, Theme theme) {
    return pdfDocument(logical, title, dpi,
                       drawnAlone(ops, logical, dpi, zoom, pan, underlay, theme));
}

} // namespace tolvane

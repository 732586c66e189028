/*
 * Maps a drawing's user window onto pixels, and moves the text cursor. mapCoordinates scales the
 * window to the surface size and applies zoom and pan. PlotMap keeps the window and view, and
 * rebuilds its map whenever either changes. Canvas prints numbers and captions through printText,
 * and advanceCursor moves the cursor in user units.
 */
#include "surface/Canvas.h"

#include "surface/NumberFormat.h"

#include <cmath>

namespace tolvane {

CoordinateMap mapCoordinates(double left, double top, double right, double bottom, QSize size,
                             double zoom, QPointF pan) {
    // Pixels per unit; 0 to 79 across 640 pixels gives sx 640/79.
    CoordinateMap m{left, top, double(size.width()) / (right - left),
                    double(size.height()) / (bottom - top)};
    // The 80 x 25 text grid is never zoomed or panned, so text rows keep their places.
    const bool textGrid = left == 0 && top == 0 && right == 79 && bottom == 24;
    if ((zoom != 1 || !pan.isNull()) && !textGrid) {
        // Zoom keeps the centre: left 0, right 100, zoom 2 gives mapLeft 25 and sx doubled.
        m.mapLeft = (left + right) / 2 - (right - left) / 2 / zoom;
        m.mapTop = (top + bottom) / 2 - (bottom - top) / 2 / zoom;
        m.sx *= zoom;
        m.sy *= zoom;
        // A pan of 0 leaves the arithmetic of a plain zoom as it is.
        if (pan.x() != 0) m.mapLeft -= pan.x() / m.sx;
        if (pan.y() != 0) m.mapTop -= pan.y() / m.sy;
    }
    return m;
}

void PlotMap::setCoordinates(double l, double t, double r, double b, QSize size) {
    left = l;
    top = t;
    right = r;
    bottom = b;
    map = mapCoordinates(l, t, r, b, size, zoom, pan);
}

void PlotMap::setView(double z, QPointF p, QSize size) {
    // A zoom that is not positive and finite becomes 1; a pan with a non-finite part becomes no
    // pan.
    zoom = z > 0 && std::isfinite(z) ? z : 1;
    pan = std::isfinite(p.x()) && std::isfinite(p.y()) ? p : QPointF();
    remap(size);
}

void Canvas::printNumber(double value, Sep sep) {
    printText(numfmt::printForm(value), sep);
}

void Canvas::Captions(const QString& title, double x, double y) {
    clear();
    LOCATE(x, y);
    printText(title, Sep::None);
}

void Canvas::advanceCursor(float& cx, float& cy, double advance, double charWidth,
                           double lineHeight, Sep sep, double left, double sx, double sy) {
    switch (sep) {
    case Sep::None:
        cx = float(cx + advance / sx);
        break;
    case Sep::Zone: {
        // Zones are 14 characters wide; with 8-pixel characters and a text end at 130 pixels, the
        // cursor moves to 224.
        const double zone = 14.0 * charWidth;
        const double end = (cx - left) * sx + advance;
        const double next = (std::floor(end / zone) + 1) * zone;
        cx = float(left + next / sx);
        break;
    }
    case Sep::EndLine:
        cx = float(left);
        cy = float(cy + lineHeight / sy);
        break;
    }
}

} // namespace tolvane

#include "surface/Canvas.h"

#include "surface/NumberFormat.h"

#include <cmath>

namespace tolvane {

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

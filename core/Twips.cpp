/*
 * Converts twips to whole pixels at a given DPI, which defaults to the primary screen's logical
 * horizontal DPI.
 */
#include "core/Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace tolvane {

double screenDpi() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}

int twipsToPx(double twips, double dpi) {
    // At 96 dpi, 9360 twips give 624 pixels; halves round away from zero.
    return int(std::lround(twips * dpi / 1440.0));
}

QRect twipsRect(int left, int top, int width, int height, double dpi) {
    return {twipsToPx(left, dpi), twipsToPx(top, dpi), twipsToPx(width, dpi),
            twipsToPx(height, dpi)};
}

} // namespace tolvane

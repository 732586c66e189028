#pragma once
// The main window's size, shared by the window and the renderer so that both
// draw on the same area by default.
#include "core/Twips.h"

#include <QSize>

#include <algorithm>
#include <cmath>

namespace tolvane {

// The menu bar's height at 96 dpi: nine menus in a compact 8.5-point face.
constexpr int kMenuBarHeight96 = 16;

inline int menuBarHeight(double dpi) {
    return int(std::lround(kMenuBarHeight96 * dpi / 96.0));
}

// Drawing-area size for the 3:2 frame: client width from 9360 twips, outer
// height = outer width * 400 / 600 in single precision, less the frame and
// the menu bar.
inline QSize drawingAreaSize(double dpi, int frameW, int frameH, int menuH) {
    const int clientW = twipsToPx(9360, dpi);
    const int outerW = clientW + frameW;
    const int outerH = int(float(outerW) * 400.0f / 600.0f);
    return {clientW, std::max(1, outerH - frameH - menuH)};
}

// Smallest outer size the graph scale may give the main window at 96 dpi:
// the menus stay reachable and a title fits on the drawing area.
constexpr int kMinOuterWidth96 = 240, kMinOuterHeight96 = 160;

// The main window's outer size in pixels for one in twips, kept between the
// smallest usable size and `maximum` (the screen). Zero, negative and
// not-a-number sizes give the smallest, infinite ones the screen's.
inline QSize outerSizeFromTwips(double widthTwips, double heightTwips, double dpi, QSize maximum) {
    const QSize minimum(int(std::lround(kMinOuterWidth96 * dpi / 96.0)),
                        int(std::lround(kMinOuterHeight96 * dpi / 96.0)));
    auto px = [dpi](double twips, int lo, int hi) {
        if (!(twips > 0)) return lo; // also NaN
        const double p = std::round(twips * dpi / 1440.0);
        if (p >= hi) return std::max(lo, hi);
        return std::clamp(int(p), lo, std::max(lo, hi));
    };
    return {px(widthTwips, minimum.width(), maximum.width()),
            px(heightTwips, minimum.height(), maximum.height())};
}

// The renderer's default: no frame, the window's menu bar.
inline QSize defaultDrawingAreaSize(double dpi = 96) {
    return drawingAreaSize(dpi, 0, 0, menuBarHeight(dpi));
}

} // namespace tolvane

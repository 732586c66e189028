#pragma once
// Layouts are designed in twips (1/1440 inch); the screen decides the pixels.
#include <QRect>

namespace tolvane {

// Logical DPI of the primary screen (96 when there is none).
double screenDpi();
int twipsToPx(double twips, double dpi);
inline int twipsToPx(double twips) {
    return twipsToPx(twips, screenDpi());
}
QRect twipsRect(int left, int top, int width, int height, double dpi);

} // namespace tolvane

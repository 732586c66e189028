#pragma once
// Text that stays readable on the theme's colours: the contrast of two
// colours as the web's accessibility guidelines reckon it (1 to 21), and a
// fixed colour moved toward black or white, keeping its hue, until it stands
// out from its background by at least `ratio`.
#include <QColor>

namespace tolvane {

constexpr double kReadableContrast = 4.5;

double contrastRatio(const QColor& a, const QColor& b);
QColor readableOn(const QColor& wanted, const QColor& background, double ratio = kReadableContrast);

} // namespace tolvane

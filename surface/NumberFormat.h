#pragma once
// The three text forms of numbers shared by the surface, the dialogs and the
// engines, plus the rounding used wherever a double becomes a 16-bit value.
#include <QString>
#include <cstdint>
#include <optional>

namespace tolvane::numfmt {

// Digit-place pattern such as "#.#####" or "(x0 y0)=(#00.0". The number goes
// into the run of '#', '0' and '.' that holds the first '#' (or, without one,
// the first '.'); every other character is copied. A minus sign stands right
// before the digits.
QString formatPattern(double value, const QString& pattern);

// Form in which dialogs show a number: " 250", " .05", "-.5", " 1E-05".
QString numberText(double value);

// Form in which print draws a number: " 0.1 ", "-0.25 ", " 3 ".
QString printForm(double value);

// The number a text begins with: leading blanks skipped, optional sign,
// digits with a period as decimal point, optional exponent (E or D). 0 when
// the text begins with no number. Overflow gives +-infinity.
double leadingNumber(const QString& text);

// True when the text begins with a number under the rule above.
bool beginsWithNumber(const QString& text);

// Nearest 16-bit integer, a half to the even neighbour; nothing when the
// value is not finite or lies outside -32768..32767.
std::optional<int16_t> toInt16(double value);

// Same rounding, saturating at the 16-bit limits (NaN gives 0).
int16_t toInt16Saturated(double value);

} // namespace tolvane::numfmt

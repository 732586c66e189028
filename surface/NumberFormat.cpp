/*
 * Turns doubles into the text forms used by dialogs, print and digit-place patterns, reads a
 * number back from the start of a text, and rounds doubles to 16-bit integers. numberText and
 * printForm both build on generalDigits and differ only in the leading zero and the trailing
 * blank. formatPattern makes its own fixed-point digits instead. leadingNumber and
 * beginsWithNumber share scanNumber, which gathers an ASCII form that std::from_chars can parse;
 * leadingNumber settles out-of-range results itself. toInt16Saturated clamps first and then leaves
 * the rounding to toInt16.
 */
#include "surface/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace tolvane::numfmt {

namespace {

// General decimal form, 15 significant digits, exponent form outside
// 1E-04 .. 1E+15 (the %g rule), exponent written like "1E-05".
QString generalDigits(double a) {
    // Non-finite values become fixed words before QString::number sees them.
    if (std::isnan(a)) return QStringLiteral("NaN");
    if (std::isinf(a)) return QStringLiteral("Inf");
    // 'g' with 15 significant digits: 0.1 gives "0.1" and 1e-5 gives "1e-05", which the next line
    // turns into "1E-05".
    QString s = QString::number(a, 'g', 15);
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    return s;
}

bool isPlace(QChar c) {
    return c == '#' || c == '0' || c == '.';
}

} // namespace

QString numberText(double value) {
    if (value == 0) value = 0; // no "-0"
    const bool neg = value < 0;
    QString d = generalDigits(std::fabs(value));
    // The dialog form drops the leading zero: 0.05 gives "0.05", then ".05", then " .05", and -0.5
    // gives "-.5". Only magnitudes below 1 start with "0.", so 10.5 is left as it is.
    if (d.startsWith(QLatin1String("0."))) d.remove(0, 1);
    return (neg ? QStringLiteral("-") : QStringLiteral(" ")) + d;
}

QString printForm(double value) {
    if (value == 0) value = 0;
    const bool neg = value < 0;
    return (neg ? QStringLiteral("-") : QStringLiteral(" ")) + generalDigits(std::fabs(value)) +
           QLatin1Char(' ');
}

QString formatPattern(double value, const QString& pattern) {
    // The anchor is the first '#', else the first '.', else the last '0'. A pattern with none of
    // these is returned unchanged, with no number in it.
    qsizetype anchor = pattern.indexOf(QLatin1Char('#'));
    if (anchor < 0) anchor = pattern.indexOf(QLatin1Char('.'));
    if (anchor < 0) anchor = pattern.lastIndexOf(QLatin1Char('0'));
    if (anchor < 0) return pattern;
    // The run grows both ways over '#', '0' and '.', so literal zeros touching the run join it. In
    // "(x0 y0)=(#00.0" the run is "#00.0"; the "0" of "x0" is not adjacent to it and stays
    // literal.
    qsizetype from = anchor, to = anchor + 1;
    while (from > 0 && isPlace(pattern[from - 1]))
        --from;
    while (to < pattern.size() && isPlace(pattern[to]))
        ++to;
    // A run may hold only one decimal point; a second one ends it.
    const QString section = pattern.mid(from, to - from);
    qsizetype dot = section.indexOf(QLatin1Char('.'));
    QString intPlaces = dot < 0 ? section : section.left(dot);
    QString fracPlaces = dot < 0 ? QString() : section.mid(dot + 1);
    qsizetype dot2 = fracPlaces.indexOf(QLatin1Char('.'));
    QString tail;
    if (dot2 >= 0) {
        // Everything from the second point on is copied as it stands, right after the digits.
        tail = fracPlaces.mid(dot2);
        fracPlaces.truncate(dot2);
    }

    // NaN or Inf takes the run's place, so the pattern text around it survives.
    if (!std::isfinite(value))
        return pattern.left(from) + generalDigits(value) + tail + pattern.mid(to);

    // The places after the point set the rounding. The last '0' among them sets how many trailing
    // zeros stay, and the first '0' before the point sets the least count of integer digits. For
    // "#00.0" this gives nDec 1, minFrac 1 and minInt 2.
    const int nDec = int(fracPlaces.size());
    const qsizetype lastZero = fracPlaces.lastIndexOf(QLatin1Char('0'));
    const int minFrac = int(lastZero + 1);
    const qsizetype firstZero = intPlaces.indexOf(QLatin1Char('0'));
    const int minInt = firstZero < 0 ? 0 : int(intPlaces.size() - firstZero);

    // Fixed-point text of the magnitude, rounded to nDec places; the sign is added later.
    QString digits = QString::number(std::fabs(value), 'f', nDec);
    QString ip = digits, fp;
    if (nDec > 0) {
        const qsizetype p = digits.indexOf(QLatin1Char('.'));
        ip = digits.left(p);
        fp = digits.mid(p + 1);
    }
    while (fp.size() > minFrac && fp.endsWith(QLatin1Char('0')))
        fp.chop(1);
    // A lone zero integer part is dropped, so "#.#####" shows 0.5 as ".5". A '0' place brings the
    // digits back through the padding below.
    if (ip == QLatin1String("0")) ip.clear();
    while (ip.size() < minInt)
        ip.prepend(QLatin1Char('0'));

    // The minus appears only when some shown digit is non-zero, so -0.001 under "#.#" gives "."
    // rather than "-.".
    const bool nonZero = !ip.isEmpty() && ip.count(QLatin1Char('0')) != ip.size();
    const bool fracNonZero = fp.count(QLatin1Char('0')) != fp.size();
    const bool neg = value < 0 && (nonZero || fracNonZero);

    // Worked through: -3.14159 with "(x0 y0)=(#00.0" gives the digits "3.1", the integer part
    // padded to "03", and the result "(x0 y0)=(-03.1".
    QString out = pattern.left(from);
    if (neg) out += QLatin1Char('-');
    out += ip;
    if (dot >= 0) out += QLatin1Char('.') + fp;
    out += tail;
    out += pattern.mid(to);
    return out;
}

namespace {

struct Scan {
    qsizetype end = 0; // index past the number, 0 when none
    std::string text;  // normalised for from_chars
    bool negative = false;
    long long exponentSign = 0;
};

// Only ASCII digits count. A sign is read into negative and left out of text. The mantissa needs
// at least one digit on either side of the point, so "-", "." and "+." all give end 0.
Scan scanNumber(const QString& s) {
    Scan r;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        r.negative = s[i] == '-';
        ++i;
    }
    std::string mant;
    bool any = false;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) {
        mant += char(s[i].unicode());
        ++i;
        any = true;
    }
    if (i < n && s[i] == '.') {
        mant += '.';
        ++i;
        while (i < n && s[i].unicode() < 128 && s[i].isDigit()) {
            mant += char(s[i].unicode());
            ++i;
            any = true;
        }
    }
    if (!any) return r;
    // A bare leading point becomes "0.", so ".5" reaches from_chars as "0.5".
    if (mant.front() == '.') mant.insert(mant.begin(), '0');
    r.text = mant;
    r.end = i;
    // E, e, D and d all mark an exponent, which is written as 'e' for from_chars. It is taken only
    // when digits follow, so "2E" and "2E+" both end right after the "2".
    if (i < n && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        qsizetype j = i + 1;
        std::string ex = "e";
        if (j < n && (s[j] == '+' || s[j] == '-')) {
            ex += char(s[j].unicode());
            // The exponent's sign is also kept apart, because the out-of-range path in
            // leadingNumber reads only the exponent's digits.
            r.exponentSign = s[j] == '-' ? -1 : 1;
            ++j;
        }
        bool expDigits = false;
        while (j < n && s[j].unicode() < 128 && s[j].isDigit()) {
            ex += char(s[j].unicode());
            ++j;
            expDigits = true;
        }
        if (expDigits) {
            r.text += ex;
            r.end = j;
        }
    }
    return r;
}

} // namespace

bool beginsWithNumber(const QString& text) {
    return scanNumber(text).end > 0;
}

double leadingNumber(const QString& text) {
    const Scan sc = scanNumber(text);
    if (sc.end == 0) return 0;
    double v = 0;
    const char* b = sc.text.data();
    // text carries no sign, so v is the magnitude. The sign is applied at the end, which also
    // gives -infinity for a negative overflow.
    const auto res = std::from_chars(b, b + sc.text.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Overflow or underflow: the decimal order of magnitude decides. It is
        // the count of integer digits after leading zeros (or minus the zeros
        // right after the point) plus the exponent.
        const std::string& t = sc.text;
        const auto epos = t.find('e');
        const std::string m = t.substr(0, epos);
        long long order = 0;
        const auto point = m.find('.');
        const std::string ip = m.substr(0, point);
        const auto firstInt = ip.find_first_not_of('0');
        if (firstInt != std::string::npos) {
            order = (long long)(ip.size() - firstInt);
        } else if (point != std::string::npos) {
            const std::string fp = m.substr(point + 1);
            const auto firstFrac = fp.find_first_not_of('0');
            if (firstFrac == std::string::npos) return 0; // all zeros
            order = -(long long)firstFrac;
        }
        long long exponent = 0;
        if (epos != std::string::npos) {
            for (char c : t.substr(epos + 1))
                if (c >= '0' && c <= '9') exponent = std::min(exponent * 10 + (c - '0'), 1LL << 40);
            if (sc.exponentSign < 0) exponent = -exponent;
        }
        // Examples: "1e400" has order 1 and exponent 400, so it gives infinity. "0.001e-400" has
        // order -2 and exponent -400, so it gives 0.
        v = order + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (res.ec != std::errc()) {
        // Any other from_chars failure reads as 0.
        v = 0;
    }
    return sc.negative ? -v : v;
}

std::optional<int16_t> toInt16(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    // Rounding by hand, a half to even: 2.5 stays 2 and 3.5 goes to 4. -2.5 floors to -3 with frac
    // 0.5, and since -3 is odd it becomes -2.
    double f = std::floor(value);
    const double frac = value - f;
    if (frac > 0.5 || (frac == 0.5 && std::fmod(f, 2.0) != 0)) f += 1;
    // The range is checked after rounding, so 32767.5 rounds to 32768 and gives nothing, while
    // -32768.4 gives -32768.
    if (f < -32768.0 || f > 32767.0) return std::nullopt;
    return int16_t(f);
}

int16_t toInt16Saturated(double value) {
    if (std::isnan(value)) return 0;
    // Clamping at the limits first leaves toInt16 only values it accepts. Anything strictly
    // between the limits rounds into range; for example, -32767.5 rounds to the even -32768.
    if (value >= 32767.0) return 32767;
    if (value <= -32768.0) return -32768;
    return *toInt16(value);
}

} // namespace tolvane::numfmt

#include "render/RunPattern.h"

namespace tolvane {

namespace {

// The whole printf-like conversion starting at `at` (a '%'), to name it in a
// refusal: its flags, width, precision and length, and the letter ending it.
QString conversionAt(const QString& text, qsizetype at) {
    static const QString inside = QStringLiteral("0123456789-+ #.*'hljztLq");
    qsizetype end = at + 1;
    while (end < text.size() && end - at < 16 && inside.contains(text[end]))
        ++end;
    if (end < text.size()) ++end;
    return text.mid(at, end - at);
}

} // namespace

std::optional<RunPattern> parseRunPattern(const QString& text, QString* why) {
    const auto refuse = [why](const QString& reason) -> std::optional<RunPattern> {
        if (why) *why = reason;
        return std::nullopt;
    };
    RunPattern pattern;
    qsizetype number = -1, numberEnd = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('%')) continue;
        int width = 0;
        qsizetype end = -1;
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('d')) {
            end = i + 2;
        } else if (i + 3 < text.size() && text[i + 1] == QLatin1Char('0') &&
                   text[i + 2] >= QLatin1Char('1') && text[i + 2] <= QLatin1Char('9') &&
                   text[i + 3] == QLatin1Char('d')) {
            width = text[i + 2].unicode() - '0';
            end = i + 4;
        }
        if (end < 0) {
            if (i + 1 == text.size()) return refuse(QStringLiteral("ends in a lone %"));
            // Not QString::arg: the rule's own "%0Nd" would count as a marker.
            return refuse(QStringLiteral("has ") + conversionAt(text, i) +
                          QStringLiteral(", which is not %d or %0Nd"));
        }
        if (number >= 0) return refuse(QStringLiteral("has more than one %d"));
        number = i;
        numberEnd = end;
        pattern.width = width;
        i = end - 1;
    }
    if (number < 0) return refuse(QStringLiteral("has no %d"));
    pattern.prefix = text.left(number);
    pattern.suffix = text.mid(numberEnd);
    return pattern;
}

QString expandRunPattern(const RunPattern& pattern, int run) {
    QString digits = QString::number(qAbs(qint64(run)));
    // The width counts a minus sign, which goes ahead of the zeros.
    const qsizetype zeros = pattern.width - digits.size() - (run < 0 ? 1 : 0);
    if (zeros > 0) digits.prepend(QString(zeros, QLatin1Char('0')));
    if (run < 0) digits.prepend(QLatin1Char('-'));
    return pattern.prefix + digits + pattern.suffix;
}

} // namespace tolvane

#include "render/RunPattern.h"

#include <QFile>

namespace tolvane {

namespace {

// The whole printf-like conversion starting at `at` (a '%'), to name it in a
// refusal: its flags, width, precision and length, and the letter ending it.
QString conversionAt(const QByteArray& name, qsizetype at) {
    static const QByteArray inside = QByteArrayLiteral("0123456789-+ #.*'hljztLq");
    qsizetype end = at + 1;
    while (end < name.size() && end - at < 16 && inside.contains(name[end]))
        ++end;
    if (end < name.size()) ++end;
    return QFile::decodeName(name.mid(at, end - at));
}

} // namespace

std::optional<RunPattern> parseRunPattern(const QByteArray& name, QString* why) {
    const auto refuse = [why](const QString& reason) -> std::optional<RunPattern> {
        if (why) *why = reason;
        return std::nullopt;
    };
    RunPattern pattern;
    qsizetype number = -1, numberEnd = -1;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] != '%') continue;
        int width = 0;
        qsizetype end = -1;
        if (i + 1 < name.size() && name[i + 1] == 'd') {
            end = i + 2;
        } else if (i + 3 < name.size() && name[i + 1] == '0' && name[i + 2] >= '1' &&
                   name[i + 2] <= '9' && name[i + 3] == 'd') {
            width = name[i + 2] - '0';
            end = i + 4;
        }
        if (end < 0) {
            if (i + 1 == name.size()) return refuse(QStringLiteral("ends in a lone %"));
            // Not QString::arg: the rule's own "%0Nd" would count as a marker.
            return refuse(QStringLiteral("has ") + conversionAt(name, i) +
                          QStringLiteral(", which is not %d or %0Nd"));
        }
        if (number >= 0) return refuse(QStringLiteral("has more than one %d"));
        number = i;
        numberEnd = end;
        pattern.width = width;
        i = end - 1;
    }
    if (number < 0) return refuse(QStringLiteral("has no %d"));
    pattern.prefix = name.left(number);
    pattern.suffix = name.mid(numberEnd);
    return pattern;
}

std::optional<RunPattern> parseRunPattern(const QString& name, QString* why) {
    return parseRunPattern(QFile::encodeName(name), why);
}

QByteArray runFileName(const RunPattern& pattern, int run) {
    QByteArray digits = QByteArray::number(qAbs(qint64(run)));
    // The width counts a minus sign, which goes ahead of the zeros.
    const qsizetype zeros = pattern.width - digits.size() - (run < 0 ? 1 : 0);
    if (zeros > 0) digits.prepend(QByteArray(zeros, '0'));
    if (run < 0) digits.prepend('-');
    return pattern.prefix + digits + pattern.suffix;
}

QString expandRunPattern(const RunPattern& pattern, int run) {
    return QFile::decodeName(runFileName(pattern, run));
}

} // namespace tolvane

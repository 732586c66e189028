#include "core/Options.h"

#include "surface/NumberFormat.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>

#include <cmath>

#include <optional>

namespace tolvane {

namespace {

class FieldReader {
  public:
    explicit FieldReader(QString text) : s_(std::move(text)) {}

    std::optional<QString> next() {
        const qsizetype n = s_.size();
        while (p_ < n && (s_[p_] == ' ' || s_[p_] == '\t' || s_[p_] == '\r' || s_[p_] == '\n'))
            ++p_;
        if (p_ >= n) return std::nullopt;
        QString field;
        if (s_[p_] == '"') {
            const qsizetype close = s_.indexOf(QLatin1Char('"'), p_ + 1);
            const qsizetype end = close < 0 ? n : close;
            field = s_.mid(p_ + 1, end - p_ - 1);
            p_ = close < 0 ? n : close + 1;
            // Whatever follows the closing quote up to the delimiter is dropped.
            while (p_ < n && s_[p_] != ',' && s_[p_] != '\r' && s_[p_] != '\n')
                ++p_;
        } else {
            const qsizetype start = p_;
            while (p_ < n && s_[p_] != ',' && s_[p_] != '\r' && s_[p_] != '\n')
                ++p_;
            field = s_.mid(start, p_ - start).trimmed();
        }
        if (p_ < n && s_[p_] == ',') {
            ++p_;
        } else if (p_ < n) {
            if (s_[p_] == '\r' && p_ + 1 < n && s_[p_ + 1] == '\n') ++p_;
            ++p_;
        }
        return field;
    }

  private:
    QString s_;
    qsizetype p_ = 0;
};

} // namespace

OptionLoad LoadOption(State& st, const QString& path) {
    OptionLoad res;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return res;
    res.found = true;
    // Eleven short fields; a larger file holds nothing more that is read.
    const QByteArray bytes = f.read(1 << 20);
    f.close();
    FieldReader reader(QString::fromLocal8Bit(bytes));

    double* numeric[] = {&st.clight, &st.omega1, &st.omega2, &st.accel, &st.dtime1,
                         &st.dtime2, &st.dtime3, &st.rmax1,  &st.rmax2, &st.rmax3};
    for (double* target : numeric) {
        const auto field = reader.next();
        if (!field) return res;
        if (!field->isEmpty() && !numfmt::beginsWithNumber(*field)) return res;
        *target = numfmt::leadingNumber(*field);
        ++res.fields;
    }
    const auto browser = reader.next();
    if (!browser) return res;
    st.browserPath = *browser;
    ++res.fields;
    return res;
}

QString optionNumber(double value) {
    // The reader turns an overflowing exponent into an infinite value.
    if (std::isinf(value)) return value > 0 ? QStringLiteral("1E+999") : QStringLiteral("-1E+999");
    if (std::isnan(value)) return QStringLiteral("0");
    if (value == 0) return std::signbit(value) ? QStringLiteral("-0") : QStringLiteral("0");
    // Plain decimals where they stay short (0.0005 rather than 5e-04).
    const double a = std::fabs(value);
    const char form = a >= 1e-5 && a < 1e15 ? 'f' : 'g';
    return QString::number(value, form, QLocale::FloatingPointShortest);
}

bool writeOptionFile(const State& st, const QString& path, QString* error) {
    auto line = [](std::initializer_list<double> values) {
        QStringList fields;
        for (double v : values)
            fields << optionNumber(v);
        return fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    };
    const QString text = line({st.clight, st.omega1, st.omega2, st.accel}) +
                         line({st.dtime1, st.dtime2, st.dtime3, st.rmax1, st.rmax2, st.rmax3}) +
                         QLatin1Char('"') + st.browserPath + QStringLiteral("\"\r\n");
    const QByteArray bytes = text.toLocal8Bit();
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        if (error) *error = f.errorString();
        return false;
    }
    return true;
}

} // namespace tolvane

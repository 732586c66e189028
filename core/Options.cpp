#include "core/Options.h"

#include "core/FileRead.h"
#include "core/Parameters.h"
#include "core/WholeFile.h"

#include "surface/NumberFormat.h"

#include <QLocale>

#include <algorithm>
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
            unterminated_ = close < 0;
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

    bool unterminatedQuote() const { return unterminated_; }

  private:
    QString s_;
    qsizetype p_ = 0;
    bool unterminated_ = false;
};

} // namespace

const QStringList& optionFieldNames() {
    static const QStringList names = [] {
        QStringList n;
        for (const Parameter* p : parametersOf(ParamHome::Option))
            n << p->qname();
        return n;
    }();
    return names;
}

namespace {
constexpr qint64 kReadLimit = 1 << 20;

uint16_t allOptionsNotRead() {
    return uint16_t((1u << numericOptions().size()) - 1);
}
} // namespace

OptionLoad readOptions(State& st, const QByteArray& bytes, bool whole, const QString& name) {
    OptionLoad res;
    res.found = true;
    FieldReader reader(QString::fromLocal8Bit(bytes));
    const int numeric = int(numericOptions().size());
    // Fields read as an infinite value (".1e400"): kept, so that the runs that
    // use them refuse them by name, and told at start-up.
    QStringList unusable;
    auto finish = [&](QString why) {
        // The numeric fields from where reading stopped on keep whatever the
        // state held: not given by this file.
        st.frm.optionsNotRead = 0;
        for (int i = res.fields; i < numeric; ++i)
            st.frm.optionsNotRead |= uint16_t(1u << i);
        if (!why.isEmpty())
            why = QStringLiteral("The options file \"%1\" could not be read from its field "
                                 "%2 (%3) on: %4\r\nThe values before it are used; the "
                                 "others were not read: set them in Tools > Option...")
                      .arg(name)
                      .arg(res.fields + 1)
                      .arg(optionFieldNames().value(res.fields), why);
        if (!unusable.isEmpty())
            why.prepend(QStringLiteral("The options file \"%1\" holds a value that is not a "
                                       "finite number in %2.\r\nThe pictures that use it are "
                                       "refused; set it in Tools > Option...%3")
                            .arg(name, unusable.join(QStringLiteral(", ")),
                                 why.isEmpty() ? QString() : QStringLiteral("\r\n")));
        res.problem = why;
        return res;
    };
    auto ended = [&]() {
        // A file that merely ends early is read as far as it goes; one cut at
        // the reading limit is not. Either way the user is told which fields
        // were not read: they leave values unset that the pictures need.
        if (!whole) return finish(QStringLiteral("the file is larger than 1 MiB."));
        if (reader.unterminatedQuote())
            return finish(QStringLiteral("its opening double quote has no closing one."));
        if (res.fields > kFirstLineFields)
            return finish(QStringLiteral("the file ends before it."));
        // An empty file, or one of the first line only, leaves the time steps
        // and radii unread: the pictures would be refused for a time step of
        // 0, or be blank, with nothing said of the file.
        const QString missing =
            QStringLiteral("The options file \"") + name +
            (res.fields == 0
                 ? QStringLiteral("\" is empty; no option was read from it.")
                 : QStringLiteral("\" ends after its field ") + QString::number(res.fields) +
                       QStringLiteral(" (") + optionFieldNames().value(res.fields - 1) +
                       QStringLiteral("): ") +
                       optionFieldNames().mid(res.fields).join(QStringLiteral(", ")) +
                       QStringLiteral(" were not read."));
        finish({});
        res.problem =
            res.problem.isEmpty() ? missing : res.problem + QStringLiteral("\r\n") + missing;
        res.problem += QStringLiteral("\r\nSet them in Tools > Option...");
        return res;
    };

    for (const Parameter* p : numericOptions()) {
        double* target = &(st.*p->number);
        const auto field = reader.next();
        if (!field) return ended();
        if (reader.unterminatedQuote())
            return finish(QStringLiteral("its opening double quote has no closing one."));
        QString shown = field->left(40);
        for (QChar& c : shown)
            if (!c.isPrint() || c == QChar::ReplacementCharacter) c = QLatin1Char('?');
        if (!field->isEmpty() && !numfmt::beginsWithNumber(*field))
            return finish(QStringLiteral("\"%1\" is not a number.").arg(shown));
        *target = numfmt::leadingNumber(*field);
        if (!std::isfinite(*target))
            unusable << QStringLiteral("%1 (\"%2\")").arg(optionFieldNames()[res.fields], shown);
        ++res.fields;
    }
    const auto browser = reader.next();
    if (!browser) return ended();
    if (reader.unterminatedQuote())
        return finish(QStringLiteral("its opening double quote has no closing one."));
    st.browserPath = *browser;
    ++res.fields;
    return finish({});
}

std::optional<QString> missingOptionsRefusal(const State& st,
                                             std::initializer_list<double State::*> needed) {
    const std::vector<const Parameter*> options = numericOptions();
    QStringList missing;
    // In the file's order; a value start-up puts in place of a 0 is there.
    for (size_t i = 0; i < options.size(); ++i) {
        double State::*member = options[i]->number;
        if (std::find(needed.begin(), needed.end(), member) != needed.end() &&
            options[i]->ifZero == 0 && (st.frm.optionsNotRead & (1u << i)) && st.*member == 0)
            missing << options[i]->qname();
    }
    if (missing.isEmpty()) return std::nullopt;
    return QStringLiteral("The options file did not give %1, which this picture needs; it "
                          "would be drawn blank.\r\nSet %2 in Tools > Option...")
        .arg(missing.join(QStringLiteral(", ")),
             missing.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
}

OptionLoad LoadOption(State& st, const FileName& path) {
    // Eleven short fields; a larger file holds nothing more that is read.
    const FileRead file = readFileStart(path, kReadLimit);
    const QString name = path.lastPart().display();
    if (file.status == FileRead::Status::Missing) return {};
    if (!file.read()) {
        OptionLoad res;
        res.found = true;
        // Reading a pipe could wait for ever; a folder holds no options.
        // One that is there but not for us (no permission) is no missing file.
        res.problem =
            file.status == FileRead::Status::Unreadable
                ? QStringLiteral("The options file \"") + name +
                      QStringLiteral("\" cannot be read: ") + file.reason
                : QStringLiteral("The options file \"%1\" is not a regular file and was not "
                                 "read.")
                      .arg(name);
        st.frm.optionsNotRead = allOptionsNotRead();
        return res;
    }
    return readOptions(st, file.bytes, file.whole, name);
}

OptionLoad LoadOption(State& st, const QString& path) {
    return LoadOption(st, FileName::fromQString(path));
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

QByteArray optionFileBytes(const State& st) {
    QString text;
    int place = 0;
    for (const Parameter* p : numericOptions()) {
        text += optionNumber(st.*p->number);
        ++place;
        text += place == kFirstLineFields || place == int(numericOptions().size())
                    ? QStringLiteral("\r\n")
                    : QStringLiteral(",");
    }
    return (text + QLatin1Char('"') + st.browserPath + QStringLiteral("\"\r\n")).toLocal8Bit();
}

bool writeOptionFile(const State& st, const QString& path, QString* error) {
    WholeFile f(path);
    if (f.open() && f.write(optionFileBytes(st)) && f.commit()) return true;
    if (error) *error = f.error();
    return false;
}

} // namespace tolvane

#include "core/Options.h"

#include "core/FileRead.h"
#include "core/Parameters.h"
#include "core/WholeFile.h"

#include "surface/NumberFormat.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>

#include <optional>

namespace tolvane {

namespace {
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(Options)
};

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
            why = Txt::tr("The options file \"%1\" could not be read from its field "
                          "%2 (%3) on: %4\r\nThe values before it are used; the "
                          "others were not read: set them in Tools > Option...")
                      .arg(name)
                      .arg(res.fields + 1)
                      .arg(optionFieldNames().value(res.fields), why);
        if (!unusable.isEmpty())
            why.prepend(Txt::tr("The options file \"%1\" holds a value that is not a "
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
        if (!whole) return finish(Txt::tr("the file is larger than 1 MiB."));
        if (reader.unterminatedQuote())
            return finish(Txt::tr("its opening double quote has no closing one."));
        if (res.fields > kFirstLineFields) return finish(Txt::tr("the file ends before it."));
        // An empty file, or one of the first line only, leaves the time steps
        // and radii unread: the pictures would be refused for a time step of
        // 0, or be blank, with nothing said of the file.
        const QString missing =
            res.fields == 0
                ? Txt::tr("The options file \"%1\" is empty; no option was read from it.").arg(name)
                : Txt::tr("The options file \"%1\" ends after its field %2 (%3): %4 were not read.")
                      .arg(name, QString::number(res.fields),
                           optionFieldNames().value(res.fields - 1),
                           optionFieldNames().mid(res.fields).join(QStringLiteral(", ")));
        finish({});
        res.problem =
            res.problem.isEmpty() ? missing : res.problem + QStringLiteral("\r\n") + missing;
        res.problem += QStringLiteral("\r\n") + Txt::tr("Set them in Tools > Option...");
        return res;
    };

    for (const Parameter* p : numericOptions()) {
        double* target = &(st.*p->number);
        const auto field = reader.next();
        if (!field) return ended();
        if (reader.unterminatedQuote())
            return finish(Txt::tr("its opening double quote has no closing one."));
        QString shown = field->left(40);
        for (QChar& c : shown)
            if (!c.isPrint() || c == QChar::ReplacementCharacter) c = QLatin1Char('?');
        if (!field->isEmpty() && !numfmt::beginsWithNumber(*field))
            return finish(Txt::tr("\"%1\" is not a number.").arg(shown));
        *target = numfmt::leadingNumber(*field);
        if (!std::isfinite(*target))
            unusable << QStringLiteral("%1 (\"%2\")").arg(optionFieldNames()[res.fields], shown);
        ++res.fields;
    }
    const auto browser = reader.next();
    if (!browser) return ended();
    if (reader.unterminatedQuote())
        return finish(Txt::tr("its opening double quote has no closing one."));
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
    return (missing.size() == 1
                ? Txt::tr("The options file did not give %1, which this picture needs; it would "
                          "be drawn blank.\r\nSet it in Tools > Option...")
                : Txt::tr("The options file did not give %1, which this picture needs; it would "
                          "be drawn blank.\r\nSet them in Tools > Option..."))
        .arg(missing.join(QStringLiteral(", ")));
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
                ? Txt::tr("The options file \"%1\" cannot be read: %2").arg(name, file.reason)
                : Txt::tr("The options file \"%1\" is not a regular file and was not "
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

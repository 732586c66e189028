/*
 * Builds the roff manual page from a parsed help and a template. Text is escaped for roff, and
 * option terms and the synopsis get font changes. Plain blocks fill @PLAIN@ as paragraphs; each
 * list and labelled line becomes one section in @SECTIONS@, in the help's order. pageDate takes
 * the page's date from SOURCE_DATE_EPOCH when it holds a usable number.
 */
#include "docs/ManPage.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

namespace tolvane::docs {

// Backslashes become \e. Each '-' becomes \-, so options print as minus signs, not hyphens.
QString roffText(const QString& text) {
    QString out;
    out.reserve(text.size() + 16);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\e");
        else if (c == QLatin1Char('-'))
            out += QLatin1String("\\-");
        else
            out += c;
    }
    // A line may not start with a control character.
    if (out.startsWith(QLatin1Char('.')) || out.startsWith(QLatin1Char('\'')))
        out.prepend(QLatin1String("\\&"));
    return out;
}

QString roffTerm(const QString& term) {
    // A token is an <ARG> part, a run of other non-blank, non-comma characters, or a run of blanks
    // and commas. "--set <NAME=TEXT>" gives "\fB\-\-set\fR \fINAME=TEXT\fR".
    static const QRegularExpression token(QStringLiteral("<([^>]*)>|([^\\s<,]+)|([\\s,]+)"));
    QString out;
    auto it = token.globalMatch(term);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // A bare "<>" matches the first alternative with an empty capture and takes this branch,
        // giving empty italic markers.
        if (m.capturedLength(1) > 0 || m.captured(0) == QLatin1String("<>"))
            out += QLatin1String("\\fI") + roffText(m.captured(1)) + QLatin1String("\\fR");
        else if (m.capturedLength(2) > 0)
            out += QLatin1String("\\fB") + roffText(m.captured(2)) + QLatin1String("\\fR");
        else
            out += m.captured(3);
    }
    return out;
}

namespace {

QString synopsis(const QString& usage) {
    // "tolvane-render COMMAND [options]": the program bold, the rest as
    // written, capital words italic.
    static const QRegularExpression word(QStringLiteral("\\b([A-Z][A-Z_=]+|options)\\b"));
    // A usage with no blank is all program name, with an empty line after the .B line.
    const qsizetype sp = usage.indexOf(QLatin1Char(' '));
    const QString program = sp < 0 ? usage : usage.left(sp);
    QString rest = sp < 0 ? QString() : roffText(usage.mid(sp + 1));
    // Runs after escaping. "tolvane-render COMMAND [options]" gives ".B tolvane\-render" and then
    // "\fICOMMAND\fR [\fIoptions\fR]".
    rest.replace(word, QStringLiteral("\\fI\\1\\fR"));
    return QStringLiteral(".B %1\n%2").arg(roffText(program), rest);
}

QString sectionTitle(const QString& title) {
    // "Dialog fields (--set)" gives .SH "DIALOG FIELDS"; the quotes keep the blank inside one
    // argument.
    return QStringLiteral(".SH \"%1\"").arg(roffText(plainLabel(title).toUpper()));
}

} // namespace

QString simpleManPage(const QString& templ, const QString& version, const QString& date) {
    QString page = templ;
    page.replace(QLatin1String("@VERSION@"), roffText(version));
    page.replace(QLatin1String("@DATE@"), date); // digits and hyphens, which .TH takes as they are
    return page;
}

QString pageDate(const QByteArray& sourceDateEpoch, const QString& fallback) {
    bool ok = false;
    // Trimmed, so a trailing newline does not make the value rejected. A value that is not a whole
    // number, or is negative, gives the fallback.
    const qlonglong seconds = sourceDateEpoch.trimmed().toLongLong(&ok);
    // Beyond year 9999 a date no longer has the form of a page date.
    if (!ok || seconds < 0 || seconds > 253402300799LL) return fallback;
    // Formatted in UTC, so the date does not depend on the build machine's time zone.
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd"));
}

QString manPage(const QString& templ, const HelpText& help, const QString& version,
                const QString& date) {
    QStringList plain;
    QStringList sections;
    for (const HelpBlock& b : help.blocks) {
        switch (b.kind) {
        case HelpBlock::Kind::Plain:
            plain << QStringLiteral(".PP") << roffText(b.text);
            break;
        case HelpBlock::Kind::List:
            sections << sectionTitle(b.title);
            for (const HelpEntry& e : b.entries)
                sections << QStringLiteral(".TP") << roffTerm(e.term) << roffText(e.text);
            break;
        case HelpBlock::Kind::Labelled: {
            sections << sectionTitle(b.title);
            const QString note = labelNote(b.title);
            const QList<HelpEntry> items = numberedItems(b.text);
            // Each numbered item becomes a tagged paragraph with its number in bold. The term
            // holds digits only, so it needs no escaping.
            if (!items.isEmpty()) {
                for (const HelpEntry& e : items)
                    sections << QStringLiteral(".TP") << QStringLiteral(".B ") + e.term
                             << roffText(e.text);
            } else {
                // Otherwise the note, dropped from the section title, leads the text, as in
                // "--set, --second: x0, ...".
                sections << roffText(note.isEmpty() ? b.text
                                                    : note + QStringLiteral(": ") + b.text);
            }
            break;
        }
        }
    }
    // Version and date are filled first, so a placeholder inside the help's own text is never
    // taken for them.
    QString page = simpleManPage(templ, version, date);
    page.replace(QLatin1String("@SYNOPSIS@"), synopsis(help.usage));
    page.replace(QLatin1String("@DESCRIPTION@"), roffText(help.description));
    page.replace(QLatin1String("@PLAIN@"), plain.join(QLatin1Char('\n')));
    page.replace(QLatin1String("@SECTIONS@"), sections.join(QLatin1Char('\n')));
    return page;
}

} // namespace tolvane::docs

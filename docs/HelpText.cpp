/*
 * Reads the renderer's --help back into usage, description and blocks. Lines lose trailing CRs and
 * blanks and are grouped into paragraphs at blank lines. The first paragraph gives the usage and
 * description. Each later paragraph becomes a list if it opens with a lone "Title:" line, else a
 * run of labelled and plain lines. Helpers split a labelled text into numbered items and a label
 * into its plain name and its note in parentheses.
 */
#include "docs/HelpText.h"

#include <QRegularExpression>
#include <QStringList>

namespace tolvane::docs {

namespace {

// Counts leading spaces only; a tab counts as text.
int indentOf(const QString& line) {
    int n = 0;
    while (n < line.size() && line.at(n) == QLatin1Char(' '))
        ++n;
    return n;
}

HelpEntry splitEntry(const QString& content) {
    // Term and text stand two or more blanks apart; a term as long as its
    // column is followed by one blank only.
    static const QRegularExpression gap(QStringLiteral("\\s{2,}"));
    QRegularExpressionMatch m = gap.match(content);
    // Splits at the first run of two or more blanks, else at the first single blank. A term with
    // no blank at all has an empty text.
    qsizetype at = m.hasMatch() ? m.capturedStart() : content.indexOf(QLatin1Char(' '));
    if (at < 0) return {content, {}};
    return {content.left(at), content.mid(at).trimmed()};
}

void appendText(QString& to, const QString& more) {
    if (more.isEmpty()) return;
    if (!to.isEmpty()) to += QLatin1Char(' ');
    to += more;
}

} // namespace

// A labelled block also matches by its label without the part in parentheses, so "Dialog fields"
// finds "Dialog fields (--set, --second)". The first match wins.
const HelpBlock* HelpText::find(const QString& title) const {
    for (const HelpBlock& b : blocks)
        if (b.title == title ||
            (b.kind == HelpBlock::Kind::Labelled && plainLabel(b.title) == title))
            return &b;
    return nullptr;
}

bool parseHelp(const QString& text, HelpText& help, QString* error) {
    help = HelpText();
    QStringList lines = text.split(QLatin1Char('\n'));
    // A line of blanks only becomes empty here, so it separates paragraphs just like an empty
    // line.
    for (QString& l : lines)
        while (l.endsWith(QLatin1Char('\r')) || l.endsWith(QLatin1Char(' ')))
            l.chop(1);

    // Paragraphs: runs of lines between blank lines.
    QList<QStringList> paragraphs;
    QStringList current;
    for (const QString& l : lines) {
        if (l.isEmpty()) {
            if (!current.isEmpty()) paragraphs.append(current);
            current.clear();
        } else {
            current.append(l);
        }
    }
    if (!current.isEmpty()) paragraphs.append(current);

    static const QLatin1String usage("Usage: ");
    // No stored paragraph is empty, so first() of the first one always exists here.
    if (paragraphs.isEmpty() || !paragraphs.first().first().startsWith(usage)) {
        if (error) *error = QStringLiteral("the help does not begin with \"Usage: \"");
        return false;
    }
    const QStringList first = paragraphs.takeFirst();
    help.usage = first.first().mid(usage.size()).trimmed();
    for (qsizetype i = 1; i < first.size(); ++i)
        appendText(help.description, first.at(i).trimmed());

    // A list title is a line that starts with a non-blank and whose only colon ends it. A label
    // starts with a capital letter, runs up to 61 characters and is followed by a colon and
    // blanks.
    static const QRegularExpression listTitle(QStringLiteral("^(\\S[^:]*):$"));
    static const QRegularExpression labelled(QStringLiteral("^([A-Z][^:]{0,60}):\\s+(.*)$"));
    for (const QStringList& p : paragraphs) {
        const QRegularExpressionMatch t = listTitle.match(p.first());
        // A title line with no entries under it falls through and is read as a plain or labelled
        // line instead.
        if (t.hasMatch() && p.size() > 1) {
            HelpBlock b;
            b.kind = HelpBlock::Kind::List;
            b.title = t.captured(1);
            // The first entry's indent sets the level. A deeper line continues the last entry's
            // text; a line at that indent or less starts a new entry.
            const int entryIndent = indentOf(p.at(1));
            for (qsizetype i = 1; i < p.size(); ++i) {
                const QString& l = p.at(i);
                if (indentOf(l) > entryIndent && !b.entries.isEmpty())
                    appendText(b.entries.last().text, l.trimmed());
                else
                    b.entries.append(splitEntry(l.trimmed()));
            }
            help.blocks.append(b);
            continue;
        }
        for (const QString& l : p) {
            const QRegularExpressionMatch m = labelled.match(l);
            // An indented line continues the last block of any kind, even one from an earlier
            // paragraph, before any label is tried.
            const bool continues = indentOf(l) > 0 && !help.blocks.isEmpty();
            if (continues) {
                appendText(help.blocks.last().text, l.trimmed());
            } else if (m.hasMatch()) {
                HelpBlock b;
                b.kind = HelpBlock::Kind::Labelled;
                b.title = m.captured(1);
                b.text = m.captured(2).trimmed();
                help.blocks.append(b);
            } else if (!help.blocks.isEmpty() &&
                       help.blocks.last().kind == HelpBlock::Kind::Plain && &l != &p.first()) {
                appendText(help.blocks.last().text, l);
            } else {
                HelpBlock b;
                b.kind = HelpBlock::Kind::Plain;
                b.text = l;
                help.blocks.append(b);
            }
        }
    }
    return true;
}

// Splits at a comma followed by blanks, a number and a blank. "0 done, 1 a file, 2 usage error."
// gives (0, "done"), (1, "a file"), (2, "usage error"). Fewer than two parts, or any part not led
// by a number, gives an empty list.
QList<HelpEntry> numberedItems(const QString& text) {
    static const QRegularExpression split(QStringLiteral(",\\s+(?=\\d+\\s)"));
    static const QRegularExpression item(QStringLiteral("^(\\d+)\\s+(.+)$"));
    QList<HelpEntry> items;
    const QStringList parts = text.split(split);
    if (parts.size() < 2) return {};
    for (const QString& part : parts) {
        const QRegularExpressionMatch m = item.match(part.trimmed());
        if (!m.hasMatch()) return {};
        items.append({m.captured(1), m.captured(2)});
    }
    if (items.last().text.endsWith(QLatin1Char('.'))) items.last().text.chop(1);
    return items;
}

QString plainLabel(const QString& label) {
    // Removes each parenthesised part together with the blanks before it.
    static const QRegularExpression paren(QStringLiteral("\\s*\\([^)]*\\)"));
    return QString(label).remove(paren).trimmed();
}

QString labelNote(const QString& label) {
    // Only the first pair of parentheses counts.
    static const QRegularExpression paren(QStringLiteral("\\(([^)]*)\\)"));
    const QRegularExpressionMatch m = paren.match(label);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace tolvane::docs

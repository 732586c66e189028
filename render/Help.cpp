/*
 * Builds the text the renderer prints in place of a picture: the full --help page, the --list of
 * picture commands and the tab-separated --list-parameters lines. helpText takes Qt's option help,
 * swaps its first line for a usage line naming kProgram, and appends three sections built here
 * from the command table: each picture command with its menu path, each dialog with its fields and
 * the commands that ask it, and fixed notes. Both the dialog section and the notes pass through
 * wrapped so that long lines break the way Qt breaks its options.
 */
#include "render/Help.h"

#include "app/CommandTable.h"
#include "core/Parameters.h"
#include "render/Usage.h"

#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace tolvane {

namespace {

// Text breaks out to the shared return. parameterLine also gets "text" for a field that has no
// parameter row, because it passes Text in that case.
QString kindName(ParamKind kind) {
    switch (kind) {
    case ParamKind::Number:
        return QStringLiteral("number");
    case ParamKind::Whole:
        return QStringLiteral("whole");
    case ParamKind::List:
        return QStringLiteral("list");
    case ParamKind::Text:
        break;
    }
    return QStringLiteral("text");
}

// The field's row is looked up by name in its dialog's parameter home. With no row, the kind is
// "text" and both unit and range are "-". An empty unit string also becomes "-". For a list the
// range is its choices, as in "a|b"; otherwise it is MIN..MAX through formatNumber, such as
// "0..10". The trailing newline lets parameterList concatenate these lines.
QString parameterLine(const QString& option, DialogId id, const DialogField& f) {
    const Parameter* row = findParameter(paramHomeOf(id), f.name);
    const QString unit = row && *row->unit ? QString::fromUtf8(row->unit) : QStringLiteral("-");
    const QString range =
        !row ? QStringLiteral("-")
        : row->kind == ParamKind::List
            ? row->choiceList().join(QLatin1Char('|'))
            : formatNumber(row->minimum) + QStringLiteral("..") + formatNumber(row->maximum);
    return QStringList{option, f.name, kindName(row ? row->kind : ParamKind::Text), unit, range}
               .join(QLatin1Char('\t')) +
           QLatin1Char('\n');
}

// Each picture with its menu path ("Coulomb > Rest Source"): several menus
// have an item of the same caption.
QString commandList() {
    // The widest renderer name sets the first column. The negative field width in arg pads on the
    // right, so with "ab" and "abcd" the first becomes "ab  " and the captions line up.
    const std::vector<const Command*> pictures = pictureCommands();
    qsizetype width = 0;
    for (const Command* c : pictures)
        width = std::max(width, qsizetype(qstrlen(c->render)));
    QStringList lines;
    for (const Command* c : pictures) {
        QStringList path{plainCaption(QString::fromUtf8(c->caption))};
        // Walks the `under` chain upward, prepending each parent's caption so the path reads from
        // the top menu down. It stops at a command with no `under` or one whose parent findCommand
        // does not find.
        for (const Command* m = c->under ? findCommand(QLatin1String(c->under)) : nullptr; m;
             m = m->under ? findCommand(QLatin1String(m->under)) : nullptr)
            path.prepend(plainCaption(QString::fromUtf8(m->caption)));
        lines << QStringLiteral("  %1  %2")
                     .arg(QLatin1String(c->render), -int(width))
                     .arg(path.join(QStringLiteral(" > ")));
    }
    return lines.join(QLatin1Char('\n'));
}

// A field with choices shows them after its name, as "mode (a|b)".
QString fieldNames(DialogId id) {
    QStringList names;
    for (const DialogField& f : dialogFields(id))
        names << (f.choices.isEmpty()
                      ? f.name
                      : QStringLiteral("%1 (%2)").arg(f.name, f.choices.join(QLatin1Char('|'))));
    return names.join(QStringLiteral(", "));
}

// Each dialog once, with the commands that ask it and its fields.
QString fieldList() {
    // Dialogs keep the order in which the commands first ask them, found by a linear search. Each
    // dialog's list holds each renderer name only once, even when one command asks that dialog in
    // both phases.
    std::vector<std::pair<DialogId, QStringList>> dialogs;
    for (const Command* c : pictureCommands())
        for (DialogId id : c->dialogs) {
            // None fills a phase slot that asks no dialog.
            if (id == DialogId::None) continue;
            auto it = std::find_if(dialogs.begin(), dialogs.end(),
                                   [id](const auto& d) { return d.first == id; });
            if (it == dialogs.end()) it = dialogs.insert(dialogs.end(), {id, {}});
            const QString name = QLatin1String(c->render);
            if (!it->second.contains(name)) it->second << name;
        }
    QStringList lines;
    for (const auto& [id, users] : dialogs)
        lines << QStringLiteral("  %1  %2\n").arg(dialogName(id), fieldNames(id)) +
                     wrapped(QStringLiteral("      (asked by %1)")
                                 .arg(users.join(QStringLiteral(", "))),
                             6);
    return lines.join(QLatin1Char('\n'));
}

QString notes() {
    QStringList notes{
        QStringLiteral("Each engine run prints engine=NAME steps=N points=N t=T [last_y=Y] "
                       "end=radius|limit|stopped|refused|empty. A run whose time, position or "
                       "velocity stops being a finite number, or whose time step no longer "
                       "changes the time, ends at once as refused."),
        QStringLiteral("Memory: what a run holds at once (each job's picture, WxH times 4 bytes "
                       "at --scale, the copies made for writing, a GIF's frames, and each vector "
                       "picture's recording of at most 2000000 drawing calls) may take 1 GiB; "
                       "more is refused before any run. A vector picture of more calls stops its "
                       "run, and nothing is written."),
        QStringLiteral("Exit status: 0 done (a cancel included), 1 a file or standard output "
                       "could not be read or written, or a picture's memory could not be had, 2 "
                       "usage error, 3 a run was refused, had no node to draw or passed the "
                       "vector bound (the reason on standard error). Two outputs naming one file "
                       "are a usage error.")};
    // The notes start with no blanks, so each one's first line begins at column 0 and every
    // further line is indented by 2.
    for (QString& n : notes)
        n = wrapped(n, 2);
    return notes.join(QLatin1Char('\n'));
}

} // namespace

// Blanks leading the first line are kept as written. The rest is split at blanks, so runs of
// blanks collapse to one. A word starts a new line only when the current line already holds a
// word, which means a word longer than the width sits alone on an over-long line. A line that is
// empty or all blanks comes back as its leading blanks.
QString wrapped(const QString& line, int indent) {
    constexpr qsizetype kWidth = 79;
    qsizetype lead = 0;
    while (lead < line.size() && line.at(lead) == QLatin1Char(' '))
        ++lead;
    QStringList lines;
    QString current = line.left(lead);
    bool first = true; // the current line has no word yet
    for (const QString& word : line.mid(lead).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 counts the blank before the word, so a line ending exactly at column 79 is kept.
        if (!first && current.size() + 1 + word.size() > kWidth) {
            lines << current;
            current = QString(indent, QLatin1Char(' '));
            first = true;
        }
        if (!first) current += QLatin1Char(' ');
        current += word;
        first = false;
    }
    lines << current;
    return lines.join(QLatin1Char('\n'));
}

QString helpText(const QCommandLineParser& p) {
    QString text = p.helpText();
    // Without an application object the parser cannot know the program's name.
    const qsizetype eol = text.indexOf(QLatin1Char('\n'));
    text =
        QStringLiteral("Usage: %1 COMMAND [options]").arg(QLatin1String(kProgram)) + text.mid(eol);
    return text + QStringLiteral("\nCommands:\n") + commandList() +
           QStringLiteral("\n\nDialog fields (--set, --second):\n") + fieldList() +
           QStringLiteral("\n\n") + notes() + QLatin1Char('\n');
}

// One "render object" line per picture command, in the table's order, separated by a single blank.
QString pictureList() {
    QString text;
    for (const Command* c : pictureCommands())
        text += QStringLiteral("%1 %2\n").arg(QLatin1String(c->render), QLatin1String(c->object));
    return text;
}

// The first slot's dialog is typed with --set and any later one with --second. None slots are
// skipped, so a command whose first slot is None lists only --second lines.
QString parameterList(const Command& cmd) {
    QString text;
    for (size_t phase = 0; phase < cmd.dialogs.size(); ++phase) {
        const DialogId id = cmd.dialogs[phase];
        if (id == DialogId::None) continue;
        const QString option = phase ? QStringLiteral("--second") : QStringLiteral("--set");
        for (const DialogField& f : dialogFields(id))
            text += parameterLine(option, id, f);
    }
    return text;
}

} // namespace tolvane

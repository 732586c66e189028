#pragma once
// tolvane-render's --help, read back into its parts, so that the manual page
// and the HTML manual are made from it and cannot tell anything else.
//
//   Usage: tolvane-render COMMAND [options]     usage
//   Runs one picture command ...                description
//
//   Options:                                    a list: "Title:" and indented
//     --set <NAME=TEXT>   Types TEXT ...        entries, term and text; deeper
//                         continued here.       lines continue the text
//
//   Dialog fields (--set, --second): x0, ...    a labelled line
//   Each engine run prints ...                  a plain line
#include <QList>
#include <QString>

namespace tolvane::docs {

struct HelpEntry {
    QString term; // "--set <NAME=TEXT>", "rest-source"
    QString text;
};

struct HelpBlock {
    enum class Kind { List, Labelled, Plain };
    Kind kind = Kind::Plain;
    QString title;            // the list's title or the line's label
    QList<HelpEntry> entries; // a list's entries
    QString text;             // a labelled or plain line's text
};

struct HelpText {
    QString usage;       // "tolvane-render COMMAND [options]"
    QString description; // the lines under the usage, joined
    QList<HelpBlock> blocks;

    const HelpBlock* find(const QString& title) const;
};

// False, with the reason, when the text does not start with "Usage: ".
bool parseHelp(const QString& text, HelpText& help, QString* error = nullptr);

// A labelled text that lists numbered items ("0 done (...), 1 a file ...,
// 2 usage error.") split into its items, number first, without the closing
// period; empty otherwise.
QList<HelpEntry> numberedItems(const QString& text);

// The label without a part in parentheses: "Dialog fields".
QString plainLabel(const QString& label);
// What the parentheses of a label held: "--set, --second"; empty if none.
QString labelNote(const QString& label);

} // namespace tolvane::docs

#pragma once
// What the renderer prints instead of drawing: --help, --list and
// --list-parameters.
#include <QCommandLineParser>
#include <QString>

namespace tolvane {

struct Command;

// `line` broken at blanks into lines of at most 79 columns, as Qt's parser
// breaks the options; each further line indented by `indent` blanks, which
// the manual's reader of --help takes as the same paragraph.
QString wrapped(const QString& line, int indent);

// --help: the parser's options, then the commands, the dialogs' fields and
// the notes on reports, memory and exit statuses.
QString helpText(const QCommandLineParser& p);

// --list: one line per picture command, its renderer name and menu item.
QString pictureList();

// --list-parameters: the fields of the command's dialogs, one a line and
// tab-separated: the option that types it (--set, or --second for the second
// dialog), its name, kind, unit ("-" for none) and the panel's range
// (MIN..MAX, or a list's items A|B). Scripts and the shell's completion read
// it.
QString parameterList(const Command& cmd);

} // namespace tolvane

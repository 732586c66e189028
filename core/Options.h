#pragma once
// The options file "Option.dat": three lines of comma-separated fields,
// the first four numeric options, the other six, and the browser path in
// double quotes (the option rows of the parameter table, in their order).
#include "core/FileName.h"
#include "core/State.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>

namespace tolvane {

inline const QString kOptionFile = QStringLiteral("Option.dat");

struct OptionLoad {
    bool found = false; // the file could be opened
    int fields = 0;     // fields taken before the end or the first failure
    // What the user is told: the fields that are not finite numbers, and
    // where reading stopped (a field that is not a number, a file that ends
    // inside its second or third line). Empty when the file was read whole
    // or ended right after its first line.
    QString problem;
};

// Reads the eleven fields in order, whatever line they stand on. A field ends
// at a comma or a line end; blanks before it are skipped; a field that starts
// with a double quote runs to the next one and may hold commas. A numeric
// field that does not begin with a number, or an early end of the file, ends
// the reading: the fields read so far keep their new values, the rest their
// old ones. A field too large for a double is read as infinite and named in
// the problem.
OptionLoad LoadOption(State& st, const FileName& path);
OptionLoad LoadOption(State& st, const QString& path = kOptionFile);

// The same reading rules on the file's contents (`name` is the file's name
// for the problem text).
OptionLoad readOptions(State& st, const QByteArray& bytes, bool whole = true,
                       const QString& name = kOptionFile);

// What the user is told when a picture needs options of `needed` (the
// radius and time step it draws with; null entries are skipped) that the
// options file did not give and that start-up has no default for: they are
// still 0 and would give a blank picture. None when all are there.
std::optional<QString> missingOptionsRefusal(const State& st,
                                             std::initializer_list<double State::*> needed);

// The eleven fields' names, in file order.
const QStringList& optionFieldNames();
// A number as the options file holds it: the shortest text that LoadOption
// reads back to the same double ("20", "0.0005", "1e-06"; "1E+999" for an
// infinite value).
QString optionNumber(double value);

// The numeric options on the file's first line; the rest go on the second.
constexpr int kFirstLineFields = 4;

// The options file's bytes for `st` (see below).
QByteArray optionFileBytes(const State& st);

// Writes the eleven options in the three lines above, each ended by CR LF,
// whole or not at all. The browser path must hold no double quote (the
// format has no way to escape one). False, with the reason, when the file
// could not be written; the old file is then untouched.
bool writeOptionFile(const State& st, const QString& path, QString* error = nullptr);

} // namespace tolvane

#pragma once
// The numbered file names of a sweep's --out ("vc-%02d.png"). The name is
// the user's, so it is never handed to printf: exactly one %d, or %0Nd
// padded with zeros to N (1 to 9) digits, and no other % at all. The name
// is bytes, as given: only the ASCII of the pattern is read.
#include <QByteArray>
#include <QString>

#include <optional>

namespace tolvane {

struct RunPattern {
    QByteArray prefix, suffix; // the bytes around the number, as given
    int width = 0;             // zero-padded to this many digits; 0: as many as needed
};

// Parses `name`; on failure `why` says what is wrong with it ("has no %d",
// "has %s, ...").
std::optional<RunPattern> parseRunPattern(const QByteArray& name, QString* why = nullptr);
// The same for a name from Qt, encoded as Qt opens it.
std::optional<RunPattern> parseRunPattern(const QString& name, QString* why = nullptr);

// The name of run `run` (numbered from 1), as %d or %0Nd would print it.
QByteArray runFileName(const RunPattern& pattern, int run);
// The same as text, for messages.
QString expandRunPattern(const RunPattern& pattern, int run);

} // namespace tolvane

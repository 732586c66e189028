#pragma once
// The numbered file names of a sweep's --out ("vc-%02d.png"). The name is
// the user's text, so it is never handed to printf: exactly one %d, or %0Nd
// padded with zeros to N (1 to 9) digits, and no other % at all.
#include <QString>

#include <optional>

namespace tolvane {

struct RunPattern {
    QString prefix, suffix; // the text around the number, as typed
    int width = 0;          // zero-padded to this many digits; 0: as many as needed
};

// Parses `text`; on failure `why` says what is wrong with it ("has no %d",
// "has %s, ...").
std::optional<RunPattern> parseRunPattern(const QString& text, QString* why = nullptr);

// The name of run `run` (numbered from 1), as %d or %0Nd would print it.
QString expandRunPattern(const RunPattern& pattern, int run);

} // namespace tolvane

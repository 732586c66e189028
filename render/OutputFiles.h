#pragma once
// The files one run of the renderer writes, and whether two of its names
// lead to one file (the last writer would silently win).
#include "core/FileName.h"

#include <QList>
#include <QString>
#include <QTextStream>

#include <optional>

namespace tolvane {

struct OutputFile {
    QString option; // how the user named it: "--out", "--gif", "--out of run 3"
    FileName path;
};

// `name` made absolute from the working folder, with "." and ".." and
// repeated slashes taken out as written (no link is followed).
QByteArray cleanAbsoluteName(const FileName& name);

// A text that names the first two outputs naming one file (after links and
// "." or ".." are resolved), or none.
std::optional<QString> sharedOutputFile(const QList<OutputFile>& files);

// Flushes `out`, the stream on standard output, and standard output itself,
// and says whether everything written to it arrived (a full disk, a closed
// pipe); on failure `why` holds the system's reason.
bool standardOutputWritten(QTextStream& out, QString& why);

} // namespace tolvane

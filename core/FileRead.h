#pragma once
// The start of a file read by its name's bytes. Only a regular file is read:
// opening never waits (a FIFO without a writer), and a folder, a device or
// a pipe is told apart from a missing file.
#include "core/FileName.h"

#include <QByteArray>
#include <QString>

namespace tolvane {

struct FileRead {
    enum class Status { Read, Missing, Folder, NotRegular, Unreadable };
    Status status = Status::Missing;
    QByteArray bytes;
    bool whole = true; // nothing lies past `bytes`
    // The system's words when the file could not be opened or read
    // ("Permission denied", "No such file or directory").
    QString reason;

    bool read() const { return status == Status::Read; }
};

// At most `limit` bytes from the start of the file. Missing: the name leads
// to no file at all (as QFileInfo::exists would say).
FileRead readFileStart(const FileName& name, qint64 limit);

// The text of a system error number, in the locale's encoding.
QString systemReason(int error);

} // namespace tolvane

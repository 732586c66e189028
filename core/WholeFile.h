#pragma once
// A file written whole or not at all: the data goes to a temporary file that
// replaces the target only when everything was written. A target that exists
// and is not a regular file (a device, a FIFO, a folder) is refused, never
// replaced. Errors say what the system said ("No space left on device").
#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace tolvane {

class WholeFile {
  public:
    explicit WholeFile(const QString& path);

    // False, with `error()` set, when the target is refused or cannot be made.
    bool open();
    bool write(const QByteArray& data);
    // The device to write into, for writers that take one (an image writer).
    QIODevice& device() { return file_; }
    // Moves the written file into place; false, with `error()`, when anything
    // failed since open(). The old file then stays as it was.
    bool commit();
    // Drops what was written; the old file stays.
    void cancel();
    // A writer given `device()` failed: drops what was written, and error()
    // says the file's reason (a full disk) or, without one, `writerReason`.
    void abandon(const QString& writerReason);

    QString error() const { return error_; }

  private:
    void fail();

    QString path_;
    QSaveFile file_;
    QString error_;
};

// Why `path` may not be written over, or an empty text when it may.
QString refusalToReplace(const QString& path);

} // namespace tolvane

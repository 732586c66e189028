#pragma once
// A file written whole or not at all: the data goes to a temporary file in
// the target's folder that replaces the target only when everything was
// written and has reached the disk. A target that exists and is not a
// regular file (a device, a FIFO, a folder) is refused, never replaced; a
// symbolic link is written through to the file it leads to. A replaced file
// keeps its permissions; a new one gets 0666 less the umask. Errors say what
// the system said ("No space left on device").
#include "core/FileName.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace tolvane {

// Writes straight to a file descriptor: every byte, or the system's reason
// for the write that stopped (a short write is carried on, so that the
// reason is never lost in a partial count).
class DescriptorDevice : public QIODevice {
  public:
    bool openOn(int fd);
    // The error number of the write that failed; 0 while none has.
    int failure() const { return failure_; }
    bool isSequential() const override { return true; }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

  private:
    int fd_ = -1;
    int failure_ = 0;
};

class WholeFile {
  public:
    explicit WholeFile(const FileName& name);
    // A name from Qt (the window's file chooser), opened as Qt would open it.
    explicit WholeFile(const QString& path);
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // False, with `error()` set, when the target is refused or cannot be made.
    // `readBack`: the temporary file may also be read through `descriptor()`
    // (a writer that moves what it wrote, as MP4's index to the front).
    bool open(bool readBack = false);
    // The temporary file's descriptor while open, for writers that need to
    // seek or read back; -1 otherwise. Its failures go to abandon().
    int descriptor() const { return fd_; }
    bool write(const QByteArray& data);
    // The device to write into, for writers that take one (an image writer).
    QIODevice& device() { return device_; }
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
    void fail(int error);
    bool failAndDiscard(int error);
    void discard();
    bool moveIntoPlace();

    FileName name_;
    QByteArray target_;   // the file replaced: the name with its links followed
    QByteArray tempName_; // set while the temporary file has a name
    int fd_ = -1;
    DescriptorDevice device_; // on fd_

    QString error_;
};

// Why `name` may not be written over, or an empty text when it may.
QString refusalToReplace(const FileName& name);
QString refusalToReplace(const QString& path);

} // namespace tolvane

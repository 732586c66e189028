#include "core/WholeFile.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace tolvane {

QString refusalToReplace(const QString& path) {
    const QFileInfo info(path);
    // A link that leads nowhere counts as a missing file: it will be replaced.
    if (!info.exists() || info.isFile()) return {};
    if (info.isDir()) return QStringLiteral("%1 is a folder, not a file.").arg(path);
    return QStringLiteral("%1 is not a regular file (a device or a pipe); it is left as it is.")
        .arg(path);
}

WholeFile::WholeFile(const QString& path) : path_(path), file_(path) {}

void WholeFile::fail() {
    // The system's own words; Qt's text can be "Unknown error" here.
    const int e = errno;
    if (error_.isEmpty())
        error_ = file_.error() != QFileDevice::NoError && !file_.errorString().isEmpty() &&
                         file_.errorString() != QLatin1String("Unknown error")
                     ? file_.errorString()
                 : e != 0 ? QString::fromLocal8Bit(std::strerror(e))
                          : QStringLiteral("the file could not be written");
}

bool WholeFile::open() {
    error_ = refusalToReplace(path_);
    if (!error_.isEmpty()) return false;
    errno = 0;
    if (!file_.open(QIODevice::WriteOnly)) {
        fail();
        return false;
    }
    return true;
}

bool WholeFile::write(const QByteArray& data) {
    if (!error_.isEmpty()) return false;
    errno = 0;
    if (file_.write(data) != data.size()) {
        fail();
        return false;
    }
    return true;
}

bool WholeFile::commit() {
    if (!error_.isEmpty() || file_.error() != QFileDevice::NoError) {
        fail();
        file_.cancelWriting();
        return false;
    }
    // The target may have been replaced by something else since open().
    error_ = refusalToReplace(path_);
    if (!error_.isEmpty()) {
        file_.cancelWriting();
        return false;
    }
    // QSaveFile's commit can move a cut file into place when the last
    // buffered bytes fail to reach the disk, so they are flushed first.
    errno = 0;
    if (!file_.flush()) {
        fail();
        file_.cancelWriting();
        return false;
    }
    errno = 0;
    if (!file_.commit()) {
        fail();
        return false;
    }
    return true;
}

void WholeFile::cancel() {
    file_.cancelWriting();
}

void WholeFile::abandon(const QString& writerReason) {
    if (error_.isEmpty()) {
        if (file_.error() != QFileDevice::NoError)
            fail();
        else
            error_ = writerReason;
    }
    file_.cancelWriting();
}

} // namespace tolvane

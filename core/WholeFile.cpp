#include "core/WholeFile.h"

#include "core/FileRead.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tolvane {

namespace {
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(WholeFile)
};

// As many hops as QSaveFile follows; a longer chain (a loop) is replaced
// itself rather than followed.
constexpr int kLinkHops = 128;

QByteArray linkTarget(const QByteArray& link, qint64 sizeHint) {
    QByteArray to(qsizetype(sizeHint > 0 ? sizeHint + 1 : 4096), Qt::Uninitialized);
    const ssize_t n = ::readlink(link.constData(), to.data(), size_t(to.size()));
    if (n < 0 || n >= to.size()) return {};
    to.resize(n);
    return to;
}

// The file a write to `name` lands in: its symbolic links followed, a
// dangling one included.
QByteArray followLinks(const QByteArray& name) {
    QByteArray at = name;
    for (int hops = 0; hops < kLinkHops; ++hops) {
        struct stat st {};
        if (::lstat(at.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        const QByteArray to = linkTarget(at, st.st_size);
        if (to.isEmpty()) return at;
        at = to.startsWith('/') ? to : FileName(at).folder().bytes() + '/' + to;
    }
    return name;
}

QByteArray randomSuffix() {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray s(7, '.');
    for (qsizetype i = 1; i < s.size(); ++i)
        s[i] = letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return s;
}

// A fresh name beside `target` for `make` (which returns -1 with errno
// EEXIST when the name is taken); -1, with errno, when none could be made.
template <typename Make> int besideTarget(const QByteArray& target, QByteArray& name, Make make) {
    for (int tries = 0; tries < 100; ++tries) {
        name = target + randomSuffix();
        const int r = make(name);
        if (r >= 0 || errno != EEXIST) return r;
    }
    return -1;
}

} // namespace

bool DescriptorDevice::openOn(int fd) {
    fd_ = fd;
    failure_ = 0;
    return open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 DescriptorDevice::writeData(const char* data, qint64 size) {
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failure_ = n < 0 ? errno : EIO;
            setErrorString(systemReason(failure_));
            return -1;
        }
        done += n;
    }
    return done;
}

QString refusalToReplace(const FileName& name) {
    struct stat st {};
    // A link that leads nowhere counts as a missing file: it will be replaced.
    if (::stat(name.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    if (S_ISDIR(st.st_mode)) return Txt::tr("%1 is a folder, not a file.").arg(name.display());
    return Txt::tr("%1 is not a regular file (a device or a pipe); it is left as it is.")
        .arg(name.display());
}

QString refusalToReplace(const QString& path) {
    return refusalToReplace(FileName::fromQString(path));
}

WholeFile::WholeFile(const FileName& name) : name_(name) {}

WholeFile::WholeFile(const QString& path) : WholeFile(FileName::fromQString(path)) {}

WholeFile::~WholeFile() {
    discard();
}

void WholeFile::fail(int error) {
    // The system's own words, of the write that failed if one did.
    if (error == 0) error = device_.failure();
    if (error_.isEmpty())
        error_ = error != 0 ? systemReason(error) : Txt::tr("the file could not be written");
}

bool WholeFile::failAndDiscard(int error) {
    fail(error);
    discard();
    return false;
}

void WholeFile::discard() {
    if (device_.isOpen()) device_.close();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!tempName_.isEmpty()) ::unlink(tempName_.constData());
    tempName_.clear();
}

bool WholeFile::open(bool readBack) {
    discard();
    error_ = refusalToReplace(name_);
    if (!error_.isEmpty()) return false;
    target_ = followLinks(name_.bytes());
    struct stat old {};
    const bool exists = ::stat(target_.constData(), &old) == 0;
    if (exists && ::access(target_.constData(), W_OK) != 0) {
        error_ = Txt::tr("Existing file %1 is not writable").arg(name_.display());
        return false;
    }
    // Private until it has the old file's permissions.
    const mode_t mode = exists ? 0600 : 0666;
    const QByteArray folder = FileName(target_).folder().bytes();
    // Without a name until it is moved into place, so that a writer killed
    // meanwhile leaves nothing behind.
    errno = 0;
    const int access = readBack ? O_RDWR : O_WRONLY;
    fd_ = ::open(folder.constData(), O_TMPFILE | access | O_CLOEXEC, mode);
    if (fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // A file system without unnamed files.
        fd_ = besideTarget(target_, tempName_, [mode, access](const QByteArray& name) {
            return ::open(name.constData(), access | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        });
        if (fd_ < 0) tempName_.clear();
    }
    if (fd_ < 0) return failAndDiscard(errno);
    if (exists && ::fchmod(fd_, old.st_mode & 0777) != 0) return failAndDiscard(errno);
    if (!device_.openOn(fd_)) return failAndDiscard(0);
    return true;
}

bool WholeFile::write(const QByteArray& data) {
    if (!error_.isEmpty()) return false;
    if (fd_ < 0) {
        error_ = Txt::tr("the file was not opened");
        return false;
    }
    if (device_.write(data) != data.size()) {
        fail(0);
        return false;
    }
    return true;
}

bool WholeFile::moveIntoPlace() {
    if (tempName_.isEmpty()) {
        // An unnamed file gets a name beside the target first: linkat cannot
        // replace a file.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
        QByteArray named;
        const int r = besideTarget(target_, named, [&self](const QByteArray& name) {
            return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(),
                            AT_SYMLINK_FOLLOW);
        });
        if (r < 0) return false;
        tempName_ = named;
    }
    if (::rename(tempName_.constData(), target_.constData()) != 0) return false;
    tempName_.clear();
    return true;
}

bool WholeFile::commit() {
    if (fd_ < 0 && error_.isEmpty()) error_ = Txt::tr("the file was not opened");
    if (!error_.isEmpty() || device_.failure() != 0) return failAndDiscard(0);
    // The target may have been replaced by something else since open().
    error_ = refusalToReplace(name_);
    if (!error_.isEmpty()) {
        discard();
        return false;
    }
    // On the disk before it replaces anything: a crash must not leave an
    // empty file where the old one was.
    errno = 0;
    if (::fsync(fd_) != 0) return failAndDiscard(errno);
    errno = 0;
    if (!moveIntoPlace()) return failAndDiscard(errno);
    // The data is on the disk and in place; closing cannot lose it now.
    device_.close();
    ::close(fd_);
    fd_ = -1;
    return true;
}

void WholeFile::cancel() {
    discard();
}

void WholeFile::abandon(const QString& writerReason) {
    if (error_.isEmpty()) {
        if (device_.failure() != 0)
            fail(0);
        else
            error_ = writerReason;
    }
    discard();
}

} // namespace tolvane

#include "core/FileRead.h"

#include <QScopeGuard>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tolvane {

namespace {

FileRead::Status kindOf(const struct stat& st) {
    if (S_ISREG(st.st_mode)) return FileRead::Status::Read;
    return S_ISDIR(st.st_mode) ? FileRead::Status::Folder : FileRead::Status::NotRegular;
}

// Up to `count` bytes into `to`; fewer only at the end of the file. -1, with
// errno, on a read error.
qint64 readFully(int fd, char* to, qint64 count) {
    qint64 got = 0;
    while (got < count) {
        const ssize_t n = ::read(fd, to + got, size_t(count - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += n;
    }
    return got;
}

} // namespace

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

FileRead readFileStart(const FileName& name, qint64 limit) {
    FileRead r;
    // Non-blocking: a FIFO is only looked at, never waited on.
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        r.reason = systemReason(error);
        struct stat st {};
        if (::stat(name.c_str(), &st) != 0) return r; // Missing
        r.status = kindOf(st);
        if (r.status == FileRead::Status::Read) r.status = FileRead::Status::Unreadable;
        return r;
    }
    const auto closing = qScopeGuard([fd] { ::close(fd); });
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r.status = FileRead::Status::Unreadable;
        r.reason = systemReason(errno);
        return r;
    }
    r.status = kindOf(st);
    if (!r.read()) return r;
    // The size said is only a hint: the file may grow or shrink meanwhile.
    r.bytes.resize(qsizetype(std::min<qint64>(limit, std::max<qint64>(st.st_size, 0))));
    qint64 got = readFully(fd, r.bytes.data(), r.bytes.size());
    if (got == r.bytes.size() && got < limit) {
        r.bytes.resize(qsizetype(limit));
        const qint64 more = got < 0 ? -1 : readFully(fd, r.bytes.data() + got, limit - got);
        got = more < 0 ? -1 : got + more;
    }
    char past = 0;
    const qint64 beyond = got == limit ? readFully(fd, &past, 1) : 0;
    if (got < 0 || beyond < 0) {
        r.status = FileRead::Status::Unreadable;
        r.reason = systemReason(errno);
        r.bytes.clear();
        return r;
    }
    r.bytes.resize(qsizetype(got));
    r.whole = beyond == 0;
    return r;
}

} // namespace tolvane

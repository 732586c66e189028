#include "render/OutputFiles.h"

#include <QFileDevice>
#include <QHash>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tolvane {

namespace {

QByteArray workingFolder() {
    QByteArray here(4096, Qt::Uninitialized);
    while (!::getcwd(here.data(), size_t(here.size()))) {
        if (errno != ERANGE) return QByteArrayLiteral("/");
        here.resize(here.size() * 2);
    }
    here.resize(qsizetype(std::strlen(here.constData())));
    return here;
}

// The target of the link `link`, relative to the link's folder; empty when
// it cannot be read.
QByteArray linkTarget(const QByteArray& link) {
    QByteArray to(4096, Qt::Uninitialized);
    const ssize_t n = ::readlink(link.constData(), to.data(), size_t(to.size()));
    if (n <= 0 || n >= to.size()) return {};
    to.resize(n);
    return to.startsWith('/') ? to : FileName(link).folder().bytes() + '/' + to;
}

// One text for every name of a file: an existing file by its device and
// inode (a symbolic or a hard link to it alike), a new one by its folder,
// links resolved, and its name, after any links that lead to it.
QByteArray fileIdentity(const FileName& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return "inode " + QByteArray::number(st.st_dev) + ':' + QByteArray::number(st.st_ino);
    // A link that leads to no file yet is written through to its target.
    QByteArray name = cleanAbsoluteName(path);
    for (int hops = 0; hops < 40; ++hops) {
        if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        const QByteArray to = linkTarget(name);
        if (to.isEmpty()) break;
        name = cleanAbsoluteName(FileName(to));
    }
    const FileName file(name);
    const QByteArray folder = file.folder().bytes();
    char* real = ::realpath(folder.constData(), nullptr);
    const QByteArray canonical = real ? QByteArray(real) : folder;
    std::free(real);
    return canonical + '/' + file.lastPart().bytes();
}

} // namespace

QByteArray cleanAbsoluteName(const FileName& name) {
    const QByteArray whole =
        name.bytes().startsWith('/') ? name.bytes() : workingFolder() + '/' + name.bytes();
    QList<QByteArray> kept;
    for (const QByteArray& part : whole.split('/')) {
        if (part.isEmpty() || part == ".") continue;
        if (part == "..") {
            if (!kept.isEmpty()) kept.removeLast();
            continue;
        }
        kept << part;
    }
    return '/' + kept.join('/');
}

std::optional<QString> sharedOutputFile(const QList<OutputFile>& files) {
    QHash<QByteArray, qsizetype> seen;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QByteArray id = fileIdentity(files[i].path);
        const auto it = seen.constFind(id);
        if (it != seen.constEnd()) {
            const OutputFile& first = files[it.value()];
            return first.option + QLatin1Char(' ') + first.path.display() +
                   QStringLiteral(" and ") + files[i].option + QLatin1Char(' ') +
                   files[i].path.display() +
                   QStringLiteral(" name one file; give each output a file of its own");
        }
        seen.insert(id, i);
    }
    return std::nullopt;
}

bool standardOutputWritten(QTextStream& out, QString& why) {
    out.flush();
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno;
    if (flushed && !std::ferror(stdout) && out.status() == QTextStream::Ok) return true;
    const auto* file = qobject_cast<const QFileDevice*>(out.device());
    if (!flushed && error != 0)
        why = QString::fromLocal8Bit(std::strerror(error));
    else if (file && file->error() != QFileDevice::NoError)
        why = file->errorString();
    else
        why = QString::fromLocal8Bit(std::strerror(EIO));
    return false;
}

} // namespace tolvane

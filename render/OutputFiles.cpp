#include "render/OutputFiles.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QHash>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tolvane {

namespace {

// One text for every name of a file: an existing file by its device and
// inode (a symbolic or a hard link to it alike), a new one by its folder,
// links resolved, and its name, after any links that lead to it.
QString fileIdentity(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        return QStringLiteral("inode ") + QString::number(st.st_dev) + QLatin1Char(':') +
               QString::number(st.st_ino);
    // A link that leads to no file yet is written through to its target.
    QFileInfo fi(path);
    for (int hops = 0; hops < 40 && fi.isSymLink(); ++hops)
        fi = QFileInfo(fi.symLinkTarget());
    const QString folder = QFileInfo(fi.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? QDir::cleanPath(fi.absolutePath()) : folder) + QLatin1Char('/') +
           fi.fileName();
}

} // namespace

std::optional<QString> sharedOutputFile(const QList<OutputFile>& files) {
    QHash<QString, qsizetype> seen;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString id = fileIdentity(files[i].path);
        const auto it = seen.constFind(id);
        if (it != seen.constEnd()) {
            const OutputFile& first = files[it.value()];
            return first.option + QLatin1Char(' ') + first.path + QStringLiteral(" and ") +
                   files[i].option + QLatin1Char(' ') + files[i].path +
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

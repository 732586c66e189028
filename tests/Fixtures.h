#pragma once
// Files the tests start from.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <dirent.h>
#include <ftw.h>
#include <stdio.h>

namespace tolvane::test {

// The default "Option.dat": light velocity 20, angular velocities 12 and 40,
// acceleration 0.05, time steps 0.001 / 0.0005 / 0.5, radii 250 / 185 / 180.
inline const QByteArray kDefaultOptions =
    "20,12,40,0.05\r\n0.001,0.0005,0.5,250,185,180\r\n\"/usr/bin/xdg-open\"\r\n";

// Writes `content` as "Option.dat" (or `name`) into `dir`; returns its path.
inline QString writeOptionsFile(const QString& dir, const QByteArray& content = kDefaultOptions,
                                const QString& name = QStringLiteral("Option.dat")) {
    const QString path = QDir(dir).filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        qFatal("cannot write the options fixture %s", qPrintable(path));
    return path;
}

// The window draws at once in tests, on its designed dark background: the
// program's settings (kept under $XDG_CONFIG_HOME, a folder of the build in
// tests) say so.
inline void drawAtOnce() {
    QCoreApplication::setOrganizationName(QStringLiteral("TolvaneTest"));
    QSettings().setValue(QStringLiteral("pace"), 0);
    QSettings().remove(QStringLiteral("lightBackground"));
}

// A fresh folder, removed with everything in it, names that are no text
// included (QTemporaryDir alone leaves those behind).
class ByteFolder {
  public:
    ByteFolder() : bytes_(QFile::encodeName(dir_.path())) {}
    ~ByteFolder() {
        if (dir_.isValid())
            nftw(
                bytes_.constData(),
                [](const char* path, const struct stat*, int, FTW* at) {
                    return at->level > 0 ? ::remove(path) : 0;
                },
                16, FTW_DEPTH | FTW_PHYS);
    }
    ByteFolder(const ByteFolder&) = delete;
    ByteFolder& operator=(const ByteFolder&) = delete;

    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }
    const QByteArray& bytes() const { return bytes_; }

  private:
    QTemporaryDir dir_;
    QByteArray bytes_;
};

// The names in `folder`, as bytes, sorted; "." and ".." left out.
inline QList<QByteArray> folderEntries(const QByteArray& folder) {
    QList<QByteArray> names;
    DIR* d = ::opendir(folder.constData());
    if (!d) return names;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (name != "." && name != "..") names << name;
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace tolvane::test

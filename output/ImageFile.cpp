#include "output/ImageFile.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

namespace tolvane {

namespace {

bool writeAs(const QImage& image, const QString& path, const QByteArray& format, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    QImageWriter writer(&file, format);
    if (!writer.write(image)) {
        if (error) *error = writer.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

bool writeImage(const QImage& image, const QString& path, QString* error) {
    const QByteArray format =
        path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ? "png" : "bmp";
    return writeAs(image, path, format, error);
}

bool writeBitmap(const QImage& image, const QString& path, QString* error) {
    const QFileInfo info(path);
    // Replacing it would put a file where a device, a pipe or a folder was.
    if (info.exists() && !info.isFile()) {
        if (error)
            *error = info.isDir() ? QStringLiteral("It is a folder.")
                                  : QStringLiteral("It exists and is not a regular file.");
        return false;
    }
    return writeAs(image, path, "bmp", error);
}

} // namespace tolvane

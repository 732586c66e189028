#include "output/ImageFile.h"

#include <QImageWriter>
#include <QSaveFile>

namespace tolvane {

bool writeImage(const QImage& image, const QString& path, QString* error) {
    const QByteArray format =
        path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ? "png" : "bmp";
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

} // namespace tolvane

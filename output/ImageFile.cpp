#include "output/ImageFile.h"

#include "core/WholeFile.h"

#include <QImageWriter>

namespace tolvane {

namespace {

bool writeAs(const QImage& image, const QString& path, const QByteArray& format, QString* error) {
    WholeFile file(path);
    if (file.open()) {
        QImageWriter writer(&file.device(), format);
        if (!writer.write(image))
            file.abandon(writer.errorString());
        else if (file.commit())
            return true;
    }
    if (error) *error = file.error();
    return false;
}

} // namespace

bool writeImage(const QImage& image, const QString& path, QString* error) {
    const QByteArray format =
        path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ? "png" : "bmp";
    return writeAs(image, path, format, error);
}

bool writeBitmap(const QImage& image, const QString& path, QString* error) {
    return writeAs(image, path, "bmp", error);
}

} // namespace tolvane

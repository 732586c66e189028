#include "output/ImageFile.h"

#include "output/WholeFile.h"

#include <QImageWriter>

namespace tolvane {

bool writeImage(const QImage& image, const QString& path, QString* error) {
    const QByteArray format =
        path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ? "png" : "bmp";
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

} // namespace tolvane

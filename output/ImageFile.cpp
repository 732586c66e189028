#include "output/ImageFile.h"

#include "core/WholeFile.h"
#include "surface/CanvasRecorder.h"
#include "surface/VectorCanvas.h"

#include <QCoreApplication>
#include <QImageWriter>

#include <utility>

namespace tolvane {

namespace {
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(ImageFile)
};

bool writeAs(const QImage& image, const FileName& name, const QByteArray& format, QString* error) {
    WholeFile file(name);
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

bool writeBytes(const QByteArray& bytes, const FileName& name, QString* error) {
    WholeFile file(name);
    if (file.open() && file.write(bytes) && file.commit()) return true;
    if (error) *error = file.error();
    return false;
}

} // namespace

std::optional<PictureFormat> pictureFormatOf(const QString& path) {
    static const std::pair<QLatin1StringView, PictureFormat> endings[] = {
        {QLatin1StringView(".bmp"), PictureFormat::Bmp},
        {QLatin1StringView(".png"), PictureFormat::Png},
        {QLatin1StringView(".svg"), PictureFormat::Svg},
        {QLatin1StringView(".pdf"), PictureFormat::Pdf},
    };
    for (const auto& [ending, format] : endings)
        if (path.endsWith(ending, Qt::CaseInsensitive)) return format;
    return std::nullopt;
}

std::optional<PictureFormat> pictureFormatOf(const FileName& name) {
    static const std::pair<QByteArrayView, PictureFormat> endings[] = {
        {QByteArrayView(".bmp"), PictureFormat::Bmp},
        {QByteArrayView(".png"), PictureFormat::Png},
        {QByteArrayView(".svg"), PictureFormat::Svg},
        {QByteArrayView(".pdf"), PictureFormat::Pdf},
    };
    for (const auto& [ending, format] : endings)
        if (name.endsWithAscii(ending)) return format;
    return std::nullopt;
}

QString pictureEndings() {
    return QStringLiteral(".bmp, .png, .svg or .pdf");
}

QString withPictureEnding(const QString& path) {
    return pictureFormatOf(path) ? path : path + QStringLiteral(".bmp");
}

bool writePicture(const Picture& picture, const QString& path, QString* error) {
    return writePicture(picture, FileName::fromQString(path), error);
}

bool writePicture(const Picture& picture, const FileName& path, QString* error) {
    const PictureFormat format = pictureFormatOf(path).value_or(PictureFormat::Bmp);
    switch (format) {
    case PictureFormat::Bmp:
        return writeAs(picture.image, path, "bmp", error);
    case PictureFormat::Png:
        return writeAs(picture.image, path, "png", error);
    case PictureFormat::Svg:
    case PictureFormat::Pdf:
        break;
    }
    if (!picture.ops) {
        if (error)
            *error = Txt::tr("The picture has too many points to keep as drawing for a "
                             "vector file; save it as .bmp or .png.");
        return false;
    }
    const QSize logical = picture.image.deviceIndependentSize().toSize();
    const QByteArray bytes = format == PictureFormat::Svg
                                 ? svgBytes(*picture.ops, logical, picture.title, picture.dpi,
                                            picture.zoom, picture.pan, picture.underlay)
                                 : pdfBytes(*picture.ops, logical, picture.title, picture.dpi,
                                            picture.zoom, picture.pan, picture.underlay);
    return writeBytes(bytes, path, error);
}

bool writeImage(const QImage& image, const QString& path, QString* error) {
    return writeAs(
        image, FileName::fromQString(path),
        pictureFormatOf(path) == PictureFormat::Png ? QByteArray("png") : QByteArray("bmp"), error);
}

bool writeBitmap(const QImage& image, const QString& path, QString* error) {
    return writeAs(image, FileName::fromQString(path), "bmp", error);
}

} // namespace tolvane

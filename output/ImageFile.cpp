/*
 * Writes pictures through WholeFile, which either commits the whole new file or is abandoned, its
 * reason read back by error(). A raster format gets the image with its label band, put beside the
 * left picture when there is one; a vector format gets the kept drawing calls as one or two panels
 * and writes the bytes that the format's row makes.
 */
#include "output/ImageFile.h"

#include "core/WholeFile.h"
#include "output/SideBySide.h"
#include "surface/CanvasRecorder.h"
#include "surface/LabelBand.h"
#include "surface/Surface.h"

#include <QCoreApplication>
#include <QImageWriter>

namespace tolvane {

namespace {

QImage labelled(const QImage& image, const LabelBand* band) {
    return band ? withBand(image, *band) : image;
}
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(ImageFile)
};

// A failed open goes straight to the error; a writer failure hands the writer's reason to abandon,
// and a failed commit leaves its own, both read back from the file.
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

bool writePicture(const Picture& picture, const QString& path, QString* error) {
    return writePicture(picture, FileName::fromQString(path), error);
}

bool writePicture(const Picture& picture, const FileName& path, QString* error) {
    const PictureFormatRow* found = pictureFormatOf(path);
    // An ending that no row knows falls back to the default format.
    const PictureFormatRow& format = found ? *found : defaultPictureFormat();
    // A left picture counts only when its image is not null.
    const bool beside = picture.left && !picture.left->image.isNull();
    if (!format.vector()) {
        const QImage shown = labelled(picture.image, picture.band);
        const QImage image = beside ? sideBySide(labelled(picture.left->image, picture.left->band),
                                                 shown, picture.background)
                                    : shown;
        // A null result is told with the picture's logical size and pixel ratio.
        if (image.isNull()) {
            if (error)
                *error = pictureMemoryText(picture.image.deviceIndependentSize().toSize(),
                                           picture.image.devicePixelRatio());
            return false;
        }
        return writeAs(image, path, format.imageFormat, error);
    }
    // Without the drawing calls no vector file can be made, and nothing is written.
    if (!picture.ops) {
        if (error)
            *error = Txt::tr("The picture has too many points to keep as drawing for a "
                             "vector file; save it as .bmp or .png.");
        return false;
    }
    const VectorPanel shown{.ops = picture.ops,
                            .image = picture.image,
                            .logical = picture.image.deviceIndependentSize().toSize(),
                            .zoom = picture.zoom,
                            .pan = picture.pan,
                            .underlay = picture.underlay,
                            .band = picture.band};
    std::vector<VectorPanel> panels;
    if (beside) panels.push_back(*picture.left);
    panels.push_back(shown);
    return writeBytes(format.vectorBytes(panels, picture.title, picture.dpi, picture.theme), path,
                      error);
}

bool writeImage(const QImage& image, const QString& path, QString* error) {
    const PictureFormatRow* format = pictureFormatOf(path);
    // A vector or unknown ending still gets raster bytes, as a Windows bitmap.
    return writeAs(image, FileName::fromQString(path),
                   format && !format->vector() ? format->imageFormat : "bmp", error);
}

bool writeBitmap(const QImage& image, const QString& path, QString* error) {
    return writeAs(image, FileName::fromQString(path), "bmp", error);
}

} // namespace tolvane

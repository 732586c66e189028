#pragma once
// Pictures written whole or not at all, in the format their name's ending
// asks for.
#include "core/FileName.h"

#include <QImage>
#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

namespace tolvane {

class CanvasOps;

enum class PictureFormat { Bmp, Png, Svg, Pdf };

// The format of ".bmp", ".png", ".svg" or ".pdf" in any letter case; none
// for any other ending.
std::optional<PictureFormat> pictureFormatOf(const QString& path);
// The same for a name's bytes: its ASCII ending.
std::optional<PictureFormat> pictureFormatOf(const FileName& name);
// The endings, for messages: ".bmp, .png, .svg or .pdf".
QString pictureEndings();
// `path`, with ".bmp" added unless it has one of the four endings.
QString withPictureEnding(const QString& path);

// A picture as the raster image shows it, and the drawing calls that made it
// (null when they were not kept) for the vector formats.
struct Picture {
    const QImage& image;
    const CanvasOps* ops = nullptr;
    double dpi = 96;
    QString title = {};
    // The plot's view as shown (the vector formats draw it so too).
    double zoom = 1;
    QPointF pan = {};
    // A pinned picture under this one, as shown (drawn under the vector
    // formats' picture too).
    QImage underlay = {};
};

// Writes `picture` in the format of `path`'s ending (a bitmap for any
// other). A path that exists and is not a regular file (a folder, a device,
// a pipe) is refused and left as it is; on failure the old file is
// untouched and `error` says why.
bool writePicture(const Picture& picture, const FileName& name, QString* error = nullptr);
bool writePicture(const Picture& picture, const QString& path, QString* error = nullptr);

// A raster image: PNG for a ".png" name, a Windows bitmap otherwise.
bool writeImage(const QImage& image, const QString& path, QString* error = nullptr);

// Writes a Windows bitmap whatever the name's extension.
bool writeBitmap(const QImage& image, const QString& path, QString* error = nullptr);

} // namespace tolvane

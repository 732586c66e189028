#pragma once
// Pictures written whole or not at all, in the format their name's ending
// asks for (output/PictureFormats).
#include "core/FileName.h"
#include "output/PictureFormats.h"

#include <QImage>
#include <QPointF>
#include <QString>

#include <vector>

namespace tolvane {

class CanvasOps;
struct LabelBand;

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
    // The theme the vector formats draw the calls in, as the image shows them.
    Theme theme = Theme::Dark;
    // A picture at the left of this one (side by side), and the background
    // shown where the two differ in height.
    const VectorPanel* left = nullptr;
    QRgb background = 0xff000000;
    // The labels under this picture (the one at the left has its own); null:
    // none.
    const LabelBand* band = nullptr;
};

// Writes `picture` in the format of `path`'s ending (the default format for
// any other). A path that exists and is not a regular file (a folder, a device,
// a pipe) is refused and left as it is; on failure the old file is
// untouched and `error` says why.
bool writePicture(const Picture& picture, const FileName& name, QString* error = nullptr);
bool writePicture(const Picture& picture, const QString& path, QString* error = nullptr);

// A raster image in the raster format of the name's ending, a Windows bitmap
// for any other.
bool writeImage(const QImage& image, const QString& path, QString* error = nullptr);

// Writes a Windows bitmap whatever the name's extension.
bool writeBitmap(const QImage& image, const QString& path, QString* error = nullptr);

} // namespace tolvane

#pragma once
// Pictures written whole or not at all.
#include <QImage>
#include <QString>

namespace tolvane {

// Writes a Windows bitmap, or PNG when the name ends in ".png". On failure
// the old file is untouched and `error` says why.
bool writeImage(const QImage& image, const QString& path, QString* error = nullptr);

// Writes a Windows bitmap whatever the name's extension. A path that exists
// and is not a regular file (a folder, a device, a pipe) is refused and left
// as it is.
bool writeBitmap(const QImage& image, const QString& path, QString* error = nullptr);

} // namespace tolvane

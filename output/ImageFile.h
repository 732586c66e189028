#pragma once
// Pictures written whole or not at all.
#include <QImage>
#include <QString>

namespace tolvane {

// Writes a Windows bitmap, or PNG when the name ends in ".png". On failure
// the old file is untouched and `error` says why.
bool writeImage(const QImage& image, const QString& path, QString* error = nullptr);

} // namespace tolvane

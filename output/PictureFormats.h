#pragma once
// The picture formats that saving and the renderer's --out write, one row
// each: the ending that asks for it, whether it is written from the pixels or
// from the recorded drawing calls, its writer, and its line in the manual.
// The endings the file chooser lists, the renderer's --help and its messages
// are read from the rows; a new format is a row (and, for a vector format,
// the function that makes its bytes).
#include "core/FileName.h"
#include "surface/Palette.h"
#include "surface/VectorCanvas.h"

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <span>

namespace tolvane {

enum class PictureKind { Raster, Vector };

// The whole file of a vector format from the recorded calls of its pictures
// (one, or two side by side), each at the logical size, plot view and
// underlay the raster canvas shows.
using VectorBytes = QByteArray (*)(std::span<const VectorPanel> panels, const QString& title,
                                   double dpi, Theme theme);

struct PictureFormatRow {
    const char* ending; // ".bmp", in any letter case
    PictureKind kind;
    const char* imageFormat = nullptr; // a raster format: Qt's image writer's name for it
    VectorBytes vectorBytes = nullptr; // a vector format: its file from the recorded calls
    const char* manual = "";           // what the manual's table of endings says of it

    bool vector() const { return kind == PictureKind::Vector; }
    // The file chooser's pattern: "*.bmp".
    QString pattern() const;
};

// Every format, in the order the chooser, --help and the manual list them.
// The first is the one a name without any of the endings is written in.
std::span<const PictureFormatRow> pictureFormats();
const PictureFormatRow& defaultPictureFormat();

// The row of a name's ending (its ASCII ending for a name's bytes); null for
// any other ending.
const PictureFormatRow* pictureFormatOf(const QString& path);
const PictureFormatRow* pictureFormatOf(const FileName& name);
// Whether the name asks for a format drawn from the recorded calls.
bool isVectorPicture(const FileName& name);

// The endings, for messages: ".bmp, .png, .svg or .pdf".
QString pictureEndings();
// `path`, with the default format's ending added unless it has one of the
// endings.
QString withPictureEnding(const QString& path);
// The patterns the file chooser lists pictures by: "*.bmp", ...
QStringList picturePatterns();
// What the renderer's --help says of --out.
QString outOptionHelp();
// The manual's table of endings, one line a format: the ending, a tab, and
// what the manual says of it (the renderer's --list-formats).
QString pictureFormatList();

} // namespace tolvane

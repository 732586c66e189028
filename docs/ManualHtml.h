#pragma once
// The HTML manual, filled from its template. The template is the manual as
// written, with these placeholders:
//
//   @PICTURE Object [args]@  the picture of the menu item `Object` (its name
//                            in the command table), drawn by tolvane-render
//                            with its defaults and `args`
//   @IMAGE src alt text@     an image made before the manual (the window's
//                            pictures), with its width and height
//   @HELP_REFERENCE@         tolvane-render's --help, every part of it
//   @PICTURE_FORMATS@        the rows of the table of picture formats: each
//                            ending and what the manual says of it
//   @PICTURE_ENDINGS@        the endings as a list: ".bmp", ".png", ...
//   @VERSION@                the version
#include "docs/HelpText.h"

#include <QHash>
#include <QSize>
#include <QStringList>

#include <functional>
#include <optional>

namespace tolvane::docs {

QString htmlEscape(const QString& text);

struct PictureRef {
    QString placeholder; // the whole "@PICTURE RS_start --mono@"
    QString object;      // "RS_start"
    QStringList args;    // {"--mono"}
};
QList<PictureRef> pictureRefs(const QString& templ);

// Among a picture's arguments: draw it as an SVG file, not a PNG.
inline const QString kVectorPicture = QStringLiteral("--svg");

// The picture's file name: the renderer's name, then its arguments.
// ("rest-source", {"--axis", "x"}) gives "rest-source--axis-x.png";
// ("spin-distribution", {"--svg"}) gives "spin-distribution.svg".
QString pictureFile(const QString& render, const QStringList& args);

struct Picture {
    QString src; // relative to the manual: "docs/rest-source.png"
    int width = 0, height = 0;
};

// The renderer's --list: "name object" lines into object -> name.
QHash<QString, QString> renderNames(const QString& listOutput);

struct ManualInput {
    QString version;
    HelpText help;
    QHash<QString, QString> renderNames; // object -> renderer's name
    // tolvane-render's --list-formats: per line an ending, a tab, and what
    // the manual says of it.
    QString pictureFormats;
    // Draws a picture; nothing when it cannot be had.
    std::function<std::optional<Picture>(const QString& render, const QStringList& args)> draw;
    // The size of an image made before the manual (`src` as the manual names
    // it); nothing when it is not there.
    std::function<std::optional<QSize>(const QString& src)> imageSize;
};

// Fills the template. `notes` gets one line per picture left out (a menu item
// that tolvane-render does not know yet, an image that is not there) and per
// picture command that no section shows.
QString fillManual(const QString& templ, const ManualInput& in, QStringList* notes);

} // namespace tolvane::docs

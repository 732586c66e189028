/*
 * Holds the one table of picture formats and answers the questions about them from it: lookup by a
 * name's ending, the default, the file patterns, and the texts for the option help and the manual.
 * The first row is the default, and a lookup returns the first row whose ending matches, so the
 * order of the table matters.
 */
#include "output/PictureFormats.h"

#include "surface/VectorCanvas.h"

#include <QLatin1StringView>

namespace tolvane {

namespace {

// Raster rows name a Qt image format; vector rows give a function that turns panels into file
// bytes.
constexpr PictureFormatRow kFormats[] = {
    {.ending = ".bmp",
     .kind = PictureKind::Raster,
     .imageFormat = "bmp",
     .manual = "a Windows bitmap, pixel for pixel as the window shows it"},
    {.ending = ".png",
     .kind = PictureKind::Raster,
     .imageFormat = "png",
     .manual = "a PNG image, the same pixels, much smaller"},
    {.ending = ".svg",
     .kind = PictureKind::Vector,
     .vectorBytes = svgBytes,
     .manual = "a vector picture for papers and slides: text stays text, the points of one "
               "colour are one path, and it stays sharp at any size (the default rest source is "
               "about 370 KB)"},
    {.ending = ".pdf",
     .kind = PictureKind::Vector,
     .vectorBytes = pdfBytes,
     .manual = "the same vector picture as a one-page PDF (about 110 KB)"},
};

// "a, b, c" and `last` before the last one.
QString listed(const QStringList& items, const QString& last) {
    // No item gives an empty string and one item gives itself. Example: a, b, c with " or " gives
    // "a, b or c".
    if (items.size() < 2) return items.join(QString());
    return items.first(items.size() - 1).join(QStringLiteral(", ")) + last + items.last();
}

QStringList endingsOf(PictureKind kind) {
    QStringList endings;
    for (const PictureFormatRow& f : kFormats)
        if (f.kind == kind) endings << QLatin1String(f.ending);
    return endings;
}

} // namespace

QString PictureFormatRow::pattern() const {
    return QLatin1Char('*') + QLatin1String(ending);
}

std::span<const PictureFormatRow> pictureFormats() {
    return kFormats;
}

const PictureFormatRow& defaultPictureFormat() {
    // Row zero, .bmp, is the default.
    return kFormats[0];
}

const PictureFormatRow* pictureFormatOf(const QString& path) {
    for (const PictureFormatRow& f : kFormats)
        if (path.endsWith(QLatin1StringView(f.ending), Qt::CaseInsensitive)) return &f;
    return nullptr;
}

const PictureFormatRow* pictureFormatOf(const FileName& name) {
    for (const PictureFormatRow& f : kFormats)
        if (name.endsWithAscii(QByteArrayView(f.ending))) return &f;
    return nullptr;
}

bool isVectorPicture(const FileName& name) {
    const PictureFormatRow* f = pictureFormatOf(name);
    return f && f->vector();
}

QString pictureEndings() {
    QStringList endings;
    for (const PictureFormatRow& f : kFormats)
        endings << QLatin1String(f.ending);
    return listed(endings, QStringLiteral(" or "));
}

QString withPictureEnding(const QString& path) {
    // plot becomes plot.bmp, while plot.PNG is kept as it is.
    return pictureFormatOf(path) ? path : path + QLatin1String(defaultPictureFormat().ending);
}

QStringList picturePatterns() {
    QStringList patterns;
    for (const PictureFormatRow& f : kFormats)
        patterns << f.pattern();
    return patterns;
}

QString outOptionHelp() {
    // With the present rows this reads: Writes the picture in the format of its ending: .bmp,
    // .png, or the vector formats .svg and .pdf (text as text, points as paths).
    const QStringList vectors = endingsOf(PictureKind::Vector);
    return QStringLiteral("Writes the picture in the format of its ending: ") +
           endingsOf(PictureKind::Raster).join(QStringLiteral(", ")) +
           (vectors.isEmpty() ? QStringLiteral(".")
                              : (vectors.size() == 1 ? QStringLiteral(", or the vector format ")
                                                     : QStringLiteral(", or the vector formats ")) +
                                    listed(vectors, QStringLiteral(" and ")) +
                                    QStringLiteral(" (text as text, points as paths)."));
}

QString pictureFormatList() {
    QString text;
    // One line per row: the ending, a tab, then the row's text for the manual.
    for (const PictureFormatRow& f : kFormats)
        text += QLatin1String(f.ending) + QLatin1Char('\t') + QString::fromUtf8(f.manual) +
                QLatin1Char('\n');
    return text;
}

} // namespace tolvane

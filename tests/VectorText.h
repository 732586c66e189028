#pragma once
// The text a vector picture holds as text: an SVG's text elements, and a
// PDF's text as pdftotext (poppler-utils) reads it.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace tolvane::test {

// The text of every <text> element, in order, its blanks simplified.
inline QStringList svgTexts(const QByteArray& svg) {
    QXmlStreamReader xml(svg);
    QStringList texts;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
    return texts;
}

inline QStringList svgFileTexts(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? svgTexts(f.readAll()) : QStringList();
}

inline QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace tolvane::test

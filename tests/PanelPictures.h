#pragma once
// The parameter panel's picture as tolvane-render draws it, and where two
// pictures differ.
#include "Fixtures.h"
#include "app/ParameterPanel.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QtGlobal>

namespace tolvane::test {

// tolvane-render's picture of the panel's command: the panel's arguments,
// an options file holding its options (the others `st`'s) and its seed, at
// `size`, into `dir`. Null when the renderer failed.
inline QImage renderedPanel(const QString& dir, const ParameterPanel& panel, const State& st,
                            QSize size) {
    const QString options =
        writeOptionsFile(dir, panel.optionsBytes(st), QStringLiteral("panel-options.dat"));
    const QString out = QDir(dir).filePath(QStringLiteral("rendered.png"));
    QFile::remove(out);
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(QStringLiteral(TOLVANE_RENDER_EXE),
            panel.renderArguments(st) +
                QStringList{QStringLiteral("--options"), options, QStringLiteral("--seed"),
                            QString::number(panel.seed()), QStringLiteral("--size"),
                            QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
                            QStringLiteral("--out"), out});
    if (!p.waitForFinished(120000)) return {};
    // 3: the run was refused, its picture still written.
    if (p.exitStatus() != QProcess::NormalExit || (p.exitCode() != 0 && p.exitCode() != 3)) {
        qWarning("tolvane-render %s: %s",
                 qPrintable(panel.renderArguments(st).join(QLatin1Char(' '))),
                 p.readAllStandardError().constData());
        return {};
    }
    return QImage(out, "PNG").convertToFormat(QImage::Format_RGB32);
}

// Where two pictures first differ, for a failure's message; empty when
// they are the same.
inline QByteArray firstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return QStringLiteral("sizes %1x%2 and %3x%4")
            .arg(a.width())
            .arg(a.height())
            .arg(b.width())
            .arg(b.height())
            .toUtf8();
    int count = 0;
    QString first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                first = QStringLiteral("(%1, %2): %3 against %4")
                            .arg(x)
                            .arg(y)
                            .arg(a.pixel(x, y), 8, 16, QLatin1Char('0'))
                            .arg(b.pixel(x, y), 8, 16, QLatin1Char('0'));
    if (count == 0) return {};
    return QStringLiteral("%1 pixels differ, the first at %2").arg(count).arg(first).toUtf8();
}

} // namespace tolvane::test

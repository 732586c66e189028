#include "velocity/DataFile.h"

#include "core/WholeFile.h"
#include "surface/NumberFormat.h"

#include <QFile>
#include <QFileInfo>

namespace tolvane {

QStringList velocityCells(const QByteArray& bytes) {
    QStringList cells;
    const QString text = QString::fromLocal8Bit(bytes);
    qsizetype p = 0;
    while (cells.size() < 40 && p < text.size()) {
        qsizetype e = p;
        while (e < text.size() && text[e] != '\r' && text[e] != '\n')
            ++e;
        cells.append(text.mid(p, e - p));
        if (e < text.size() && text[e] == '\r' && e + 1 < text.size() && text[e + 1] == '\n') ++e;
        p = e + 1;
    }
    while (cells.size() < 40)
        cells.append(QString());
    return cells;
}

bool readVelocityCells(const QString& path, QStringList& cells, QString* error) {
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        // Reading a pipe could wait for ever.
        if (error) *error = QStringLiteral("not a regular file");
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = f.errorString();
        return false;
    }
    // Forty short lines; nothing beyond them is read.
    cells = velocityCells(f.read(1 << 20));
    return true;
}

QByteArray velocityFileBytes(const QStringList& cells) {
    QByteArray bytes;
    for (int i = 0; i < 40; ++i)
        bytes += cells.value(i).toLocal8Bit() + "\r\n";
    return bytes;
}

bool writeVelocityCells(const QString& path, const QStringList& cells, QString* error) {
    WholeFile f(path);
    if (!f.open() || !f.write(velocityFileBytes(cells)) || !f.commit()) {
        if (error) *error = f.error();
        return false;
    }
    return true;
}

void setProfileFromCells(State& st, const QStringList& cells) {
    for (int n = 1; n <= 20; ++n) {
        st.timeData[n] = numfmt::leadingNumber(cells.value(2 * (n - 1)));
        st.betaData[n] = numfmt::leadingNumber(cells.value(2 * (n - 1) + 1));
    }
}

} // namespace tolvane

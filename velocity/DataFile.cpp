/*
 * Reads, checks and writes velocity data files of forty text lines, which hold twenty pairs of
 * numbers. A read takes at most the first 1 MiB and splits it into up to forty line texts, padding
 * with empty cells so there are always forty. A separate warning text names the lines that do not
 * begin with a number and tells whether text was left unread. Writing puts out exactly forty
 * CRLF-ended lines through WholeFile. setProfileFromCells then turns the cells, two at a time,
 * into the profile's time and beta values.
 */
#include "velocity/DataFile.h"

#include "core/FileRead.h"
#include "core/WholeFile.h"
#include "surface/NumberFormat.h"

#include <QCoreApplication>
#include <algorithm>

namespace tolvane {

namespace {
// Gives tr() under the DataFile context for the messages below.
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(DataFile)
};

// 1 MiB, the size the "larger than 1 MiB" warning speaks of.
constexpr qint64 kReadLimit = 1 << 20;

// The cell texts of the first `limit` lines, and where the text after them
// begins.
QStringList splitLines(const QString& text, int limit, qsizetype* rest = nullptr) {
    QStringList cells;
    qsizetype p = 0;
    while (cells.size() < limit && p < text.size()) {
        qsizetype e = p;
        // A lone CR or LF ends a line, and CRLF counts as one break, so "a\r\nb" gives "a","b"
        // while "a\n\nb" gives "a","","b".
        while (e < text.size() && text[e] != '\r' && text[e] != '\n')
            ++e;
        cells.append(text.mid(p, e - p));
        if (e < text.size() && text[e] == '\r' && e + 1 < text.size() && text[e + 1] == '\n') ++e;
        p = e + 1;
    }
    // When the last line runs to the end of the text, p becomes size + 1, so it is clamped to the
    // text's length.
    if (rest) *rest = std::min(p, text.size());
    return cells;
}

} // namespace

QStringList velocityCells(const QByteArray& bytes) {
    // Padding to forty means callers can index cells 0 to 39 without a size check.
    QStringList cells = splitLines(QString::fromLocal8Bit(bytes), 40);
    while (cells.size() < 40)
        cells.append(QString());
    return cells;
}

QString velocityFileWarning(const QByteArray& bytes, bool whole, const QString& name) {
    const QString text = QString::fromLocal8Bit(bytes);
    qsizetype rest = 0;
    const QStringList lines = splitLines(text, 40, &rest);
    QStringList bad;
    // Line numbers are 1-based, and blank lines are never flagged.
    for (int i = 0; i < lines.size(); ++i)
        if (!lines[i].trimmed().isEmpty() && !numfmt::beginsWithNumber(lines[i]))
            bad << QString::number(i + 1);
    QStringList said;
    if (!bad.isEmpty()) {
        // A binary file would name every line: the first few say enough.
        constexpr int kNamed = 5;
        QString which;
        if (bad.size() > kNamed)
            which = bad.mid(0, kNamed).join(QStringLiteral(", ")) +
                    Txt::tr(" and %1 more").arg(bad.size() - kNamed);
        else
            which = bad.mid(0, bad.size() - 1).join(QStringLiteral(", ")) +
                    (bad.size() > 1 ? Txt::tr(" and ") : QString()) + bad.last();
        said << (bad.size() == 1
                     ? Txt::tr("Line %1 of the velocity data file \"%2\" does not begin "
                               "with a number and is read as 0.")
                     : Txt::tr("Lines %1 of the velocity data file \"%2\" do not begin "
                               "with a number and are read as 0."))
                    .arg(which, name);
    }
    // Non-blank text after line forty wins over the size warning, so at most one of the two is
    // added.
    if (!text.mid(rest).trimmed().isEmpty())
        said << Txt::tr("The velocity data file \"%1\" holds more than 40 lines; those "
                        "after line 40 are not read.")
                    .arg(name);
    else if (!whole)
        said << Txt::tr("The velocity data file \"%1\" is larger than 1 MiB; the rest "
                        "is not read.")
                    .arg(name);
    // The result is empty when the file raised no warning.
    return said.join(QStringLiteral("\r\n"));
}

bool readVelocityCells(const FileName& path, QStringList& cells, QString* error, QString* warning) {
    // Forty short lines; nothing beyond them is read.
    const FileRead file = readFileStart(path, kReadLimit);
    // A folder or other non-regular file gets a fixed reason, and any other failure passes on the
    // reader's own reason.
    if (!file.read()) {
        // Reading a pipe could wait for ever.
        if (error)
            *error = file.status == FileRead::Status::Folder ||
                             file.status == FileRead::Status::NotRegular
                         ? Txt::tr("not a regular file")
                         : file.reason;
        return false;
    }
    cells = velocityCells(file.bytes);
    if (warning) *warning = velocityFileWarning(file.bytes, file.whole, path.lastPart().display());
    return true;
}

bool readVelocityCells(const QString& path, QStringList& cells, QString* error, QString* warning) {
    return readVelocityCells(FileName::fromQString(path), cells, error, warning);
}

// Always forty lines: cells past forty are dropped and missing ones are written as empty lines.
QByteArray velocityFileBytes(const QStringList& cells) {
    QByteArray bytes;
    for (int i = 0; i < 40; ++i)
        bytes += cells.value(i).toLocal8Bit() + "\r\n";
    return bytes;
}

bool writeVelocityCells(const QString& path, const QStringList& cells, QString* error) {
    WholeFile f(path);
    // The steps stop at the first that fails, and the error is WholeFile's.
    if (!f.open() || !f.write(velocityFileBytes(cells)) || !f.commit()) {
        if (error) *error = f.error();
        return false;
    }
    return true;
}

void setProfileFromCells(State& st, const QStringList& cells) {
    // Point n takes cells 2(n-1) and 2(n-1)+1, so n = 1 uses cells 0 and 1 and n = 20 uses cells
    // 38 and 39, and index 0 of both arrays is left as it was.
    for (int n = 1; n <= 20; ++n) {
        st.timeData[n] = numfmt::leadingNumber(cells.value(2 * (n - 1)));
        st.betaData[n] = numfmt::leadingNumber(cells.value(2 * (n - 1) + 1));
    }
}

} // namespace tolvane

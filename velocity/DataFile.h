#pragma once
// Velocity data file: 40 lines, the time and the velocity of rows 1..20
// alternately, each the cell's text as typed.
#include "core/FileName.h"
#include "core/State.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tolvane {

// Reads the 40 cell texts (row-major: time, beta, time, beta ...). Lines
// missing at the end read as empty cells. False, with a reason, when the file
// cannot be opened. `warning` receives velocityFileWarning's text.
bool readVelocityCells(const FileName& path, QStringList& cells, QString* error = nullptr,
                       QString* warning = nullptr);
bool readVelocityCells(const QString& path, QStringList& cells, QString* error = nullptr,
                       QString* warning = nullptr);

// The 40 cell texts of a data file's contents.
QStringList velocityCells(const QByteArray& bytes);

// What the user is told of a data file's contents that the cell rule reads
// as 0 or not at all: the lines that hold something but begin with no number
// (binary, UTF-16, a typo), and anything after line 40 or past the first MiB
// (`whole` false: the file was longer). Empty when every line is a number or
// empty. `name` is the file's name for the text.
QString velocityFileWarning(const QByteArray& bytes, bool whole, const QString& name);

// A data file's contents for 40 cell texts: each text as it is, in the local
// 8-bit encoding, ended by a carriage return and a line feed.
QByteArray velocityFileBytes(const QStringList& cells);

// Writes the 40 cell texts whole or not at all; false, with a reason, when
// the file cannot be written (the old file then stays as it was).
bool writeVelocityCells(const QString& path, const QStringList& cells, QString* error = nullptr);

// The numbers at the start of the cell texts into rows 1..20 of the profile.
void setProfileFromCells(State& st, const QStringList& cells);

} // namespace tolvane

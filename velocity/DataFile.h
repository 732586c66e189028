#pragma once
// Velocity data file: 40 lines, the time and the velocity of rows 1..20
// alternately, each the cell's text as typed.
#include "core/State.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tolvane {

// Reads the 40 cell texts (row-major: time, beta, time, beta ...). Lines
// missing at the end read as empty cells. False, with a reason, when the file
// cannot be opened.
bool readVelocityCells(const QString& path, QStringList& cells, QString* error = nullptr);

// The 40 cell texts of a data file's contents.
QStringList velocityCells(const QByteArray& bytes);

// A data file's contents for 40 cell texts: each text as it is, in the local
// 8-bit encoding, ended by a carriage return and a line feed.
QByteArray velocityFileBytes(const QStringList& cells);

// Writes the 40 cell texts whole or not at all; false, with a reason, when
// the file cannot be written (the old file then stays as it was).
bool writeVelocityCells(const QString& path, const QStringList& cells, QString* error = nullptr);

// The numbers at the start of the cell texts into rows 1..20 of the profile.
void setProfileFromCells(State& st, const QStringList& cells);

} // namespace tolvane

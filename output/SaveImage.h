#pragma once
// File > "Save Window Image to File(&S)...": proposes a name that follows the
// simulation started last (and, for the Coulomb pictures, the axis mode),
// lets the user choose the file in "Save As" and writes the drawing area's
// image as a bitmap, whatever the name's extension.
#include "core/Context.h"

namespace tolvane {

// The proposed file name for a simKind and axis mode; empty for a simKind
// that names no simulation.
QString defaultImageName(int16_t simKind, int16_t axisMode);

// The message that tells the user the proposed name.
QString saveImagePrompt(const QString& name);

void M_save_Click(Context& ctx);

} // namespace tolvane

#pragma once
// Saving the window image: tells the user the proposed name (the command
// table's, for the simulation started last and the axis mode), lets the user
// choose the file in "Save As" and writes the picture in the format of the
// name's ending (output/PictureFormats).
#include "core/Context.h"

namespace tolvane {

// The message that tells the user the proposed name.
QString saveImagePrompt(const QString& name);

// File > "Save Window Image to File(&S)..." once the name is known.
void saveWindowImage(Context& ctx, const QString& proposedName);

} // namespace tolvane

#pragma once
// File > "Copy Window Image to Clip boad(&C)" and "Print Out of Window
// Image(&P)": the drawing area's image (side by side, both pictures), to the
// clip board after a confirmation, or to the default printer.
#include "core/Context.h"

#include <QCoreApplication>

namespace tolvane {

// Functions, not constants: each is read in the language in force.
inline QString copyQuestion() {
    return QCoreApplication::translate("CopyPrint", "Copy Window Image to Clip-Board?");
}
inline QString copyTitle() {
    return QCoreApplication::translate("CopyPrint", "Certifying");
}
inline QString printFailedText() {
    return QCoreApplication::translate("CopyPrint", "Can not print. Perhaps printer not ready.");
}
inline QString clipboardFailedText() {
    return QCoreApplication::translate(
        "CopyPrint", "Can not copy the window image: the clip board is not available.");
}

void M_copy_Click(Context& ctx);
void ImagePrint_Click(Context& ctx);

} // namespace tolvane

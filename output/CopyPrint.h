#pragma once
// File > "Copy Window Image to Clip boad(&C)" and "Print Out of Window
// Image(&P)": the drawing area's image, to the clip board after a
// confirmation, or to the default printer.
#include "core/Context.h"

namespace tolvane {

inline const QString kCopyQuestion = QStringLiteral("Copy Window Image to Clip-Board?");
inline const QString kCopyTitle = QStringLiteral("Certifying");
inline const QString kPrintFailed = QStringLiteral("Can not print. Perhaps printer not ready.");
inline const QString kClipboardFailed =
    QStringLiteral("Can not copy the window image: the clip board is not available.");

void M_copy_Click(Context& ctx);
void ImagePrint_Click(Context& ctx);

} // namespace tolvane

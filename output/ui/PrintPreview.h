#pragma once
// File > "Print Preview...": the page as it will print, with page set-up, and
// printing to a printer or a PDF file from the print dialog.
#include "output/PrintPage.h"

class QPrinter;
class QWidget;

namespace tolvane {

// Draws the page on `printer`, as the preview shows it and prints it. False
// when the printer could not be painted on.
bool printPage(QPrinter& printer, const PagePicture& page);

// Shows the preview of `page` over `parent` until it is closed.
void showPrintPreview(QWidget* parent, const PagePicture& page);

} // namespace tolvane

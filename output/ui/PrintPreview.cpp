#include "output/ui/PrintPreview.h"

#include "output/CopyPrint.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace tolvane {

namespace {
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(PrintPreview)
};
} // namespace

bool printPage(QPrinter& printer, const PagePicture& page) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // The painter's origin is the printable area's corner.
    const QRect printable(QPoint(0, 0),
                          printer.pageLayout().paintRectPixels(printer.resolution()).size());
    paintPage(painter, printable, page);
    return painter.end();
}

void showPrintPreview(QWidget* parent, const PagePicture& page) {
    QPrinter printer(QPrinter::HighResolution);
    // A picture wider than tall lies on its side.
    if (page.size().width() > page.size().height())
        printer.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintPreview"));
    dialog.setWindowTitle(Txt::tr("Print Preview"));
    dialog.setAccessibleName(Txt::tr("Print Preview"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&page, &dialog](QPrinter* p) {
                         // A PDF file that cannot be written, a printer gone.
                         if (!printPage(*p, page))
                             QMessageBox::warning(&dialog, kAppTitle, printFailedText());
                     });
    dialog.exec();
}

} // namespace tolvane

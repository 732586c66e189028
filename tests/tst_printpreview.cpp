// File > Print Preview: the page laid out without widgets (the picture
// fitted to the printable area, its proportions kept) and the page the
// preview paints, printed to a PDF file: the picture's text stays text.
#include "VectorText.h"
#include "WindowParts.h"
#include "output/PrintPage.h"
#include "output/ui/PrintPreview.h"
#include "surface/VectorCanvas.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace tolvane;
using namespace tolvane::test;

class TestPrintPreview : public QObject {
    Q_OBJECT
  private slots:
    void fitToPage_data();
    void fitToPage();
    void pageAsPdf_data();
    void pageAsPdf();
};

namespace {} // namespace

void TestPrintPreview::fitToPage_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("printable");
    QTest::addColumn<QRect>("expected");
    // Wider than the page: as wide as the area, at its top.
    QTest::newRow("wide on tall") << QSize(624, 400) << QRect(10, 20, 1248, 2000)
                                  << QRect(10, 20, 1248, 800);
    // Taller than the page allows: as high, centred across.
    QTest::newRow("tall on wide") << QSize(400, 400) << QRect(0, 0, 2000, 1000)
                                  << QRect(500, 0, 1000, 1000);
    QTest::newRow("side by side") << QSize(1248, 400) << QRect(0, 0, 3120, 5000)
                                  << QRect(0, 0, 3120, 1000);
    QTest::newRow("no picture") << QSize() << QRect(0, 0, 100, 100) << QRect();
    QTest::newRow("no area") << QSize(10, 10) << QRect() << QRect();
}

void TestPrintPreview::fitToPage() {
    QFETCH(QSize, picture);
    QFETCH(QRect, printable);
    QFETCH(QRect, expected);
    const QRect r = tolvane::fitToPage(picture, printable);
    QCOMPARE(r, expected);
    if (r.isEmpty()) return;
    QVERIFY(printable.contains(r));
    // The proportions kept, to a pixel.
    QVERIFY(std::abs(double(r.width()) / r.height() - double(picture.width()) / picture.height()) <
            2.0 / r.height());
}

void TestPrintPreview::pageAsPdf_data() {
    QTest::addColumn<size_t>("limit");
    QTest::addColumn<bool>("beside");
    QTest::newRow("recorded") << PictureRecorder::kDefaultLimit << false;
    QTest::newRow("side by side") << PictureRecorder::kDefaultLimit << true;
    // Past the recorder's limit: its pixels, no text to find.
    QTest::newRow("pixels") << size_t(10) << false;
}

void TestPrintPreview::pageAsPdf() {
    QFETCH(size_t, limit);
    QFETCH(bool, beside);
    WindowParts w(limit);
    w.command("RS_start");
    QStringList texts = test::svgTexts(svgBytes(w.picture.ops(), w.surf.size(), QString()));
    if (beside) {
        w.command("Pin");
        w.command("Gravity");
        w.command("SideBySide");
        texts += test::svgTexts(svgBytes(w.picture.ops(), w.surf.size(), QString()));
    }
    const PagePicture page = pagePicture(w.ctx);
    QCOMPARE(page.panels.size(), size_t(beside ? 2 : 1));
    QCOMPARE(page.size(), w.view.shownSize());

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = w.dir.filePath(QStringLiteral("page.pdf"));
    printer.setOutputFileName(path);
    QVERIFY(printPage(printer, page));
    const QString found = test::pdfText(path);
    if (limit != PictureRecorder::kDefaultLimit) {
        QVERIFY(QFileInfo(path).size() > 1000); // the picture's pixels
        QVERIFY2(found.trimmed().isEmpty(), qPrintable(found));
        return;
    }
    QVERIFY(!texts.isEmpty());
    for (const QString& t : texts)
        QVERIFY2(found.contains(t), qPrintable(t + QStringLiteral(" not in ") + found));
}

QTEST_MAIN(TestPrintPreview)
#include "tst_printpreview.moc"

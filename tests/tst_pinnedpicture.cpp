// The pinned picture without a window: the picture shown kept dimmed under
// the next ones, drawn again at a new size or resolution, and let go.
#include "WindowParts.h"

#include <QtTest>

using namespace tolvane;
using namespace tolvane::test;

Q_DECLARE_METATYPE(tolvane::Theme)

class TestPinnedPicture : public QObject {
    Q_OBJECT
  private slots:
    void pinKeepsThePictureDimmedUnderTheNext_data();
    void pinKeepsThePictureDimmedUnderTheNext();
    void unpinLetsGo();
    void drawnAgainAtANewRatio_data();
    void drawnAgainAtANewRatio();
    void underlayWithoutText_data();
    void underlayWithoutText();
};

void TestPinnedPicture::pinKeepsThePictureDimmedUnderTheNext_data() {
    QTest::addColumn<Theme>("theme");
    QTest::addColumn<QRgb>("background"); // of the dimmed picture
    QTest::newRow("dark") << Theme::Dark << qRgb(0, 0, 0);
    // On white the pinned picture pales: a dark grey veil would hide the next.
    QTest::newRow("light") << Theme::Light << qRgb(255, 255, 255);
}

void TestPinnedPicture::pinKeepsThePictureDimmedUnderTheNext() {
    QFETCH(Theme, theme);
    QFETCH(QRgb, background);
    WindowParts w;
    w.surf.setTheme(theme);
    w.command("RS_start");
    const QImage shown = w.surf.image();
    w.pin.toggle(w.picture, w.surf);
    QVERIFY(w.st.frm.pinned);
    QVERIFY(w.pin.pinned());
    QCOMPARE(w.surf.underlay(), dimmed(shown, theme));
    QCOMPARE(w.surf.underlay().pixel(0, w.surf.underlay().height() - 1), background);
    // A clear shows the pinned picture, not the background.
    w.picture.clear();
    QCOMPARE(w.surf.image(), dimmed(shown, theme));
    // Drawn again at a new resolution, it is dimmed the same way.
    QVERIFY(w.pin.drawUnder(w.surf, w.surf.size(), 2));
    QCOMPARE(w.surf.underlay().pixel(0, w.surf.underlay().height() - 1), background);
}

void TestPinnedPicture::unpinLetsGo() {
    WindowParts w;
    w.command("RS_start");
    w.pin.toggle(w.picture, w.surf);
    w.pin.toggle(w.picture, w.surf);
    QVERIFY(!w.st.frm.pinned);
    QVERIFY(w.surf.underlay().isNull());
    // Nothing pinned: nothing drawn under, and the surface is left alone.
    const QImage before = w.surf.image();
    QVERIFY(w.pin.drawUnder(w.surf, QSize(100, 60), 2));
    QCOMPARE(w.surf.image(), before);
}

void TestPinnedPicture::drawnAgainAtANewRatio_data() {
    QTest::addColumn<size_t>("limit");
    QTest::newRow("recorded") << PictureRecorder::kDefaultLimit;
    // Too large a picture to keep as calls: its pixels, scaled.
    QTest::newRow("past the recorder's limit") << size_t(10);
}

void TestPinnedPicture::drawnAgainAtANewRatio() {
    QFETCH(size_t, limit);
    WindowParts w(limit);
    w.command("RS_start");
    QCOMPARE(w.picture.complete(), limit == PictureRecorder::kDefaultLimit);
    w.pin.toggle(w.picture, w.surf);
    QVERIFY(w.pin.drawUnder(w.surf, w.surf.size(), 2));
    QCOMPARE(w.surf.underlay().size(), devicePixels(w.surf.size(), 2));
    if (w.picture.complete()) {
        // The same picture drawn at twice the resolution, dimmed.
        QCOMPARE(w.surf.pixelRatio(), 2.0);
        QCOMPARE(w.surf.underlay(), dimmed(w.surf.image()));
    }
}

void TestPinnedPicture::underlayWithoutText_data() {
    QTest::addColumn<size_t>("limit");
    QTest::newRow("recorded") << PictureRecorder::kDefaultLimit;
    // Only its pixels were kept: the text is in them and stays.
    QTest::newRow("past the recorder's limit") << size_t(3);
}

void TestPinnedPicture::underlayWithoutText() {
    QFETCH(size_t, limit);
    const bool recorded = limit == PictureRecorder::kDefaultLimit;
    // The same lines, once with a text row over them and once without.
    const auto draw = [](WindowParts& w, bool text) {
        w.picture.clear();
        w.picture.setCoordinates(0, 0, 100, 100);
        w.picture.line(10, 10, 90, 90, 14);
        w.picture.line(10, 90, 90, 10, 12);
        if (text) {
            w.picture.LOCATE(5, 5);
            w.picture.printText(QStringLiteral("Pinned picture's title"));
        }
    };
    WindowParts a(limit), b(limit);
    draw(a, true);
    draw(b, false);
    QVERIFY(a.image() != b.image()); // the text was drawn
    a.pin.toggle(a.picture, a.surf);
    b.pin.toggle(b.picture, b.surf);
    QVERIFY(a.pin.drawUnder(a.surf, a.surf.size(), 1));
    QVERIFY(b.pin.drawUnder(b.surf, b.surf.size(), 1));
    QCOMPARE(a.picture.complete(), recorded);
    if (recorded)
        QCOMPARE(a.surf.underlay(), b.surf.underlay());
    else
        QVERIFY(a.surf.underlay() != b.surf.underlay());
    // Side by side the pinned picture keeps its text.
    a.command("SideBySide");
    QVERIFY(a.st.frm.sideBySide);
    b.command("SideBySide");
    QVERIFY(a.view.left().image != b.view.left().image);
}

QTEST_MAIN(TestPinnedPicture)
#include "tst_pinnedpicture.moc"

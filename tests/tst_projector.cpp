// The window as a projector shows it, on a real X server with a window
// manager (openbox, started by tests/with_wm.sh): full screen, zoom, the
// picture drawn again at a new size, a screen of high density, the timeline
// and Export Animation. Each picture shown is compared with what
// tolvane-render draws for the same size, scale and magnification.
#include "WindowRig.h"
#include "app/ui/DrawingArea.h"
#include "app/ui/TimelineStrip.h"
#include "app/ui/ZoomNote.h"
#include "app/ui/frmTolvane.h"
#include "dialogs/ui/FormIn2.h"
#include "dialogs/ui/frmOptions.h"
#include "output/ui/ExportAnimation.h"
#include "output/ui/FormScale.h"
#include "output/ui/Formfile.h"
#include "surface/Palette.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImageReader>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

using namespace tolvane;

namespace {

// Gives the "WxH" form the renderer takes after --size, for example QSize(624, 400) gives
// "624x400".
QString sizeText(QSize s) {
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// What the window manager allows a window (its _NET_WM_ALLOWED_ACTIONS).
QString allowedActions(const QWidget* w) {
    // Runs xprop on the window's X id and returns its raw output. If xprop is missing, fails or
    // takes more than ten seconds, the text lacks the property, so a check for an action name
    // finds nothing.
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(w->winId()),
                                      QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// A picture in the colours of a GIF of the dark theme, as the renderer's
// --gif keeps them.
QImage inGifColours(const QImage& image) {
    // Maps the image onto the dark theme's GIF palette through an 8-bit indexed image, then back
    // to RGB32. A window grab can then be compared pixel for pixel with a decoded GIF frame
    // converted to RGB32.
    QList<QRgb> palette;
    for (QRgb c : gifColours(Theme::Dark))
        palette << c;
    return image.convertToFormat(QImage::Format_Indexed8, palette)
        .convertToFormat(QImage::Format_RGB32);
}

// Replaces the box's text through focus, select-all, Delete and typing, so the dialog sees the
// same key events a user would send. An empty text leaves the box empty.
void retype(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// The number of frames ffprobe decodes from `file`; -1 when it cannot.
int decodedFrames(const QString& file) {
    // ffprobe decodes the first video stream and prints only the count. A timeout of two minutes,
    // a non-zero exit or output that is not a number all give -1, which never equals a real count.
    QProcess p;
    p.start(QStringLiteral("ffprobe"),
            {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
             "stream=nb_read_frames", "-of", "default=noprint_wrappers=1:nokey=1", file});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) return -1;
    bool ok = false;
    const int n = p.readAllStandardOutput().trimmed().toInt(&ok);
    return ok ? n : -1;
}

// An unopenable file and an empty file both give an empty array, so callers compare against known
// non-empty contents.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each test slot runs against a fresh window opened in init and destroyed in cleanup. The rig r_
// carries the window, its state, a temporary directory and the route to tolvane-render that
// rendered() uses.
class TestProjector : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fixedFramesOfferNoMaximise();
    void fullScreenDrawsThePictureLarger();
    void zoomKeysAndWheel();
    void zoomNoteInFullScreen();
    void scaleChangeDrawsThePictureAgain();
    void zoomAndFullScreenWhileDrawing();
    void highDensityScreen();
    void pinnedAndSideBySideAsTheRenderer();
    void timelineShowsTheGifsFrame_data();
    void timelineShowsTheGifsFrame();
    void spacePlaysTheTimeline();
    void exportAnimationWritesAVideo();
    void cancelledExportLeavesNothing();

  private:
    // File > Export Animation to `path` with `frames` (the rest default),
    // the progress left running.
    void startExport(const QString& path, const QString& frames = {});
    // Draws the rest-source picture through Ctrl+R and its parameter dialog. It returns with the
    // run ended and the window active again, so the next key goes to it.
    void drawRestSource();
    // The drawing area as the screen shows it, in device pixels.
    QImage shown() const;
    // What tolvane-render draws for these arguments (after the command).
    QImage rendered(const QStringList& args) const;

    // Shared by every slot; init and cleanup replace its window so zoom, pin, timeline or full
    // screen from one test never carry into the next.
    test::WindowRig r_;
};

// The checks below rely on an X11 (xcb) platform and a running window manager. The test stops here
// if either is absent.
void TestProjector::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // The root window carries _NET_SUPPORTING_WM_CHECK, which xprop prints with "window id", only
    // when a window manager has set it.
    QProcess p;
    p.start(QStringLiteral("xprop"),
            {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    QVERIFY(p.waitForFinished(10000));
    QVERIFY2(p.readAllStandardOutput().contains("window id"), "no window manager on the display");
}

// A new window for each test function, including each data row of a data-driven test.
void TestProjector::init() {
    r_.open();
}

// Resetting the owning pointer destroys the window, closing any full screen, pin or strip it was
// left in.
void TestProjector::cleanup() {
    r_.w.reset();
}

void TestProjector::drawRestSource() {
    // The answer is registered before the key that opens the dialog, so it is waiting when the
    // modal dialog appears.
    test::onNextModal<FormIn2>(r_.w.get(),
                               [](FormIn2* d) { d->press(QStringLiteral("Command1")); });
    QTest::keyClick(r_.w.get(), Qt::Key_R, Qt::ControlModifier);
    // Waits for the state to report the rest-source simulation, then for the run to end, before
    // anything is grabbed.
    QTRY_COMPARE(int(r_.st.simKind), int(SimKind::RestSource));
    QTRY_VERIFY(!r_.w->runControl().active());
    // The closed dialog may leave another window active; later key clicks need this one.
    r_.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(r_.w.get()));
}

QImage TestProjector::shown() const {
    // Returns a grab in device pixels: twice the logical size on a screen of ratio 2, as
    // highDensityScreen checks. RGB32 matches the format the renderer's images are compared in.
    QApplication::processEvents(); // a view change waiting for the event loop
    return r_.w->drawingArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage TestProjector::rendered(const QStringList& args) const {
    return r_.rendered(args);
}

void TestProjector::fixedFramesOfferNoMaximise() {
    // The window manager decides the buttons by what it allows.
    QTRY_VERIFY(allowedActions(r_.w.get()).contains(QLatin1String("_NET_WM_ACTION_CLOSE")));
    QVERIFY(!allowedActions(r_.w.get()).contains(QLatin1String("MAXIMIZE")));
    QVERIFY(!allowedActions(r_.w.get()).contains(QLatin1String("RESIZE")));
    QString dialog;
    test::onNextModal<frmOptions>(r_.w.get(), [&](frmOptions* d) {
        // Runs inside the modal handler and polls up to 100 times 50 ms for the dialog's own
        // property before reading it and cancelling.
        for (int k = 0;
             k < 100 && !allowedActions(d).contains(QLatin1String("_NET_WM_ACTION_CLOSE")); ++k)
            QTest::qWait(50);
        dialog = allowedActions(d);
        d->press(QStringLiteral("cmdCancel"));
    });
    // Ctrl+O opens the options dialog that the handler above answers.
    QTest::keyClick(r_.w.get(), Qt::Key_O, Qt::ControlModifier);
    // The handler runs from the dialog's event loop; this waits until it has recorded the actions.
    QTRY_VERIFY(!dialog.isEmpty());
    QVERIFY2(!dialog.contains(QLatin1String("MAXIMIZE")), qPrintable(dialog));
    QVERIFY2(!dialog.contains(QLatin1String("RESIZE")), qPrintable(dialog));
}

void TestProjector::fullScreenDrawsThePictureLarger() {
    drawRestSource();
    // A failed QVERIFY inside drawRestSource returns only from that helper, so the test must stop
    // here itself.
    QVERIFY(!QTest::currentTestFailed());
    const QSize picture = r_.w->pictureSize();
    const QString size = sizeText(picture);
    const QImage before = shown();
    QCOMPARE(before, rendered({QStringLiteral("rest-source"), QStringLiteral("--size"), size}));
    const QRect normal = r_.w->geometry();

    QTest::keyClick(r_.w.get(), Qt::Key_F11);
    const QSize screen = r_.w->screen()->geometry().size();
    // Full screen is granted by the window manager, so both window and area sizes are waited for
    // rather than read at once.
    QTRY_COMPARE(r_.w->geometry().size(), screen);
    const QSize area(screen.width(), screen.height() - r_.w->menuBar()->height());
    QTRY_COMPARE(r_.w->drawingArea()->size(), area);
    // The logical picture size is unchanged; only its placement and drawing scale grow.
    QCOMPARE(r_.w->pictureSize(), picture);

    // The rule: the larger picture that fits, centred.
    const bool byHeight =
        qint64(area.width()) * picture.height() >= qint64(area.height()) * picture.width();
    // The renderer takes the scale as this fraction, so both sides compute the same factor from
    // the same two integers.
    const QString scale = byHeight
                              ? QStringLiteral("%1/%2").arg(area.height()).arg(picture.height())
                              : QStringLiteral("%1/%2").arg(area.width()).arg(picture.width());
    const double f = byHeight ? double(area.height()) / picture.height()
                              : double(area.width()) / picture.width();
    const QSize big(int(std::lround(picture.width() * f)), int(std::lround(picture.height() * f)));
    const QRect place(QPoint((area.width() - big.width()) / 2, (area.height() - big.height()) / 2),
                      big);
    // Waits for the area to apply the new placement, which follows the resize.
    QTRY_COMPARE(r_.w->drawingArea()->placement(), place);
    const QImage full = shown();
    QCOMPARE(full.size(), area);
    const QImage expected = rendered({QStringLiteral("rest-source"), QStringLiteral("--size"), size,
                                      QStringLiteral("--scale"), scale});
    QCOMPARE(expected.size(), big);
    // Only the placed rectangle is compared, since the renderer's image has no margins.
    QVERIFY2(full.copy(place) == expected, "full screen differs from tolvane-render --scale");
    // Margins in the background colour.
    QCOMPARE(full.pixel(0, 0), qRgb(0, 0, 0));
    QCOMPARE(full.pixel(area.width() - 1, area.height() - 1), qRgb(0, 0, 0));
    // Copy takes the picture as shown.
    test::onNextModal<QMessageBox>(r_.w.get(),
                                   [](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
    QTest::keyClick(r_.w.get(), Qt::Key_C, Qt::ControlModifier);
    QTRY_VERIFY(!QGuiApplication::clipboard()->image().isNull());
    QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    copied.setDevicePixelRatio(1);
    // The clipboard holds the picture at its full-screen scale, without margins, not the
    // logical-size picture.
    QCOMPARE(copied, expected);
    r_.w->activateWindow(); // the closed box hands activation back late
    QVERIFY(QTest::qWaitForWindowActive(r_.w.get()));
    // Escape does not leave full screen.
    QTest::keyClick(r_.w.get(), Qt::Key_Escape);
    QVERIFY(r_.w->isFullScreenView());

    QTest::keyClick(r_.w.get(), Qt::Key_F11);
    // Leaving full screen restores the exact normal geometry and the unscaled drawing.
    QTRY_COMPARE(r_.w->geometry(), normal);
    QTRY_COMPARE(r_.w->drawingArea()->size(), picture);
    QCOMPARE(shown(), before);
}

void TestProjector::zoomKeysAndWheel() {
    drawRestSource();
    QVERIFY(!QTest::currentTestFailed());
    const QString size = sizeText(r_.w->pictureSize());
    const QImage first = shown();
    const QStringList rest{QStringLiteral("rest-source"), QStringLiteral("--size"), size};

    // Ctrl+Plus doubles the zoom, and the title gains the factor.
    QTest::keyClick(r_.w.get(), Qt::Key_Plus, Qt::ControlModifier);
    QTRY_COMPARE(r_.w->windowTitle(), QStringLiteral("Tolvane - 2x"));
    QCOMPARE(shown(), rendered(rest + QStringList{QStringLiteral("--zoom"), QStringLiteral("2")}));

    // One notch of Ctrl+wheel at the centre: 1.25 times more about it.
    DrawingArea* area = r_.w->drawingArea();
    const QPointF centre(area->width() / 2.0, area->height() / 2.0);
    // An angle delta of 120 is one wheel notch. From 2x it gives 2.5x, which the title shows.
    QWheelEvent wheel(centre, area->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(area, &wheel);
    QTRY_COMPARE(r_.w->windowTitle(), QStringLiteral("Tolvane - 2.5x"));
    QCOMPARE(shown(),
             rendered(rest + QStringList{QStringLiteral("--zoom"), QStringLiteral("2.5")}));

    // Ctrl+Minus halves: 2.5x becomes 1.25x.
    QTest::keyClick(r_.w.get(), Qt::Key_Minus, Qt::ControlModifier);
    QTRY_COMPARE(r_.w->windowTitle(), QStringLiteral("Tolvane - 1.25x"));
    // Ctrl+0 resets to 1x; at 1x the title carries no factor and the pixels match the first grab.
    QTest::keyClick(r_.w.get(), Qt::Key_0, Qt::ControlModifier);
    QTRY_COMPARE(r_.w->windowTitle(), QStringLiteral("Tolvane"));
    QCOMPARE(shown(), first);

    // A new picture starts at its own size.
    QTest::keyClick(r_.w.get(), Qt::Key_Plus, Qt::ControlModifier);
    QTRY_COMPARE(r_.w->windowTitle(), QStringLiteral("Tolvane - 2x"));
    drawRestSource();
    QCOMPARE(r_.w->windowTitle(), QStringLiteral("Tolvane"));
    QCOMPARE(shown(), first);
}

void TestProjector::zoomNoteInFullScreen() {
    drawRestSource();
    QVERIFY(!QTest::currentTestFailed());
    const ZoomNote* note = r_.w->zoomNote();
    // With a title bar the title shows the zoom; no note.
    QTest::keyClick(r_.w.get(), Qt::Key_Plus, Qt::ControlModifier);
    QTRY_COMPARE(r_.w->windowTitle(), QStringLiteral("Tolvane - 2x"));
    // In a window with a title bar, the title alone reports the zoom.
    QVERIFY(!note->isVisible());

    QTest::keyClick(r_.w.get(), Qt::Key_F11);
    QTRY_VERIFY(r_.w->isFullScreenView());
    // The window manager has given the screen (grabs before would differ).
    QTRY_COMPARE(r_.w->drawingArea()->size(),
                 QSize(r_.w->screen()->geometry().width(),
                       r_.w->screen()->geometry().height() - r_.w->menuBar()->height()));
    QVERIFY(!note->isVisible()); // full screen alone changes no zoom
    const QImage before = shown();
    // From 2x, Ctrl+Minus gives 1x, and in full screen the note reports it.
    QTest::keyClick(r_.w.get(), Qt::Key_Minus, Qt::ControlModifier);
    QTRY_VERIFY(note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("1x"));
    // The placement is in the drawing area's coordinates; it is moved into the window's
    // coordinates to compare with the note's geometry.
    const QRect place = r_.w->drawingArea()->placement().translated(
        r_.w->drawingArea()->mapTo(r_.w.get(), QPoint(0, 0)));
    QVERIFY2(place.contains(note->geometry()), "the note stands over the picture");
    const QImage withNote = shown();
    QVERIFY(withNote != before); // the picture at 1x
    // The note hides itself after kShownMs; ten extra seconds allow for a slow display.
    QTRY_VERIFY_WITH_TIMEOUT(!note->isVisible(), ZoomNote::kShownMs + 10000);
    QCOMPARE(shown(), withNote); // the note was never in the picture's pixels

    // Leaving full screen takes a note that is showing with it.
    QTest::keyClick(r_.w.get(), Qt::Key_Plus, Qt::ControlModifier);
    QTRY_VERIFY(note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("2x"));
    // F11 leaves full screen while the note from the Ctrl+Plus above is still showing.
    QTest::keyClick(r_.w.get(), Qt::Key_F11);
    QTRY_VERIFY(!r_.w->isFullScreenView());
    QVERIFY(!note->isVisible());
}

void TestProjector::scaleChangeDrawsThePictureAgain() {
    drawRestSource();
    QVERIFY(!QTest::currentTestFailed());
    const QSize before = r_.w->pictureSize();
    // The scale form is not answered through onNextModal; it is found as a child once visible, and
    // its fields are set through its model.
    r_.w->item(QStringLiteral("ScaleChange"))->trigger();
    FormScale* d = nullptr;
    QTRY_VERIFY((d = r_.w->findChild<FormScale*>()) && d->isVisible());
    d->model().setText(QStringLiteral("Text1"), QStringLiteral("16"));
    d->model().setText(QStringLiteral("Text2"), QStringLiteral("10"));
    d->press(QStringLiteral("Command1"));
    // Pressing Command1 must change the picture size, and the drawing area must follow it.
    QTRY_VERIFY(r_.w->pictureSize() != before);
    QTRY_COMPARE(r_.w->drawingArea()->size(), r_.w->pictureSize());
    const QSize after = r_.w->pictureSize();
    QCOMPARE(shown(),
             rendered({QStringLiteral("rest-source"), QStringLiteral("--size"), sizeText(after)}));
}

void TestProjector::zoomAndFullScreenWhileDrawing() {
    // A picture being drawn is drawn again from what was recorded so far,
    // and goes on: at its end it is the whole picture at the new view.
    // Draw Slowly: the picture takes about twelve seconds.
    r_.w->item(QStringLiteral("DrawSlowly"))->trigger();
    const QString size = sizeText(r_.w->pictureSize());
    // Records, at each delayed key press, whether the drawing was still running. Two "running"
    // entries show that both zoom and full screen arrived mid-drawing.
    std::vector<QString> seen;
    QObject guard; // no timer of this test outlives it
    // Keys go to the active window; the dialog hands activation back late.
    std::function<void(Qt::Key, Qt::KeyboardModifiers)> press = [&](Qt::Key key,
                                                                    Qt::KeyboardModifiers mods) {
        // The press retries every 20 ms until the window is active, so the key is never sent to a
        // dialog still holding activation.
        if (QApplication::activeWindow() != r_.w.get()) {
            r_.w->activateWindow();
            QTimer::singleShot(20, &guard, [&, key, mods] { press(key, mods); });
            return;
        }
        seen.push_back(r_.w->runControl().active() ? QStringLiteral("running")
                                                   : QStringLiteral("ended"));
        QTest::keyClick(r_.w.get(), key, mods);
    };
    // Both timers are started before Ctrl+R. They fire from the event loops of the dialog and the
    // QTRY waits, 600 ms and 1200 ms later.
    QTimer::singleShot(600, &guard, [&] { press(Qt::Key_Plus, Qt::ControlModifier); });
    QTimer::singleShot(1200, &guard, [&] { press(Qt::Key_F11, Qt::NoModifier); });
    test::onNextModal<FormIn2>(r_.w.get(),
                               [](FormIn2* d) { d->press(QStringLiteral("Command1")); });
    QTest::keyClick(r_.w.get(), Qt::Key_R, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), size_t(2), 10000);
    // Up to 40 s for a drawing of about twelve seconds, slowed further by the redraws.
    QTRY_VERIFY_WITH_TIMEOUT(!r_.w->runControl().active(), 40000);
    QCOMPARE(seen, (std::vector<QString>{QStringLiteral("running"), QStringLiteral("running")}));
    QTRY_VERIFY(r_.w->isFullScreenView());
    QTRY_COMPARE(r_.w->drawingArea()->size(),
                 QSize(r_.w->screen()->geometry().width(),
                       r_.w->screen()->geometry().height() - r_.w->menuBar()->height()));
    const QRect place = r_.w->drawingArea()->placement();
    // The side that fills the area decides the fraction, as fullScreenDrawsThePictureLarger
    // derives it.
    const QString scale =
        place.height() == r_.w->drawingArea()->height()
            ? QStringLiteral("%1/%2").arg(place.height()).arg(r_.w->pictureSize().height())
            : QStringLiteral("%1/%2").arg(place.width()).arg(r_.w->pictureSize().width());
    // The finished picture must equal a single render with both --scale and --zoom 2. This shows
    // that nothing drawn before the changes was lost.
    QCOMPARE(shown().copy(place), rendered({QStringLiteral("rest-source"), QStringLiteral("--size"),
                                            size, QStringLiteral("--scale"), scale,
                                            QStringLiteral("--zoom"), QStringLiteral("2")}));
    QCOMPARE(r_.w->windowTitle(), QStringLiteral("Tolvane - 2x"));
}

void TestProjector::highDensityScreen() {
    // Only meaningful when Qt runs at ratio 2; any other run skips the test.
    if (qEnvironmentVariable("QT_SCALE_FACTOR") != QLatin1String("2"))
        QSKIP("runs with QT_SCALE_FACTOR=2 (its own test entry)");
    QCOMPARE(r_.w->drawingArea()->devicePixelRatioF(), 2.0);
    drawRestSource();
    QVERIFY(!QTest::currentTestFailed());
    const QString size = sizeText(r_.w->pictureSize());
    const QImage sharp = shown();
    const QImage expected = rendered({QStringLiteral("rest-source"), QStringLiteral("--size"), size,
                                      QStringLiteral("--scale"), QStringLiteral("2")});
    QCOMPARE(sharp.size(), r_.w->pictureSize() * 2);
    QVERIFY2(sharp == expected, "the area differs from tolvane-render --scale 2");
    // Not the picture of ratio 1 with every pixel doubled: the text is drawn
    // at the screen's resolution.
    const QImage doubled = rendered({QStringLiteral("rest-source"), QStringLiteral("--size"), size})
                               .scaled(sharp.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QVERIFY(sharp != doubled);

    // Full screen on that screen: the picture at its scale times the
    // screen's ratio, device pixel for device pixel.
    QTest::keyClick(r_.w.get(), Qt::Key_F11);
    const QSize screen = r_.w->screen()->geometry().size();
    const QSize area(screen.width(), screen.height() - r_.w->menuBar()->height());
    QTRY_COMPARE(r_.w->drawingArea()->size(), area);
    const QSize picture = r_.w->pictureSize();
    const bool byHeight =
        qint64(area.width()) * picture.height() >= qint64(area.height()) * picture.width();
    // The numerator is doubled for device pixels. Example: area height 1056 and picture height 400
    // give "2112/400".
    const QString scale = byHeight
                              ? QStringLiteral("%1/%2").arg(2 * area.height()).arg(picture.height())
                              : QStringLiteral("%1/%2").arg(2 * area.width()).arg(picture.width());
    const QImage big = rendered({QStringLiteral("rest-source"), QStringLiteral("--size"), size,
                                 QStringLiteral("--scale"), scale});
    QVERIFY(!big.isNull());
    // Waits for the full-screen placement; before it, the picture still sits at its own width.
    QTRY_VERIFY(r_.w->drawingArea()->placement().width() > picture.width());
    const QRect place = r_.w->drawingArea()->placement();
    const QImage full = shown();
    QCOMPARE(full.size(), area * 2);
    // The placement is in logical pixels, so its corner is doubled to find the picture in the
    // device-pixel grab.
    QImage shownBig = full.copy(QRect(place.topLeft() * 2, big.size()));
    shownBig.setDevicePixelRatio(1);
    QCOMPARE(shownBig, big);
    QTest::keyClick(r_.w.get(), Qt::Key_F11);
    QTRY_COMPARE(r_.w->drawingArea()->size(), picture);
}

void TestProjector::pinnedAndSideBySideAsTheRenderer() {
    drawRestSource();
    QVERIFY(!QTest::currentTestFailed());
    const QSize picture = r_.w->pictureSize();
    const QString size = sizeText(picture);
    const QString scene = r_.dir->filePath(QStringLiteral("pinned.tolvane"));
    // --save-scene stores the rest-source picture for --pin and --beside to read back, so the
    // renderer's pinned picture is the one the window pinned.
    QVERIFY(!rendered({QStringLiteral("rest-source"), QStringLiteral("--size"), size,
                       QStringLiteral("--save-scene"), scene})
                 .isNull());
    // Side by side is offered only while a picture is pinned.
    QVERIFY(!r_.w->item(QStringLiteral("SideBySide"))->isEnabled());
    QTest::keyClick(r_.w.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(r_.st.frm.pinned);
    QVERIFY(r_.w->item(QStringLiteral("SideBySide"))->isEnabled());
    test::onNextModal<FormIn2>(r_.w.get(),
                               [](FormIn2* d) { d->press(QStringLiteral("Command1")); });
    // Ctrl+G draws gravity over the pinned rest-source picture, its dialog answered as in
    // drawRestSource.
    QTest::keyClick(r_.w.get(), Qt::Key_G, Qt::ControlModifier);
    QTRY_COMPARE(int(r_.st.simKind), int(SimKind::Gravity));
    QTRY_VERIFY(!r_.w->runControl().active());
    r_.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(r_.w.get()));
    const QStringList gravity{QStringLiteral("gravity"), QStringLiteral("--size"), size};
    const QImage pinned = rendered(gravity + QStringList{QStringLiteral("--pin"), scene});
    QVERIFY(!pinned.isNull());
    QVERIFY2(shown() == pinned, "the pinned picture differs from tolvane-render --pin");

    // Side by side: the window grows to hold both, as --beside draws them.
    QTest::keyClick(r_.w.get(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(r_.st.frm.sideBySide);
    // Both panels keep the picture size, so the area doubles in width only.
    QTRY_COMPARE(r_.w->drawingArea()->size(), QSize(2 * picture.width(), picture.height()));
    const QImage beside = rendered(gravity + QStringList{QStringLiteral("--beside"), scene});
    QCOMPARE(beside.size(), QSize(2 * picture.width(), picture.height()));
    QVERIFY2(shown() == beside, "side by side differs from tolvane-render --beside");

    // Unpinned, the picture stands alone again.
    QTest::keyClick(r_.w.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(!r_.st.frm.pinned);
    QVERIFY(!r_.st.frm.sideBySide);
    QTRY_COMPARE(r_.w->drawingArea()->size(), picture);
    QCOMPARE(shown(), rendered(gravity));
}

void TestProjector::timelineShowsTheGifsFrame_data() {
    // Each row turns on at most one of zoom, a pinned blank area and full screen.
    QTest::addColumn<bool>("zoomed");
    QTest::addColumn<bool>("pinned");
    QTest::addColumn<bool>("full");
    QTest::newRow("as drawn") << false << false << false;
    QTest::newRow("zoomed") << true << false << false;
    QTest::newRow("over a pinned picture") << false << true << false;
    QTest::newRow("in full screen") << false << false << true;
}

void TestProjector::timelineShowsTheGifsFrame() {
    QFETCH(bool, zoomed);
    QFETCH(bool, pinned);
    QFETCH(bool, full);
    // Pinning before anything is drawn pins an empty area.
    if (pinned) {
        // A blank area pinned: the same pixels under the picture as the
        // renderer's background, but drawn again under every position.
        QTest::keyClick(r_.w.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(r_.st.frm.pinned);
    }
    drawRestSource();
    QVERIFY(!QTest::currentTestFailed());
    // The zoom is not waited for; shown() processes the pending redraw.
    if (zoomed) QTest::keyClick(r_.w.get(), Qt::Key_Plus, Qt::ControlModifier);
    const QSize picture = r_.w->pictureSize();
    // Ctrl+Shift+T shows the timeline strip, and its menu item is checked with it.
    QTest::keyClick(r_.w.get(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    TimelineStrip* strip = r_.w->timelineStrip();
    QTRY_VERIFY(strip->isVisible());
    QVERIFY(r_.w->item(QStringLiteral("Timeline"))->isChecked());
    QString scale;
    if (full) {
        // The strip under the picture; the picture fitted to what is left.
        QTest::keyClick(r_.w.get(), Qt::Key_F11);
        QTRY_VERIFY(r_.w->drawingArea()->placement().width() > picture.width());
        // The strip takes part of the screen, so the area ends shorter than the screen minus the
        // menu bar.
        QTRY_VERIFY(r_.w->drawingArea()->height() <
                    r_.w->screen()->geometry().height() - r_.w->menuBar()->height());
        const QRect place = r_.w->drawingArea()->placement();
        scale = place.height() == r_.w->drawingArea()->height()
                    ? QStringLiteral("%1/%2").arg(place.height()).arg(picture.height())
                    : QStringLiteral("%1/%2").arg(place.width()).arg(picture.width());
    } else {
        // The drawing area keeps its size; the window grows by the strip.
        QTRY_COMPARE(r_.w->drawingArea()->size(), picture);
    }
    const QRect place = r_.w->drawingArea()->placement();
    // In full screen only the placed picture is compared, since the renderer draws no margins.
    const auto shownPicture = [&] { return full ? shown().copy(place) : shown(); };
    const QImage finished = shownPicture();
    QVERIFY(strip->slider()->isEnabled());
    // The strip opens at its end, on the finished picture.
    QCOMPARE(strip->slider()->value(), strip->slider()->maximum());
    strip->slider()->setValue(strip->slider()->maximum() / 2);
    const QImage middle = shownPicture();
    QVERIFY(middle != finished);

    const QString gif = r_.dir->filePath(QStringLiteral("build-up.gif"));
    // A 60-frame GIF of the same picture, with the same zoom or scale as the window.
    QStringList args{QStringLiteral("rest-source"),
                     QStringLiteral("--size"),
                     sizeText(picture),
                     QStringLiteral("--gif"),
                     gif,
                     QStringLiteral("--frames"),
                     QStringLiteral("60")};
    if (zoomed) args << QStringLiteral("--zoom") << QStringLiteral("2");
    if (full) args << QStringLiteral("--scale") << scale;
    QProcess p;
    // The renderer runs in the test directory.
    p.setWorkingDirectory(r_.dir->path());
    p.start(QStringLiteral(TOLVANE_RENDER_EXE), args);
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QImageReader reader(gif);
    QImage frame;
    // Thirty reads keep the thirtieth frame, which the window's half-way slider position must
    // match.
    for (int i = 0; i < 30; ++i)
        frame = reader.read();
    QVERIFY2(!frame.isNull(), qPrintable(reader.errorString()));
    // The window's grab is reduced to the GIF palette first, as the GIF holds only those colours.
    QCOMPARE(inGifColours(middle), frame.convertToFormat(QImage::Format_RGB32));

    // The end of the slider and the strip hidden: the finished picture.
    strip->slider()->setValue(strip->slider()->maximum());
    QCOMPARE(shownPicture(), finished);
    // The slider is left at 0 to show that hiding the strip alone brings back the whole picture.
    strip->slider()->setValue(0);
    QTest::keyClick(r_.w.get(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(!strip->isVisible());
    // Hidden, the timeline shows the whole picture again.
    QCOMPARE(r_.w->timeline().position(), Timeline::kPositions);
    if (full) {
        QTest::keyClick(r_.w.get(), Qt::Key_F11);
        QTRY_COMPARE(r_.w->drawingArea()->size(), picture);
    } else {
        QCOMPARE(shown(), finished);
    }
}

void TestProjector::spacePlaysTheTimeline() {
    drawRestSource();
    QVERIFY(!QTest::currentTestFailed());
    // Hidden, the timeline takes no key.
    r_.w->drawingArea()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(!r_.w->timeline().playing());
    QTest::keyClick(r_.w.get(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    TimelineStrip* strip = r_.w->timelineStrip();
    QTRY_VERIFY(strip->isVisible());
    strip->slider()->setFocus();
    // Space on the slider toggles play, and the second press below stops it.
    QTest::keyClick(strip->slider(), Qt::Key_Space);
    QVERIFY(r_.w->timeline().playing());
    // It plays: the slider moves on by itself.
    QTRY_VERIFY(strip->slider()->value() > 0);
    QTest::keyClick(strip->slider(), Qt::Key_Space);
    QVERIFY(!r_.w->timeline().playing());
    // A button with the focus takes Space as its own press.
    strip->playButton()->setFocus();
    const int at = strip->slider()->value();
    QTest::keyClick(strip->playButton(), Qt::Key_Space);
    QVERIFY(r_.w->timeline().playing()); // pressed once, by the button
    r_.w->timeline().pause();
    // Pausing never moves the slider back.
    QVERIFY(strip->slider()->value() >= at);
}

void TestProjector::startExport(const QString& path, const QString& frames) {
    // Two answers queued in order: first the file name in Formfile, then ExportAnimation, whose
    // frame count is retyped only when given.
    test::onNextModal<Formfile>(r_.w.get(), [path](Formfile* d) {
        retype(d->findChild<QLineEdit*>(QStringLiteral("Text1")), path);
        d->press(QStringLiteral("Command1"));
    });
    test::onNextModal<ExportAnimation>(r_.w.get(), [frames](ExportAnimation* d) {
        if (!frames.isEmpty())
            retype(d->findChild<QLineEdit*>(QStringLiteral("txtFrames")), frames);
        d->press(QStringLiteral("cmdOK"));
    });
    // Ctrl+Shift+E opens the file dialog that starts the chain.
    QTest::keyClick(r_.w.get(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
}

void TestProjector::exportAnimationWritesAVideo() {
    drawRestSource();
    QVERIFY(!QTest::currentTestFailed());
    const QString out = r_.dir->filePath(QStringLiteral("build-up.mp4"));
    startExport(out);
    // The progress dialog appears, then goes when the export ends, with up to two minutes allowed.
    QTRY_VERIFY(r_.w->exportProgress());
    QTRY_VERIFY_WITH_TIMEOUT(!r_.w->exportProgress(), 120000);
    QVERIFY(QFileInfo::exists(out));
    // 60 frames of the build-up and the finished picture held for 2 s at 20 a second.
    QCOMPARE(decodedFrames(out), 60 + 40);
    // The window goes on: no message was shown, and a picture can be drawn.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestProjector::cancelledExportLeavesNothing() {
    drawRestSource();
    QVERIFY(!QTest::currentTestFailed());
    const QString out = r_.dir->filePath(QStringLiteral("kept.mp4"));
    {
        QFile old(out);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // Hidden files are listed too, so a leftover temporary file from the cancelled export would
    // show.
    const QStringList before = QDir(r_.dir->path()).entryList(QDir::Files | QDir::Hidden);
    QString asked;
    // The overwrite question is answered Yes, and its text must name the file.
    test::onNextModal<QMessageBox>(r_.w.get(), [&asked](QMessageBox* box) {
        asked = box->text();
        box->button(QMessageBox::Yes)->click();
    });
    // 1000 frames keep the export running long enough to be cancelled.
    startExport(out, QStringLiteral("1000"));
    QVERIFY2(asked.contains(QStringLiteral("kept.mp4")), qPrintable(asked));
    QTRY_VERIFY(r_.w->exportProgress());
    QProgressDialog* progress = r_.w->exportProgress();
    QTRY_VERIFY(progress->isVisible());
    // The progress dialog's push button is taken as its Cancel.
    auto* cancel = progress->findChild<QPushButton*>();
    QVERIFY(cancel);
    cancel->click();
    QTRY_VERIFY_WITH_TIMEOUT(!r_.w->exportProgress(), 30000);
    // After the cancel the old contents stay, and the directory holds the same files as before.
    QCOMPARE(fileBytes(out), QByteArray("old"));
    QCOMPARE(QDir(r_.dir->path()).entryList(QDir::Files | QDir::Hidden), before);
    QVERIFY(!QApplication::activeModalWidget());
}

// Builds the application object and runs the slots in order, with init and cleanup around each.
QTEST_MAIN(TestProjector)
#include "tst_projector.moc"

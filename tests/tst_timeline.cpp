// The timeline without a window: the rule that picks the picture of a
// moment (StepMarks), shared with the renderer's --gif; the picture shown at
// a slider position against BuildUp's frame of that time in the same run;
// stepping, playing, a picture too large to keep; and the dialog model of
// Export Animation with its refusals.
#include "WindowParts.h"
#include "app/AnimationExport.h"
#include "app/Timeline.h"
#include "output/ExportAnimationModel.h"
#include "render/BuildUp.h"
#include "surface/Palette.h"

#include <QtTest>

using namespace tolvane;
using test::WindowParts;

namespace {

// The window's parts with a timeline and a --gif build-up recorded from the
// same run.
struct Recorded {
    // The constructor body wires the hooks once every member exists: each step of a run hands the
    // same time t first to the GIF build-up, which takes the surface as drawn so far, and then to
    // the timeline. The end of a run hands the command's time to the timeline, and the timeline's
    // choice of how many drawing calls to show goes to the view. limit goes to WindowParts'
    // recorder; a small one, as 100 below, makes a run too large to keep.
    explicit Recorded(size_t limit = PictureRecorder::kDefaultLimit) : w(limit) {
        w.run.onStep = [this](double t) {
            gif.step(t, w.surf.image());
            timeline.step(t);
        };
        w.commands.runEnds = [this] { timeline.runEnds(w.run.commandTime); };
        timeline.show = [this](std::optional<size_t> calls) { w.view.showCalls(calls); };
    }
    WindowParts w;
    // Declared after w because it takes w.picture, and members are built in declaration order.
    Timeline timeline{w.picture};
    // One GIF frame per slider step, kSteps of them, so frame i can be held against step i.
    BuildUp gif{Timeline::kSteps, Theme::Dark};
};

// A picture in the GIF's colours, as BuildUp keeps them.
QImage inGifColours(const QImage& image, Theme theme) {
    // The picture goes through the GIF's palette and back to RGB32, so its colours snap to the
    // palette as BuildUp's frames do and the two can be compared pixel for pixel.
    QList<QRgb> palette;
    for (QRgb c : gifColours(theme))
        palette << c;
    return image.convertToFormat(QImage::Format_RGB32)
        .convertToFormat(QImage::Format_Indexed8, palette)
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestTimeline : public QObject {
    Q_OBJECT
  private slots:
    void marksAreThinnedAsTheGifs();
    void sliderShowsTheGifFrame_data();
    void sliderShowsTheGifFrame();
    void middleIsFrameThirty();
    void stepsAndPlaying();
    void aNewRunFollowsItsEnd();
    void tooLargeAPictureHasNoTimeline();
    void exportSettings_data();
    void exportSettings();
    void exportArguments();
};

// StepMarks keeps a bounded set of marks by thinning them; at(t) answers with the first mark whose
// time is not before t, so a moment between two marks shows the later one.
void TestTimeline::marksAreThinnedAsTheGifs() {
    // Two frames wanted: past four marks every other one goes.
    StepMarks<int> m(2);
    for (int t = 0; t <= 5; ++t)
        m.step(t, [t] { return t * 10; });
    QList<double> times;
    for (const auto& mark : m.marks())
        times << mark.t;
    // Six steps, 0 to 5, leave the marks 0, 2, 4 and 5: 1 and 3 are gone while the latest step
    // stays.
    QCOMPARE(times, (QList<double>{0, 2, 4, 5}));
    // 2.5 lies between the marks 2 and 4, so the mark at 4 answers, with its value 4 * 10.
    QCOMPARE(m.at(2.5)->value, 40);
    // A time that is a mark's own gives that mark.
    QCOMPARE(m.at(2)->value, 20);
    // No mark lies at or after 5.5, so the answer is empty.
    QVERIFY(!m.at(5.5));
    // A step closer than the interval after the last mark is no mark.
    m.step(5.001, [] { return -1; });
    // The -1 value would show as a fifth mark had the step been kept.
    QCOMPARE(m.marks().size(), size_t(4));
}

// Three commands whose pictures build up differently, each run through the same check.
void TestTimeline::sliderShowsTheGifFrame_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("rest source") << QStringLiteral("RS_start");
    QTest::newRow("moving source") << QStringLiteral("MV_start");
    QTest::newRow("static fronts") << QStringLiteral("FPFStat");
}

// Runs the command once, recording the timeline and the GIF together, then walks the slider over
// every step and holds what the view shows against the GIF frame of that step.
void TestTimeline::sliderShowsTheGifFrame() {
    QFETCH(QString, command);
    Recorded r;
    r.w.command(command.toLatin1().constData());
    // On failure the timeline's note says why it cannot be used.
    QVERIFY2(r.timeline.usable(), qPrintable(r.timeline.note()));
    // Taken before the slider moves, as setPosition redraws the view.
    const QImage finished = r.w.image();
    // The frames --gif would write for this run, given its total time and the finished surface;
    // index i - 1 holds step i.
    const std::vector<QImage> frames = r.gif.pick(r.timeline.total(), r.w.surf.image());
    int differ = 0;
    // Position 0 is not checked: only steps 1 to kSteps, the last of them at kPositions.
    for (int i = 1; i <= Timeline::kSteps; ++i) {
        // Multiplying before dividing makes i == kSteps land exactly on kPositions, whatever the
        // division would round away.
        r.timeline.setPosition(Timeline::kPositions * i / Timeline::kSteps);
        const QImage shown = r.w.image();
        // The frame is converted to RGB32 as well, so both sides are compared in one format.
        QVERIFY2(inGifColours(shown, Theme::Dark) ==
                     frames[size_t(i - 1)].convertToFormat(QImage::Format_RGB32),
                 qPrintable(QStringLiteral("frame %1").arg(i)));
        // Counts the steps whose picture is not yet the finished one.
        if (shown != finished) ++differ;
    }
    // A build-up, not the finished picture sixty times.
    QVERIFY(differ >= Timeline::kSteps / 2);
    // The end is the finished picture again, drawn whole.
    QCOMPARE(r.w.view.shownCalls(), std::optional<size_t>());
    QCOMPARE(r.w.image(), finished);
}

// Checks the slider's time and call count at fixed positions against the moments of the --gif
// frames.
void TestTimeline::middleIsFrameThirty() {
    Recorded r;
    r.w.command("RS_start");
    const double total = r.timeline.total();
    QVERIFY(total > 0);
    // The very time of --gif's frame 30 of 60, to the last bit.
    QVERIFY(r.timeline.timeAt(Timeline::kPositions / 2) == total * 30 / 60);
    // A later moment has replayed more drawing calls than an earlier one.
    QVERIFY(r.timeline.callsAt(Timeline::kPositions / 2) <
            r.timeline.callsAt(Timeline::kPositions * 3 / 4));
    // At the end no count is given, so the view draws everything.
    QCOMPARE(r.timeline.callsAt(Timeline::kPositions), std::optional<size_t>());
}

// Steps snap to a grid of per positions each, play counts time in milliseconds scaled by the
// speed, and reaching the end stops play.
void TestTimeline::stepsAndPlaying() {
    Recorded r;
    r.w.command("RS_start");
    Timeline& t = r.timeline;
    // Positions per step; every check below moves in whole multiples of it.
    constexpr int per = Timeline::kPositions / Timeline::kSteps;
    QCOMPARE(t.position(), Timeline::kPositions);
    t.stepBy(-1);
    QCOMPARE(t.position(), Timeline::kPositions - per);
    // One position past a step: stepping back lands on that step, per, not on 1.
    t.setPosition(per + 1); // between two steps
    t.stepBy(-1);
    QCOMPARE(t.position(), per);
    t.setPosition(per + 1);
    // From the same place, stepping forward lands on the next step, 2 * per, so stepBy rounds to
    // the grid in the direction of travel.
    t.stepBy(1);
    QCOMPARE(t.position(), 2 * per);
    // Five steps back from 2 * per would pass 0; the position stops there.
    t.stepBy(-5);
    QCOMPARE(t.position(), 0);

    // Play from the end starts from the beginning; at 1x a second is 20 steps.
    t.setPosition(Timeline::kPositions);
    t.play();
    QVERIFY(t.playing());
    QCOMPARE(t.position(), 0);
    // 1000 ms at 1x is 20 steps, from 0 to 20 * per.
    t.advance(1000);
    QCOMPARE(t.position(), 20 * per);
    t.setSpeed(4); // 4x
    // 250 ms at 4x counts as a second at 1x: 20 steps more, to 40 * per.
    t.advance(250);
    QCOMPARE(t.position(), 40 * per);
    t.setSpeed(0); // 1/4x
    // 1000 ms at a quarter speed counts as 250 ms: 5 steps, to 45 * per.
    t.advance(1000);
    QCOMPARE(t.position(), 45 * per);
    t.togglePlay();
    QVERIFY(!t.playing());
    // Paused, passing time moves nothing.
    t.advance(1000);
    QCOMPARE(t.position(), 45 * per);
    // Played to the end, it stops at the finished picture.
    t.setSpeed(2);
    t.play();
    // A minute of play reaches the end here; play then stops by itself at kPositions, with the
    // whole picture shown.
    t.advance(60000);
    QVERIFY(!t.playing());
    QCOMPARE(t.position(), Timeline::kPositions);
    QCOMPARE(r.w.view.shownCalls(), std::optional<size_t>());
}

// A second run rebuilds the timeline from its own steps and puts the slider back at the end,
// wherever the first run's slider stood.
void TestTimeline::aNewRunFollowsItsEnd() {
    Recorded r;
    r.w.command("RS_start");
    const double first = r.timeline.total();
    // A quarter of the way, so the view shows only part of the calls before the next run.
    r.timeline.setPosition(Timeline::kPositions / 4);
    QVERIFY(r.w.view.shownCalls());
    std::optional<Timeline::Status> during;
    // The host's yield hook runs while the next command draws, so the status is read mid-run.
    r.w.host.onYield = [&] { during = r.timeline.status(); };
    r.w.command("FPFStat");
    QCOMPARE(during, std::optional(Timeline::Status::Drawing));
    QVERIFY(r.timeline.usable());
    // A different command gives a different total, showing the timeline was rebuilt.
    QVERIFY(r.timeline.total() != first);
    QCOMPARE(r.timeline.position(), Timeline::kPositions);
    QCOMPARE(r.w.view.shownCalls(), std::optional<size_t>());
    // A command that draws no picture keeps the timeline as it was.
    r.w.command("M_copy");
    QVERIFY(r.timeline.usable());
}

// A limit of 100 for the recorder: this run's calls exceed it, so the picture is not kept whole
// and the timeline refuses to move.
void TestTimeline::tooLargeAPictureHasNoTimeline() {
    Recorded r(100);
    r.w.command("RS_start");
    QVERIFY(!r.w.picture.complete());
    QCOMPARE(r.timeline.status(), Timeline::Status::TooLarge);
    QVERIFY(!r.timeline.usable());
    // The note names the cause.
    QVERIFY(r.timeline.note().contains(QStringLiteral("drawing calls")));
    const QImage finished = r.w.image();
    // Neither a slider move nor play has any effect: the position stays at the end and the view
    // keeps the finished picture.
    r.timeline.setPosition(Timeline::kPositions / 2);
    r.timeline.play();
    QVERIFY(!r.timeline.playing());
    QCOMPARE(r.timeline.position(), Timeline::kPositions);
    QCOMPARE(r.w.image(), finished);
}

// Each row fills one field of the dialog with text; refusedAt names the control accept focuses
// when it refuses, empty when the settings are taken. The rows mark the edges: frames 1000 is
// taken while 0, 1001, 2.5 and text are not; fps 0.5 is taken while 0.4, 101 and 20x are not; hold
// 0 is taken while -1 and 61 are not; names ending .webm or .GIF pass while .png, no ending and a
// blank name do not.
void TestTimeline::exportSettings_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusedAt"); // empty: taken

    QTest::newRow("defaults") << QString() << QString() << QString();
    QTest::newRow("webm") << "file"
                          << "a.webm" << QString();
    QTest::newRow("GIF in capitals") << "file"
                                     << "a.GIF" << QString();
    QTest::newRow("png") << "file"
                         << "a.png"
                         << "txtFile";
    QTest::newRow("no ending") << "file"
                               << "a"
                               << "txtFile";
    QTest::newRow("no name") << "file"
                             << "  "
                             << "txtFile";
    QTest::newRow("frames 1000") << "frames"
                                 << "1000" << QString();
    QTest::newRow("frames 0") << "frames"
                              << "0"
                              << "txtFrames";
    QTest::newRow("frames 1001") << "frames"
                                 << "1001"
                                 << "txtFrames";
    QTest::newRow("frames 2.5") << "frames"
                                << "2.5"
                                << "txtFrames";
    QTest::newRow("frames text") << "frames"
                                 << "many"
                                 << "txtFrames";
    QTest::newRow("fps 0.5") << "fps"
                             << "0.5" << QString();
    QTest::newRow("fps 0.4") << "fps"
                             << "0.4"
                             << "txtFps";
    QTest::newRow("fps 101") << "fps"
                             << "101"
                             << "txtFps";
    QTest::newRow("fps 20x") << "fps"
                             << "20x"
                             << "txtFps";
    QTest::newRow("hold 0") << "hold"
                            << "0" << QString();
    QTest::newRow("hold -1") << "hold"
                             << "-1"
                             << "txtHold";
    QTest::newRow("hold 61") << "hold"
                             << "61"
                             << "txtHold";
    // Typed rows are split at x into width and height; a typed size with an odd width or height is
    // refused, and every size refusal focuses txtWidth, the height's included.
    QTest::newRow("typed 640x480") << "typed"
                                   << "640x480" << QString();
    QTest::newRow("typed odd width") << "typed"
                                     << "641x480"
                                     << "txtWidth";
    QTest::newRow("typed odd height") << "typed"
                                      << "640x481"
                                      << "txtWidth";
    QTest::newRow("typed too small") << "typed"
                                     << "8x8"
                                     << "txtWidth";
    QTest::newRow("typed too wide") << "typed"
                                    << "7682x480"
                                    << "txtWidth";
    QTest::newRow("typed not a number") << "typed"
                                        << "axb"
                                        << "txtWidth";
}

// The model starts from out.mp4 and a 624 x 400 picture. fill takes even text that accept later
// refuses, so the checks happen in accept, which either builds the request or gives a reason and a
// control to focus.
void TestTimeline::exportSettings() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, refusedAt);
    ExportAnimationModel m(QStringLiteral("out.mp4"), QSize(624, 400));
    // For a typed size the size list is set to typed before the width and height boxes are filled.
    if (field == QLatin1String("typed")) {
        const QStringList wh = text.split(QLatin1Char('x'));
        QVERIFY(m.fill(QStringLiteral("size"), QStringLiteral("typed")));
        QVERIFY(m.fill(QStringLiteral("width"), wh[0]));
        QVERIFY(m.fill(QStringLiteral("height"), wh[1]));
    } else if (!field.isEmpty()) {
        QVERIFY(m.fill(field, text));
    }
    QString why;
    const bool taken = m.accept(&why);
    QCOMPARE(taken, refusedAt.isEmpty());
    if (!taken) {
        QVERIFY(!why.isEmpty());
        QCOMPARE(m.focus(), refusedAt);
        // A refusal leaves no request behind.
        QVERIFY(!m.request());
        return;
    }
    const AnimationRequest& r = *m.request();
    // Untouched fields give 60 frames at 20 a second, a hold of 2 s and no frame size, which is an
    // invalid QSize.
    if (field.isEmpty()) {
        QCOMPARE(r.path, QStringLiteral("out.mp4"));
        QCOMPARE(r.frames, 60);
        QCOMPARE(r.fps, 20.0);
        QCOMPARE(r.hold, 2.0);
        QVERIFY(!r.frame.isValid());
    }
    if (field == QLatin1String("typed")) QCOMPARE(r.frame, QSize(640, 480));
}

// A size chosen from the list fills the width box, and the request turns into the renderer's
// arguments in a fixed order.
void TestTimeline::exportArguments() {
    ExportAnimationModel m(QStringLiteral("out.webm"), QSize(624, 400));
    // The list shows the size chosen; the boxes follow it.
    QVERIFY(m.fill(QStringLiteral("size"), QStringLiteral("1920x1080")));
    QCOMPARE(m.text(QStringLiteral("txtWidth")), QStringLiteral("1920"));
    QVERIFY(m.fill(QStringLiteral("hold"), QStringLiteral("0.5")));
    QString why;
    QVERIFY2(m.accept(&why), qPrintable(why));
    // Numbers are written without trailing zeros, 20 and not 20.0, and --frame comes last, after
    // --progress.
    const QStringList args = AnimationExport::arguments(QStringLiteral("s.tolvane"), *m.request());
    QCOMPARE(args,
             (QStringList{"--scene", "s.tolvane", "--video", "out.webm", "--frames", "60", "--fps",
                          "20", "--hold", "0.5", "--progress", "--frame", "1920x1080"}));
    // With the labels shown, every frame carries them.
    AnimationRequest labelled = *m.request();
    // --labels follows everything else.
    labelled.labels = true;
    QCOMPARE(AnimationExport::arguments(QStringLiteral("s.tolvane"), labelled).last(),
             QStringLiteral("--labels"));
}

QTEST_MAIN(TestTimeline)
#include "tst_timeline.moc"

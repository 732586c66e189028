// The parameter panel in the window: F9 beside the picture, a value typed,
// slid or stepped drawn at once, a refusal beside its field, Repeat (F5),
// Pin for Comparison, and the options file and dialogs left alone.
#include "Fixtures.h"
#include "PanelPictures.h"
#include "app/Scene.h"
#include "app/ui/DrawingArea.h"
#include "app/ui/ParameterPanelView.h"
#include "app/ui/frmTolvane.h"
#include "dialogs/ui/ModelView.h"
#include "output/CopyPrint.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

#include <functional>
#include <memory>

using namespace tolvane;
using namespace tolvane::test;

namespace {

// Answers the modal dialogs that open while it lives: `fill` works each one
// (numbered from 0), then its OK is pressed.
class DialogAnswerer {
  public:
    using Fill = std::function<void(ModelView&, int)>;
    // The answerer works while dialogs are modal: a 5 ms timer keeps firing inside the nested
    // event loop that a modal dialog runs, so each tick looks for the active modal widget. It
    // answers only while this object lives, so tests put it in braces when later dialogs must go
    // unanswered.
    explicit DialogAnswerer(Fill fill = {}) : fill_(std::move(fill)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // Other modal widgets, such as a QMessageBox, fail the cast and are skipped, so they
            // are neither counted nor pressed.
            auto* d = qobject_cast<ModelView*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible()) return;
            // The name is added before `fill` is called, so `names.size() - 1` is the dialog's
            // number: the first dialog gets 0, the second 1.
            names << d->model().name();
            if (fill_) fill_(*d, int(names.size()) - 1);
            // The options dialog's OK is "cmdOK" and every other dialog's is "Command1". If the
            // press leaves the dialog open, the next tick counts it again under a new number.
            d->press(d->model().name() == QLatin1String("frmOptions") ? QStringLiteral("cmdOK")
                                                                      : QStringLiteral("Command1"));
        });
        // The timer runs from construction. It is destroyed with the object, which stops the
        // answering.
        timer_.start();
    }
    QStringList names; // the dialogs answered, in turn

  private:
    // Declared before `timer_`, so the timer is destroyed first and its lambda can never call a
    // destroyed `fill_`.
    Fill fill_;
    QTimer timer_;
};

// Types the fields into dialog `n` of a command.
DialogAnswerer::Fill typeInto(int n, QList<std::pair<QString, QString>> fields) {
    // `fields` is captured by value, so the returned function outlives the call. Dialogs other
    // than number `n` are only confirmed. A failed QVERIFY2 returns from this lambda alone, but
    // QtTest still records the failure against the running test.
    return [n, fields](ModelView& d, int i) {
        if (i == n)
            for (const auto& [name, text] : fields)
                QVERIFY2(d.model().fill(name, text), qPrintable(name));
    };
}

// Replaces a box's text by typing, then Enter.
void typeAndEnter(QLineEdit* box, const QString& text) {
    // Focus comes first so that the key clicks act on this box.
    box->setFocus();
    // Select All and then Delete empty the box, so the typed text replaces the old value instead
    // of being inserted into it.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
    // Return commits the value. The tests call `settle()` after this so that the run it starts has
    // ended before they check anything.
    QTest::keyClick(box, Qt::Key_Return);
}

// Divides each channel by three with integer division. For example, qRgb(200, 100, 5) gives
// qRgb(66, 33, 1). The pin test compares the underlay with this.
QRgb dim(QRgb c) {
    return qRgb(qRed(c) / 3, qGreen(c) / 3, qBlue(c) / 3);
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty. The save helper and the options-file
    // comparisons depend on that.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Only visible boxes count. This checks what `messages_` cannot: `messages_` sees only texts
// passed through the message hook.
bool anyMessageBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(w) && w->isVisible()) return true;
    return false;
}

} // namespace

// QtTest runs `init()` before each private slot and `cleanup()` after it, so every test gets a new
// window, temporary directory, options file and State.
class TestPanelView : public QObject {
    Q_OBJECT
  private slots:
    // Runs once, before the first test and its `init()`.
    void initTestCase() { drawAtOnce(); }
    void init();
    void cleanup();
    void f9ShowsThePanelBesideThePicture();
    void typedValueDrawnAtOnce();
    void sliderArrowsAndListDraw();
    void refusalBesideTheField_data();
    void refusalBesideTheField();
    void repeatDrawsTheSamePicture();
    void repeatAfterATypedOmega();
    void menuDrawsWithANewSeed();
    void pinKeepsThePictureUnder();
    void pinnedPictureSavedAndCopied();
    void optionsFileAndPresetsUntouched();
    void textThatIsNoNumberRefused();
    void wheelScrollsThePanel();
    void optionsDialogShownInThePanel();
    void commandLineCopied();
    void backAndForward();
    void sceneSavedAndOpened();
    void sceneRefusedLeavesAllAsItWas();

  private:
    // A picture command from the menu, its dialogs answered.
    void draw(const QString& object, DialogAnswerer::Fill fill = {});
    // The events that follow an edit handled, and any run they start ended.
    void settle();
    // Converted to RGB32 so that every comparison with a rendered, saved, copied or loaded image
    // is between images of one format.
    QImage shown() const { return w_->surface().image().convertToFormat(QImage::Format_RGB32); }
    // The picture the tests hold the window to. It is built from the temporary directory, the
    // panel's current values, the shared state and the surface size, so it must be taken after
    // `settle()`.
    QImage rendered() const {
        return renderedPanel(dir_->path(), w_->parameterPanel(), st_, w_->surface().size());
    }
    void pressKey(int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
    void showPanel();

    // Held by pointer so that each `init()` makes a new directory. Replacing the old one destroys
    // it, which removes it from disk by QTemporaryDir's default.
    std::unique_ptr<QTemporaryDir> dir_;
    QString optionPath_;
    // Handed to the window, and read by the tests after edits to see what the window left in it.
    // It is declared before `w_`, so the window is destroyed first.
    State st_;
    std::unique_ptr<frmTolvane> w_;
    // The texts of the messages routed through the hook. Most tests require it to stay empty.
    QStringList messages_;
    int runs_ = 0; // engine runs reported
};

// The steps run in this order for a reason. The options file is written before the window is
// built, because the window is given its path. The hook is installed before the window exists, so
// messages raised during construction are caught too.
void TestPanelView::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    optionPath_ = writeOptionsFile(dir_->path());
    // Reset before the window is constructed, so no value from an earlier test reaches it.
    st_ = State{};
    messages_.clear();
    runs_ = 0;
    // Records each message text and ignores the second argument.
    WindowHost::messageHook() = [this](const QString& text, const QString&) {
        messages_ << text;
        return true;
    };
    w_ = std::make_unique<frmTolvane>(st_, optionPath_);
    // Counts every engine report, so that tests can assert exactly how many runs an action
    // started.
    w_->runControl().onReport = [this](const EngineReport&) { ++runs_; };
    w_->show();
    // Key clicks go to the active window. The tests wait until the window is exposed and active
    // before any key is sent.
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    w_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w_.get()));
}

// The window goes first, while the hook still points at this fixture's `messages_`. The hook is
// cleared afterwards, so nothing calls into a finished test.
void TestPanelView::cleanup() {
    w_.reset();
    WindowHost::messageHook() = nullptr;
}

// `trigger()` returns only after the command's modal dialogs have closed, and `answers` answers
// them meanwhile. An empty `names` means the command opened no dialog, which fails the test.
void TestPanelView::draw(const QString& object, DialogAnswerer::Fill fill) {
    DialogAnswerer answers(std::move(fill));
    w_->item(object)->trigger();
    QVERIFY(!answers.names.isEmpty());
    settle();
}

// The 20 ms wait lets queued events arrive. QTRY_VERIFY then polls, up to QtTest's default
// timeout, until no run is active. The final processEvents handles what the finished run posted.
void TestPanelView::settle() {
    QTest::qWait(20);
    QTRY_VERIFY(!w_->runControl().active());
    QCoreApplication::processEvents();
}

// Every key is followed by `settle()`, so the next check sees the picture that the key's run drew.
void TestPanelView::pressKey(int key, Qt::KeyboardModifiers mods) {
    // Keys reach the active window, where its focus is (a closed dialog
    // leaves none active here).
    if (QApplication::activeWindow() != w_.get()) {
        w_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w_.get()));
    }
    // Falls back to the window itself when no widget has focus.
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : w_.get();
    QTest::keyClick(to, Qt::Key(key), mods);
    settle();
}

void TestPanelView::showPanel() {
    // F9 toggles the panel, so it is pressed only when the dock is hidden. Pressing it while the
    // dock is shown would hide it.
    if (!w_->panelDock()->isVisible()) pressKey(Qt::Key_F9);
    QVERIFY(w_->panelDock()->isVisible());
}

void TestPanelView::f9ShowsThePanelBesideThePicture() {
    draw(QStringLiteral("RS_start"));
    // Window size, drawing-area geometry and picture are taken before F9, so the checks after it
    // can show that only the window's width changed.
    const QSize window = w_->size();
    const QRect area = w_->drawingArea()->geometry();
    const QImage picture = shown();
    QVERIFY(!w_->panelDock()->isVisible());
    QVERIFY(!w_->item(QStringLiteral("ParameterPanel"))->isChecked());

    pressKey(Qt::Key_F9);
    QDockWidget* dock = w_->panelDock();
    QVERIFY(dock->isVisible());
    QVERIFY(w_->item(QStringLiteral("ParameterPanel"))->isChecked());
    // The window grows by the panel; the picture keeps its size and place.
    const int separator =
        w_->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, w_.get());
    QVERIFY(dock->width() > 0);
    // The window widens by exactly the dock's width plus the dock separator's extent in the
    // current style.
    QCOMPARE(w_->width(), window.width() + dock->width() + separator);
    QCOMPARE(w_->height(), window.height());
    // Minimum and maximum sizes are equal, so the window has a fixed size even with the dock open.
    QCOMPARE(w_->minimumSize(), w_->maximumSize());
    QCOMPARE(w_->drawingArea()->geometry(), area);
    QCOMPARE(w_->surface().size(), area.size());
    // The dock starts at or beyond the area's right edge, so it never covers the picture.
    QVERIFY(dock->geometry().left() >= area.right());
    QCOMPARE(shown(), picture);
    // The dialog's values with its labels, the keyboard in the first.
    ParameterPanelView* view = w_->panelView();
    QLineEdit* x0 = view->box(QStringLiteral("x0"));
    QVERIFY(x0);
    // The keyboard goes to x0 when the panel opens.
    QCOMPARE(QApplication::focusWidget(), x0);
    QCOMPARE(x0->text(), QStringLiteral("0.0"));
    // All of x0's text is selected, so typing replaces the value.
    QCOMPARE(x0->selectedText(), x0->text());
    QVERIFY(view->slider(QStringLiteral("x0")));
    QVERIFY(view->box(QStringLiteral("clight")));
    QVERIFY(view->box(QStringLiteral("dtime1")));
    QVERIFY(!view->box(QStringLiteral("rmax1"))); // the dialog's rmax is the radius
    QVERIFY(view->box(QStringLiteral("rmax"))->isVisibleTo(view));
    QVERIFY(!view->box(QStringLiteral("vc"))->isVisibleTo(view)); // a source at rest
    QStringList labels;
    // Only labels with a buddy count, which are the field labels. Hidden ones, such as vc's label
    // for a source at rest, are left out.
    for (QLabel* l : view->findChildren<QLabel*>())
        if (l->buddy() && l->isVisibleTo(view)) labels << l->text();
    for (const char* l : {"x0:", "y0:", "knode:", "Plotting Radius(dots)", "Light velocity, c"})
        QVERIFY2(labels.contains(QLatin1String(l)), l);
    QVERIFY(!anyMessageBox());

    // F9 again: the panel goes, the window takes its size again.
    pressKey(Qt::Key_F9);
    QVERIFY(!dock->isVisible());
    // Hiding the panel restores the exact earlier size.
    QCOMPARE(w_->size(), window);
    QCOMPARE(w_->drawingArea()->geometry(), area);
    QVERIFY(!w_->item(QStringLiteral("ParameterPanel"))->isChecked());
}

void TestPanelView::typedValueDrawnAtOnce() {
    draw(QStringLiteral("RS_start"));
    showPanel();
    const QImage before = shown();
    // Baseline for the run count. Each committed value must add exactly one run.
    const int runs = runs_;
    QLineEdit* knode = w_->panelView()->box(QStringLiteral("knode"));
    typeAndEnter(knode, QStringLiteral("5"));
    settle();
    QCOMPARE(runs_, runs + 1);
    // The test expects knode's text at index 3 of the first group, stored exactly as it was typed.
    QCOMPARE(w_->parameterPanel().groups()[0].fields[3].text, QStringLiteral("5"));
    QVERIFY(shown() != before);
    // Taken after `settle()`, so it reflects the panel's value 5.
    const QImage expected = rendered();
    QVERIFY(!expected.isNull());
    // When the pictures differ, `firstDifference` supplies the failure message.
    QVERIFY2(shown() == expected, firstDifference(shown(), expected));
    // An options value: drawn with it, the renderer told through the file.
    typeAndEnter(w_->panelView()->box(QStringLiteral("clight")), QStringLiteral("26"));
    settle();
    // The second edit adds one more run: baseline plus two.
    QCOMPARE(runs_, runs + 2);
    const QImage withLight = rendered();
    QVERIFY2(shown() == withLight, firstDifference(shown(), withLight));
    // A different light velocity must give a different picture, otherwise the check on the
    // previous line would prove nothing.
    QVERIFY(withLight != expected);
    QVERIFY(messages_.isEmpty());
}

void TestPanelView::sliderArrowsAndListDraw() {
    draw(QStringLiteral("MV_start"));
    showPanel();
    ParameterPanelView* view = w_->panelView();
    const ParameterPanel& panel = w_->parameterPanel();
    const QImage first = shown();

    // The slider: the value follows it, the picture follows the value.
    QSlider* y0 = view->slider(QStringLiteral("y0"));
    // y0's slider runs from 0, with 300 standing for the value 0. A slider value of 340 therefore
    // shows as 340 − 300 = 40 in the box.
    QCOMPARE(y0->minimum(), 0);
    QCOMPARE(y0->value(), 300); // 0 of -300 .. 300
    int runs = runs_;
    y0->setValue(340);
    settle();
    QCOMPARE(view->box(QStringLiteral("y0"))->text(), QStringLiteral("40"));
    QCOMPARE(runs_, runs + 1);
    QVERIFY(shown() != first);
    // Kept so the step test can show that Up changes the picture from the slid one.
    const QImage slid = shown();

    // Up in a box: one step, drawn at once; Page Down ten steps down.
    QLineEdit* vc = view->box(QStringLiteral("vc"));
    // Up adds one step: 0.1 becomes 0.11, a step of 0.01. Page Down then goes down ten steps: 0.11
    // − 10 × 0.01 = 0.01.
    QCOMPARE(vc->text(), QStringLiteral("0.1"));
    vc->setFocus();
    runs = runs_;
    pressKey(Qt::Key_Up);
    QCOMPARE(vc->text(), QStringLiteral("0.11"));
    // The slider follows the box: it reads 110 at 0.11.
    QCOMPARE(view->slider(QStringLiteral("vc"))->value(), 110);
    QCOMPARE(runs_, runs + 1);
    QVERIFY(shown() != slid);
    pressKey(Qt::Key_PageDown);
    QCOMPARE(vc->text(), QStringLiteral("0.01"));
    // Each of the two keys started exactly one run.
    QCOMPARE(runs_, runs + 2);
    const QImage stepped = rendered();
    QVERIFY2(shown() == stepped, firstDifference(shown(), stepped));

    // The velocity mode's list: "Variable(Type 1)" shows the A and B row.
    QComboBox* mode = view->list(QStringLiteral("mode"));
    QVERIFY(mode);
    // The list has three entries. End selects the last one, index 2.
    QCOMPARE(mode->count(), 3);
    QCOMPARE(mode->itemText(2), QStringLiteral("Variable(Type 1)"));
    // The A and B row is hidden until the third mode is chosen.
    QVERIFY(!view->box(QStringLiteral("A"))->isVisibleTo(view));
    mode->setFocus();
    runs = runs_;
    pressKey(Qt::Key_End);
    QCOMPARE(mode->currentIndex(), 2);
    // The field stores "linear" for the entry shown as "Variable(Type 1)".
    QCOMPARE(panel.groups()[0].fields[5].text, QStringLiteral("linear"));
    QVERIFY(view->box(QStringLiteral("A"))->isVisibleTo(view));
    QVERIFY(view->box(QStringLiteral("B"))->isVisibleTo(view));
    QCOMPARE(runs_, runs + 1);
    // A is typed after the row appears. The picture must then match the renderer with the linear
    // mode and A = 0.3.
    typeAndEnter(view->box(QStringLiteral("A")), QStringLiteral("0.3"));
    settle();
    const QImage linear = rendered();
    QVERIFY2(shown() == linear, firstDifference(shown(), linear));
    QVERIFY(messages_.isEmpty());
}

void TestPanelView::refusalBesideTheField_data() {
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("why");
    // Each row names the command to draw, the field to refuse, the refused text, the exact refusal
    // wording and a value the command accepts.
    QTest::addColumn<QString>("good"); // a value the command takes
    // In this row the value fails the dialog's own range check.
    QTest::newRow("knode the dialog refuses")
        << "RS_start"
        << "knode"
        << "99999"
        << "The node number 99999 does not lie between -32768 and 32767."
        << "3";
    // In this row the value passes the field but is refused for the run.
    QTest::newRow("v/c the engine refuses")
        << "MV_start"
        << "vc"
        << "1.5"
        << "v/c must lie between -1 and 1 for a relativistic run."
        << "0.3";
}

void TestPanelView::refusalBesideTheField() {
    QFETCH(QString, object);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, why);
    QFETCH(QString, good);
    draw(object);
    showPanel();
    ParameterPanelView* view = w_->panelView();
    // A value taken first, so that the picture refused is not the menu's.
    typeAndEnter(view->box(QStringLiteral("y0")), QStringLiteral("-30"));
    settle();
    const QImage before = shown();
    QLabel* refusal = view->refusal(field);
    QVERIFY(refusal);
    // The refusal label exists from the start but stays hidden until a value is refused.
    QVERIFY(!refusal->isVisibleTo(view));

    typeAndEnter(view->box(field), text);
    settle();
    QVERIFY(refusal->isVisibleTo(view));
    QCOMPARE(refusal->text(), why);
    // In red.
    const QImage label = refusal->grab().toImage();
    // Scans for any strongly red pixel, meaning red above 150 and green and blue below 90, and
    // stops at the first one found.
    bool red = false;
    for (int y = 0; y < label.height() && !red; ++y)
        for (int x = 0; x < label.width() && !red; ++x) {
            const QRgb c = label.pixel(x, y);
            red = qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 90;
        }
    QVERIFY(red);
    // Only beside that field.
    for (QLabel* other : view->findChildren<QLabel*>())
        if (other != refusal && other->objectName().endsWith(QLatin1String("Refusal")))
            QVERIFY2(!other->isVisibleTo(view), qPrintable(other->objectName()));
    // No message box; the picture as it was.
    QVERIFY(messages_.isEmpty());
    QVERIFY(!anyMessageBox());
    QVERIFY2(shown() == before, firstDifference(shown(), before));
    // The refused text stays in the box, so the user can correct it.
    QCOMPARE(view->box(field)->text(), text);
    // No command line for a picture that is not shown.
    QTRY_VERIFY(!view->findChild<QTextEdit*>(QStringLiteral("commandLine"))->isVisibleTo(view));

    // Another value changed while that one still stands: the refusal stays
    // beside the value refused.
    typeAndEnter(view->box(QStringLiteral("y0")), QStringLiteral("-20"));
    settle();
    // While the refused value still stands, a valid edit elsewhere draws nothing. The refusal and
    // the old picture both remain, and y0 gets no refusal of its own.
    QVERIFY(refusal->isVisibleTo(view));
    QCOMPARE(refusal->text(), why);
    QVERIFY(!view->refusal(QStringLiteral("y0"))->isVisibleTo(view));
    QVERIFY2(shown() == before, firstDifference(shown(), before));

    // A value the command takes: the refusal goes, the picture is drawn.
    typeAndEnter(view->box(field), good);
    settle();
    // Once an accepted value is entered, the label hides and the picture matches the renderer with
    // every current value, including the earlier y0 of −20.
    QVERIFY(!refusal->isVisibleTo(view));
    const QImage expected = rendered();
    QVERIFY2(shown() == expected, firstDifference(shown(), expected));
    QVERIFY(messages_.isEmpty());
}

void TestPanelView::repeatDrawsTheSamePicture() {
    // Repeat is disabled until something has been drawn.
    QVERIFY(!w_->item(QStringLiteral("RepeatLast"))->isEnabled()); // nothing drawn yet
    // knode is set to 3 in the first dialog, dialog 0.
    draw(QStringLiteral("Drag_start"), typeInto(0, {{"knode", "3"}}));
    QVERIFY(w_->item(QStringLiteral("RepeatLast"))->isEnabled());
    const QImage picture = shown();
    w_->surface().clear(); // so that a repeat that draws nothing shows
    const int runs = runs_;
    // Only watches: an empty `names` after F5 proves that Repeat opened no dialog. A dialog that
    // did open would still be answered, so the test cannot hang.
    DialogAnswerer dialogs;
    pressKey(Qt::Key_F5);
    // F5 starts exactly one run.
    QCOMPARE(runs_, runs + 1);
    QCOMPARE(dialogs.names, QStringList());
    QVERIFY2(shown() == picture, firstDifference(shown(), picture));
    QVERIFY(messages_.isEmpty());
    // With the panel's values: a changed one is repeated too.
    showPanel();
    typeAndEnter(w_->panelView()->box(QStringLiteral("x0")), QStringLiteral("25"));
    settle();
    const QImage changed = shown();
    QVERIFY(changed != picture);
    // The repeat uses the panel's x0 of 25, not the dialog's value, so it matches `changed`.
    pressKey(Qt::Key_F5);
    QCOMPARE(dialogs.names, QStringList());
    QVERIFY2(shown() == changed, firstDifference(shown(), changed));
    const QImage expected = rendered();
    QVERIFY2(shown() == expected, firstDifference(shown(), expected));
}

void TestPanelView::repeatAfterATypedOmega() {
    // The angular velocity typed into the dialog is the next one's preset.
    draw(QStringLiteral("Drag_start"), typeInto(0, {{"omega", "30"}}));
    // The second draw fills nothing, so it runs with the dialog's presets.
    draw(QStringLiteral("Drag_start"));
    const QImage picture = shown();
    DialogAnswerer dialogs;
    // F5 must reproduce that second picture without opening any dialog.
    pressKey(Qt::Key_F5);
    QCOMPARE(dialogs.names, QStringList());
    QVERIFY2(shown() == picture, firstDifference(shown(), picture));
}

void TestPanelView::menuDrawsWithANewSeed() {
    draw(QStringLiteral("Aber_Start"));
    // The seed is read from the panel after the first menu draw.
    const uint64_t seed = w_->parameterPanel().seed();
    const QImage first = shown();
    QTest::qWait(2); // the clock moves on
    draw(QStringLiteral("Aber_Start"));
    // A second menu draw must carry a different seed and picture. The two-millisecond wait above
    // is what lets them differ.
    QVERIFY(w_->parameterPanel().seed() != seed);
    QVERIFY(shown() != first);
    // The panel draws with the new one.
    const QImage expected = rendered();
    // The renderer, given the panel's state, reproduces the new seed's picture.
    QVERIFY2(shown() == expected, firstDifference(shown(), expected));
}

void TestPanelView::pinKeepsThePictureUnder() {
    // x0 and knode are set in the first dialog.
    draw(QStringLiteral("RS_start"), typeInto(0, {{"x0", "-120"}, {"knode", "3"}}));
    const QImage pinned = shown();
    QCOMPARE(w_->windowTitle(), QStringLiteral("Tolvane"));
    // Ctrl+Shift+P toggles Pin. The title gains " - pinned" while it is on.
    pressKey(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w_->windowTitle(), QStringLiteral("Tolvane - pinned"));
    QVERIFY(w_->item(QStringLiteral("Pin"))->isChecked());
    // The picture over its own dimmed copy: itself.
    QVERIFY2(shown() == pinned, firstDifference(shown(), pinned));
    // Under the next ones it is dimmed without its text rows, which would run
    // into theirs.
    const QImage under = w_->surface().underlay().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(under.size(), pinned.size());
    // Counts underlay pixels that are not simply the pinned pixel dimmed. Text rows left out of
    // the underlay account for them, so at least one must differ.
    int textLeftOut = 0;
    for (int y = 0; y < pinned.height(); ++y)
        for (int x = 0; x < pinned.width(); ++x)
            textLeftOut += under.pixel(x, y) != dim(pinned.pixel(x, y));
    QVERIFY(textLeftOut > 0);

    // The second picture uses a different command and x0, so it does not coincide with the pinned
    // one.
    draw(QStringLiteral("MV_start"), typeInto(0, {{"x0", "100"}}));
    QCOMPARE(w_->windowTitle(), QStringLiteral("Tolvane - pinned"));
    const QImage over = shown();
    const QImage alone = rendered();
    QVERIFY(!alone.isNull());
    // Pixels in the background colour of the new picture alone are where the underlay must show
    // through.
    const QRgb background = w_->surface().backColor().rgb();
    int underlaid = 0, differ = 0;
    QString first;
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x) {
            // The rule per pixel: where the new picture alone is background, expect the underlay;
            // elsewhere the new picture's own pixel wins.
            const QRgb want =
                alone.pixel(x, y) == background ? under.pixel(x, y) : alone.pixel(x, y);
            // Counts the places where the pinned picture had drawing and the new one leaves
            // background. More than 1000 shows that the check is not vacuous.
            if (alone.pixel(x, y) == background && pinned.pixel(x, y) != background) ++underlaid;
            // Only the first mismatch is described, its colours written as 8-digit hex. `differ`
            // still counts them all.
            if (over.pixel(x, y) != want && differ++ == 0)
                first = QStringLiteral("(%1, %2): %3, expected %4")
                            .arg(x)
                            .arg(y)
                            .arg(over.pixel(x, y), 8, 16)
                            .arg(want, 8, 16);
        }
    QVERIFY(underlaid > 1000); // the pinned picture shows
    QVERIFY2(differ == 0,
             qPrintable(QStringLiteral("%1 pixels, the first at %2").arg(differ).arg(first)));

    // A panel change draws over the pinned picture too.
    showPanel();
    typeAndEnter(w_->panelView()->box(QStringLiteral("y0")), QStringLiteral("50"));
    settle();
    const QImage changedAlone = rendered();
    // After a panel edit, every background pixel of the changed picture alone must still show the
    // underlay.
    int pinnedShown = 0;
    for (int y = 0; y < changedAlone.height(); ++y)
        for (int x = 0; x < changedAlone.width(); ++x)
            if (changedAlone.pixel(x, y) == background) {
                QCOMPARE(shown().pixel(x, y), under.pixel(x, y));
                pinnedShown += pinned.pixel(x, y) != background;
            }
    QVERIFY(pinnedShown > 1000);

    // Chosen again: the picture alone.
    pressKey(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w_->windowTitle(), QStringLiteral("Tolvane"));
    QVERIFY(!w_->item(QStringLiteral("Pin"))->isChecked());
    QVERIFY2(shown() == changedAlone, firstDifference(shown(), changedAlone));
    // And the next one alone as well.
    draw(QStringLiteral("RS_start"));
    const QImage next = rendered();
    QVERIFY2(shown() == next, firstDifference(shown(), next));
}

void TestPanelView::pinnedPictureSavedAndCopied() {
    draw(QStringLiteral("QRs_Start"));
    pressKey(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    draw(QStringLiteral("QMv_Start"));
    const QImage over = shown();
    // The shown image includes the underlay, so it differs from the renderer's picture alone.
    QVERIFY(over != rendered());

    // Saved as it is shown, each format through the file chooser: the
    // file's bytes, empty when nothing was saved.
    auto save = [&](const QString& name) {
        const QString path = dir_->filePath(name);
        DialogAnswerer chooser([&](ModelView& d, int) {
            if (d.model().name() == QLatin1String("Formfile"))
                d.model().setText(QStringLiteral("Text1"), path);
        });
        w_->item(QStringLiteral("M_save"))->trigger();
        settle();
        return chooser.names == QStringList{QStringLiteral("Formfile")} ? fileBytes(path)
                                                                        : QByteArray();
    };
    // The raster formats are read back and must equal the shown picture, underlay included.
    for (const char* format : {"png", "bmp"}) {
        const QByteArray bytes = save(QStringLiteral("pinned.") + QLatin1String(format));
        QVERIFY2(!bytes.isEmpty(), format);
        QCOMPARE(QImage::fromData(bytes, format).convertToFormat(QImage::Format_RGB32), over);
    }
    // The vector formats hold the pinned picture as an image under theirs.
    const QByteArray svg = save(QStringLiteral("pinned.svg"));
    // An `<image` element in the SVG, and an image object in the PDF, show that the pinned picture
    // was embedded as a picture.
    QVERIFY(svg.contains("<svg"));
    QVERIFY(svg.contains("<image"));
    const QByteArray pdf = save(QStringLiteral("pinned.pdf"));
    QVERIFY(pdf.startsWith("%PDF"));
    QVERIFY(pdf.contains("/Subtype /Image"));

    // Copied as shown.
    messages_.clear();
    w_->item(QStringLiteral("M_copy"))->trigger();
    settle();
    // Copying asks exactly one question, and its text is `copyQuestion()`.
    QCOMPARE(messages_, QStringList{copyQuestion()});
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), over);

    // Unpinned, they draw the picture alone.
    pressKey(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    const QByteArray aloneSvg = save(QStringLiteral("alone.svg"));
    QVERIFY(aloneSvg.contains("<svg"));
    QVERIFY(!aloneSvg.contains("<image"));
    const QByteArray alonePdf = save(QStringLiteral("alone.pdf"));
    QVERIFY(alonePdf.startsWith("%PDF"));
    QVERIFY(!alonePdf.contains("/Subtype /Image"));
}

void TestPanelView::optionsFileAndPresetsUntouched() {
    // The options file's bytes are taken before anything is drawn, to compare later.
    const QByteArray options = fileBytes(optionPath_);
    QStringList presets;
    // The index is ignored, so every dialog's fields add their text. `presets` then holds every
    // field of every dialog, in order.
    draw(QStringLiteral("MV_start"), [&](ModelView& d, int) {
        for (const DialogField& f : d.model().fields())
            presets << d.model().text(f.control);
    });
    showPanel();
    ParameterPanelView* view = w_->panelView();
    // The edits cover options values (clight, dtime1), rmax, omega and vc. None of them may reach
    // the file or the state.
    for (const auto& [field, text] : QList<std::pair<QString, QString>>{{"clight", "31"},
                                                                        {"dtime1", "0.0021"},
                                                                        {"rmax", "320"},
                                                                        {"omega", "25"},
                                                                        {"vc", "0.45"}}) {
        typeAndEnter(view->box(field), text);
        settle();
    }
    // The box shows one more than the clight slider: a slider value of 40 reads 41.
    view->slider(QStringLiteral("clight"))->setValue(40);
    settle();
    QCOMPARE(view->box(QStringLiteral("clight"))->text(), QStringLiteral("41"));
    QCOMPARE(fileBytes(optionPath_), options);
    // After those edits the state still holds the prior values: clight 20, dtime1 0.001, radius
    // 250, omega 12.
    QCOMPARE(st_.clight, 20.0);
    QCOMPARE(st_.dtime1, 0.001);
    QCOMPARE(st_.rmax1, 250.0);
    QCOMPARE(st_.omega1, 12.0);

    // The dialog from the menu: its presets, not the panel's values.
    QStringList again;
    draw(QStringLiteral("MV_start"), [&](ModelView& d, int) {
        for (const DialogField& f : d.model().fields())
            again << d.model().text(f.control);
    });
    // Drawing from the menu again shows the same presets as before, not the panel's edits.
    QCOMPARE(again, presets);
    // Redrawing from the menu resets the panel to the dialog's values.
    QCOMPARE(view->box(QStringLiteral("clight"))->text(), QStringLiteral("20"));
    // The test expects rmax to be the dialog's last field.
    QCOMPARE(view->box(QStringLiteral("rmax"))->text(), presets.last());
    QCOMPARE(fileBytes(optionPath_), options);
}

void TestPanelView::textThatIsNoNumberRefused() {
    draw(QStringLiteral("RS_start"));
    showPanel();
    const QImage before = shown();
    const int runs = runs_;
    // The text "abc" is not a number.
    typeAndEnter(w_->panelView()->box(QStringLiteral("omega")), QStringLiteral("abc"));
    settle();
    // Refused beside its field, not read as 0: no run, the picture kept.
    QCOMPARE(runs_, runs);
    QCOMPARE(shown(), before);
    QLabel* why = w_->panelView()->refusal(QStringLiteral("omega"));
    QVERIFY(why && why->isVisibleTo(w_->panelView()));
    // The refusal names both the field and the rejected text.
    QVERIFY2(why->text().contains(QLatin1String("omega")) &&
                 why->text().contains(QLatin1String("abc")),
             qPrintable(why->text()));
    QVERIFY(messages_.isEmpty());
    QVERIFY(!anyMessageBox());
    // A number again: drawn, the refusal gone.
    typeAndEnter(w_->panelView()->box(QStringLiteral("omega")), QStringLiteral("10"));
    settle();
    // One valid value starts exactly one run after the refusal and hides its label.
    QCOMPARE(runs_, runs + 1);
    QVERIFY(!why->isVisibleTo(w_->panelView()));
    const QImage expected = rendered();
    QVERIFY2(shown() == expected, firstDifference(shown(), expected));
}

void TestPanelView::wheelScrollsThePanel() {
    draw(QStringLiteral("MV_start"));
    showPanel();
    ParameterPanelView* view = w_->panelView();
    QSlider* omega = view->slider(QStringLiteral("omega"));
    QLineEdit* knode = view->box(QStringLiteral("knode"));
    // Baselines for the wheel events, which must leave all of these unchanged.
    const int value = omega->value();
    const QString node = knode->text();
    const int runs = runs_;
    knode->clearFocus();
    // Focus is given to x0, so neither the omega slider nor the knode box has the keyboard.
    view->box(QStringLiteral("x0"))->setFocus(); // the focus elsewhere
    // Sends one synthetic wheel event to the widget's centre. Its angle delta is 120 per notch, a
    // standard notch in Qt's units; negative values scroll down. `sendEvent` delivers it at once.
    auto wheel = [](QWidget* w, int notches) {
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w, &e);
    };
    // Starting at the top leaves room to scroll down.
    view->verticalScrollBar()->setValue(0);
    wheel(omega, -3);
    wheel(knode, -3);
    settle();
    // Scrolling on its way to the command line changes no value...
    QCOMPARE(omega->value(), value);
    QCOMPARE(knode->text(), node);
    QCOMPARE(runs_, runs);
    // Checked only when the panel can scroll at all.
    if (view->verticalScrollBar()->maximum() > 0) QVERIFY(view->verticalScrollBar()->value() > 0);
    // ...but the wheel over the slider that has the keyboard does.
    omega->setFocus();
    // Polled, so that focus has arrived before the wheel is sent.
    QTRY_VERIFY(omega->hasFocus());
    // One notch up over the focused slider changes its value and starts one run.
    wheel(omega, 1);
    settle();
    QVERIFY(omega->value() != value);
    QCOMPARE(runs_, runs + 1);
}

void TestPanelView::optionsDialogShownInThePanel() {
    draw(QStringLiteral("RS_start"));
    showPanel();
    const QImage before = shown();
    // The panel shows the options value 20 before the options dialog is used.
    QCOMPARE(w_->panelView()->box(QStringLiteral("clight"))->text(), QStringLiteral("20"));
    const int runs = runs_;
    {
        // Scoped in braces, so the answerer is gone before `settle()`.
        DialogAnswerer answers([](ModelView& d, int) {
            QVERIFY(d.model().fill(QStringLiteral("clight"), QStringLiteral("25")));
        });
        w_->item(QStringLiteral("Option"))->trigger();
        // Exactly one dialog opened, and it was the options dialog.
        QCOMPARE(answers.names, QStringList{QStringLiteral("frmOptions")});
    }
    settle();
    QCOMPARE(w_->panelView()->box(QStringLiteral("clight"))->text(), QStringLiteral("25"));
    // Drawn again with it, as the renderer draws it.
    QCOMPARE(runs_, runs + 1);
    QVERIFY(shown() != before);
    const QImage expected = rendered();
    QVERIFY2(shown() == expected, firstDifference(shown(), expected));

    // With the panel hidden, OK draws nothing, as before the panel.
    pressKey(Qt::Key_F9);
    {
        DialogAnswerer answers([](ModelView& d, int) {
            QVERIFY(d.model().fill(QStringLiteral("clight"), QStringLiteral("30")));
        });
        w_->item(QStringLiteral("Option"))->trigger();
    }
    settle();
    // The count is still `runs + 1`, so this OK started no run.
    QCOMPARE(runs_, runs + 1);
}

void TestPanelView::commandLineCopied() {
    draw(QStringLiteral("RS_start"));
    showPanel();
    QPushButton* copy = w_->panelView()->copyButton();
    QVERIFY(copy && copy->isVisibleTo(w_->panelView()));
    QVERIFY(w_->panelView()->saveSceneButton()->isVisibleTo(w_->panelView()));
    // Cleared, so stale clipboard text cannot pass the check.
    QApplication::clipboard()->clear();
    copy->click();
    const QString copied = QApplication::clipboard()->text();
    // The copied line starts with the renderer command, and it equals what the panel shows.
    QVERIFY2(copied.startsWith(QLatin1String("tolvane-render rest-source ")), qPrintable(copied));
    QCOMPARE(copied, w_->panelView()->commandLine());

    // The line shown follows the values once they rest; Copy pressed at once
    // after a change copies the new values' line all the same.
    typeAndEnter(w_->panelView()->box(QStringLiteral("x0")), QStringLiteral("-40"));
    settle();
    copy->click();
    const QString changed = QApplication::clipboard()->text();
    // The spaces on both sides ensure the value is exactly −40; for example, "x0=-400" would not
    // match.
    QVERIFY2(changed.contains(QLatin1String(" --set x0=-40 ")), qPrintable(changed));
    QCOMPARE(changed, w_->panelView()->commandLine());
}

void TestPanelView::backAndForward() {
    // Back is disabled before any picture is drawn.
    QVERIFY(!w_->item(QStringLiteral("Back"))->isEnabled());
    draw(QStringLiteral("RS_start"));
    const QImage rest = shown();
    // The state is copied right after the menu command, to compare after Back.
    const State afterMenu = st_;
    showPanel();
    typeAndEnter(w_->panelView()->box(QStringLiteral("x0")), QStringLiteral("-40"));
    settle();
    const QImage moved = shown();
    QVERIFY(moved != rest);
    QVERIFY(w_->item(QStringLiteral("Back"))->isEnabled());
    QVERIFY(!w_->item(QStringLiteral("Forward"))->isEnabled());

    const int runs = runs_;
    // Alt+Left goes Back with one run, restoring the first picture, the panel's "0.0" and the
    // state's x0 and kind.
    pressKey(Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(runs_, runs + 1);
    QVERIFY2(shown() == rest, firstDifference(shown(), rest));
    QCOMPARE(w_->panelView()->box(QStringLiteral("x0"))->text(), QStringLiteral("0.0"));
    // The shared state as the command leaves it.
    QCOMPARE(st_.x0, afterMenu.x0);
    QCOMPARE(int(st_.simKind), int(SimKind::RestSource));
    // At the first entry Back is disabled and Forward is enabled.
    QVERIFY(!w_->item(QStringLiteral("Back"))->isEnabled());
    QVERIFY(w_->item(QStringLiteral("Forward"))->isEnabled());

    // Alt+Right returns to the edited picture, and the state and panel hold −40 again.
    pressKey(Qt::Key_Right, Qt::AltModifier);
    QVERIFY2(shown() == moved, firstDifference(shown(), moved));
    QCOMPARE(st_.x0, -40.0);
    QCOMPARE(w_->panelView()->box(QStringLiteral("x0"))->text(), QStringLiteral("-40"));

    // A new picture after Back drops what lay ahead.
    pressKey(Qt::Key_Left, Qt::AltModifier);
    draw(QStringLiteral("MV_start"));
    QVERIFY(!w_->item(QStringLiteral("Forward"))->isEnabled());
    QCOMPARE(w_->scenes().history().size(), 2);
    QVERIFY(messages_.isEmpty());
}

void TestPanelView::sceneSavedAndOpened() {
    draw(QStringLiteral("Drag_start"),
         typeInto(0, {{QStringLiteral("x0"), QStringLiteral("-30")}}));
    const QImage dragging = shown();
    const QByteArray options = fileBytes(optionPath_);
    // The path is given without an ending, to test the suffix that saving adds.
    const QString path = QDir(dir_->path()).filePath(QStringLiteral("lecture"));
    {
        DialogAnswerer answers(
            [&](ModelView& d, int) { d.model().setText(QStringLiteral("Text1"), path); });
        // Ctrl+Shift+S saves the scene through exactly one file dialog.
        pressKey(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(answers.names.size(), 1);
    }
    // A name without an ending gets the scene's.
    const QString saved = path + QStringLiteral(".tolvane");
    QVERIFY(QFileInfo::exists(saved));
    QString why;
    // Reads the file back. On failure the optional is empty and `why` holds the reason.
    const std::optional<Scene> scene = readSceneFile(saved, &why);
    QVERIFY2(scene, qPrintable(why));
    QCOMPARE(scene->command, QStringLiteral("dragging"));
    QVERIFY(scene->seed.has_value());
    // Group 0's x0 is stored as the text typed into the dialog.
    QCOMPARE(*scene->value(0, QStringLiteral("x0")), QStringLiteral("-30"));
    // The newest recent entry is the cleaned absolute path, and the File menu shows it as
    // RecentScene1.
    QCOMPARE(w_->scenes().recent().value(0), QDir::cleanPath(QFileInfo(saved).absoluteFilePath()));
    const auto* recent =
        w_->menu(QStringLiteral("M_file"))->findChild<QAction*>(QStringLiteral("RecentScene1"));
    QVERIFY(recent && recent->text().contains(QLatin1String("lecture.tolvane")));

    // The renderer draws the same random picture from it.
    const QString out = QDir(dir_->path()).filePath(QStringLiteral("scene.png"));
    // Runs the separate renderer with the saved scene. It must finish within 120000 ms (two
    // minutes), exit with 0, and write a PNG equal to the window's picture. The saved seed is what
    // makes the random picture repeatable.
    QProcess p;
    p.setWorkingDirectory(dir_->path());
    p.start(QStringLiteral(TOLVANE_RENDER_EXE),
            {QStringLiteral("--scene"), saved, QStringLiteral("--out"), out});
    QVERIFY(p.waitForFinished(120000));
    QCOMPARE(p.exitCode(), 0);
    const QImage fromRenderer = QImage(out).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(fromRenderer == dragging, firstDifference(fromRenderer, dragging));

    // Another picture, then the scene opened: the same picture again.
    draw(QStringLiteral("RS_start"));
    // A different picture first, so that opening the scene visibly brings the saved one back.
    QVERIFY(shown() != dragging);
    {
        DialogAnswerer answers(
            [&](ModelView& d, int) { d.model().setText(QStringLiteral("Text1"), saved); });
        // Ctrl+Shift+O opens the scene through one file dialog.
        pressKey(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(answers.names.size(), 1);
    }
    settle();
    QVERIFY2(shown() == dragging, firstDifference(shown(), dragging));
    QCOMPARE(int(st_.simKind), int(SimKind::Dragging));
    // The panel's command and the state's kind switch to the scene's command.
    QCOMPARE(w_->parameterPanel().command()->render, "dragging");
    QCOMPARE(fileBytes(optionPath_), options); // opening never writes the options file
    QVERIFY(messages_.isEmpty());
}

void TestPanelView::sceneRefusedLeavesAllAsItWas() {
    draw(QStringLiteral("RS_start"));
    const QImage before = shown();
    const QByteArray options = fileBytes(optionPath_);
    // The browser path is kept, to show that the scene's option line did not change it.
    const QString browser = st_.browserPath;
    const QString path = QDir(dir_->path()).filePath(QStringLiteral("hostile.tolvane"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A three-line scene whose third line sets the browser option.
    f.write("format = 1\ncommand = moving-source\noption.browser = /bin/sh\n");
    f.close();
    const int runs = runs_;
    // Opened directly, with no file dialog.
    w_->scenes().open(path); // as a recent scene is opened
    settle();
    QCOMPARE(messages_.size(), 1);
    QVERIFY2(messages_[0].contains(QLatin1String("hostile.tolvane:3")), qPrintable(messages_[0]));
    // Nothing changed: no run, the same picture, browser path, kind and options file.
    QCOMPARE(runs_, runs);
    QCOMPARE(shown(), before);
    QCOMPARE(st_.browserPath, browser);
    QCOMPARE(int(st_.simKind), int(SimKind::RestSource));
    QCOMPARE(fileBytes(optionPath_), options);
    // The refused file must not appear in the recent list.
    QVERIFY(w_->scenes().recent().isEmpty() || !w_->scenes().recent().contains(path));
}

// QTEST_MAIN creates the application object and runs each private slot in turn.
QTEST_MAIN(TestPanelView)
#include "tst_panelview.moc"

// The dialogs' widget views: they show their model and forward keys and
// clicks to it.
#include "Fixtures.h"
#include "TestHost.h"
#include "app/ui/Views.h"
#include "core/Twips.h"
#include "dialogs/FormIn1Model.h"
#include "dialogs/FormIn2Model.h"
#include "dialogs/FormIn3Model.h"
#include "dialogs/ui/FormIn1.h"
#include "dialogs/ui/FormIn2.h"
#include "dialogs/ui/FormIn3.h"
#include "dialogs/ui/Readable.h"
#include "dialogs/ui/frmOptions.h"
#include "output/ui/ExportAnimation.h"
#include "output/ui/FormScale.h"
#include "output/ui/Formfile.h"
#include "velocity/ui/FormGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace tolvane;

namespace {

// Seeds a State for the FormIn2 tests. Text8 must show rmax 250. Escape, the close control and a
// refused entry must leave knode at 9. cancelFlag starts at 1, so an accept shows up as the change
// to 0.
State baseState(int16_t inputMode) {
    State st;
    st.inputMode = inputMode;
    st.omega1 = 12;
    st.rmax = 250;
    st.knode = 9;
    st.cancelFlag = 1;
    return st;
}

// Finds a descendant by object name and type T. findChild returns null both when the name is
// absent and when the widget is not a T. Either case ends the whole run through qFatal instead of
// failing one check, so callers never test the pointer.
template <typename T = QWidget> T* child(const QWidget& d, const char* name) {
    auto* w = d.findChild<T*>(QString::fromLatin1(name));
    if (!w) qFatal("no control %s", name);
    return w;
}

// FormIn1 or FormIn3, shown, over its own state.
struct ShownDialog {
    // The models write their results here, and the tests read cancelFlag, x0, knode and vc back
    // from it after the view closes. It is declared before model and view, so it is built first
    // and destroyed last and outlives both.
    State st;
    // Held through the DialogModel base so one helper serves both dialogs. It is declared before
    // view, so the view, which is built over a reference to this model, is destroyed first.
    std::unique_ptr<DialogModel> model;
    // Held through the ModelView base; tests reach controls with control() or child() and set warn
    // through this pointer.
    std::unique_ptr<ModelView> view;

    // Picks the FormIn1 pair only for that exact name and FormIn3 for any other name. Each model
    // is built as its concrete type so the view constructor gets the matching reference, then
    // handed to the base pointer. Moving a unique_ptr moves only ownership, so the object the view
    // refers to stays where it is. x0 is seeded as 7 so that an accept which writes the box's
    // value back is visible.
    ShownDialog(const QString& name, int16_t inputMode) {
        st.inputMode = inputMode;
        // Static input gets the FrontStatic kind; every other mode gets CoulombMoving.
        st.simKind = inputMode == InputMode::Static ? SimKind::FrontStatic : SimKind::CoulombMoving;
        st.commentText = QStringLiteral("Calculation for static particle.");
        st.knode = 9;
        st.x0 = 7;
        st.cancelFlag = 5; // neither OK's 0 nor Cancel's 1
        if (name == QLatin1String("FormIn1")) {
            auto m = std::make_unique<FormIn1Model>(st);
            view = std::make_unique<FormIn1>(*m, nullptr, 96);
            model = std::move(m);
        } else {
            auto m = std::make_unique<FormIn3Model>(st);
            view = std::make_unique<FormIn3>(*m, nullptr, 96);
            model = std::move(m);
        }
        view->show();
        // The key and focus tests below need a mapped window, so if it never appears the run stops
        // here.
        if (!QTest::qWaitForWindowExposed(view.get())) qFatal("dialog not shown");
    }
};

using Bench = test::ContextRig;

// Clicks the centre of the first exact match inside the list's viewport, so the list's own mouse
// handling runs and emits its signals as a user's click would. A missing item ends the run.
void clickItem(QListWidget* list, const QString& text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    if (found.isEmpty()) qFatal("no item %s", qPrintable(text));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.first()).center());
}

} // namespace

// QTest runs each private slot as one test. A slot ending in _data fills the rows for the slot of
// the same name without the suffix, which then runs once per row.
class TestDialogViews : public QObject {
    Q_OBJECT
  private slots:
    void formIn2ShowsItsLayout();
    void formIn2ForwardsTypingAndChoices();
    void formIn2EnterAcceptsWhateverHasFocus();
    void formIn2EscapeDoesNothing();
    void formIn2CloseControlCancels();
    void formIn2RefusalKeepsDialogOpen();
    void formIn1ShowsItsLayout();
    void formIn3ShowsItsLayout();
    void focusedButtonAnswersEnterAndSpace_data();
    void focusedButtonAnswersEnterAndSpace();
    void enterAcceptsEscCancels_data();
    void enterAcceptsEscCancels();
    void closeControlCancels_data();
    void closeControlCancels();
    void formIn3ForwardsTypingAndDefalt();
    void formIn3RefusalKeepsDialogOpen();
    void viewsForEveryModel();
    void formfileShowsListsAndForwardsClicks();
    void formScaleRatioBeforeOk();
    void optionsTabStrip();
    void optionsKeysAndButtons();
    void formGridEditsInPlace();
    void formGridButtonsAndCloseControl();
    void enterOnFocusedButton_data();
    void enterOnFocusedButton();
    void saveAsOpensOnTheName();
};

// Checks placement without showing the dialog. Positions and sizes are given in twips and turned
// into pixels at 96 dots per inch, the same resolution the view is built with.
void TestDialogViews::formIn2ShowsItsLayout() {
    State st = baseState(1);
    FormIn2Model m(st);
    FormIn2 d(m, nullptr, 96);
    QCOMPARE(d.windowTitle(), QStringLiteral("Parameter Input"));
    QCOMPARE(d.objectName(), QStringLiteral("FormIn2"));
    QCOMPARE(child(d, "Text8")->geometry().top(), twipsToPx(1641, 96));
    QCOMPARE(child(d, "Command1")->geometry().top(), twipsToPx(2121, 96));
    QCOMPARE(d.width(), twipsToPx(4080, 96));
    // The stored form height includes the window frame; subtracting kNonClientTwips gives the
    // client height the widget itself has.
    QCOMPARE(d.height(), twipsToPx(3306 - FormIn2Model::kNonClientTwips, 96));
    // In input mode 1 the Text3 row and its Label9 caption are hidden.
    QVERIFY(child(d, "Text3")->isHidden());
    QVERIFY(child(d, "Label9")->isHidden());
    QCOMPARE(child<QPushButton>(d, "Command3")->text(), QStringLiteral("Defalt"));
    // The seeded rmax, shown with a leading space.
    QCOMPARE(child<QLineEdit>(d, "Text8")->text(), QStringLiteral(" 250"));
    QCOMPARE(child<QLabel>(d, "Label14")->text(), QStringLiteral("Plotting Radius(dots)"));
}

// Each keystroke reaches the model at once: text("Text4") holds the new text before any OK is
// pressed.
void TestDialogViews::formIn2ForwardsTypingAndChoices() {
    State st = baseState(2);
    FormIn2Model m(st);
    FormIn2 d(m, nullptr, 96);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto* knode = child<QLineEdit>(d, "Text4");
    // selectAll makes the typed 7 replace the seeded 9 instead of adding to it.
    knode->selectAll();
    QTest::keyClicks(knode, QStringLiteral("7"));
    QCOMPARE(m.text(QStringLiteral("Text4")), QStringLiteral("7"));
    // Choosing "Variable(Type 1)" shows the coefficient row and moves the buttons down.
    auto* combo = child<QComboBox>(d, "Combo1");
    // The combo opens with no selection (index -1); the Down presses below change it, and the
    // choice reaches the state's jmode without any OK.
    QCOMPARE(combo->currentIndex(), -1);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(st.jmode, int16_t(JMode::Linear));
    QVERIFY(!child(d, "Text5")->isHidden());
    // 3720 twips is the button row's top once the coefficient row is shown.
    QCOMPARE(child(d, "Command1")->geometry().top(), twipsToPx(3720, 96));
    // "Defalt" puts the presets back into the boxes.
    child<QPushButton>(d, "Command3")->click();
    // The preset for knode's box is 2; the dialog stays open after Defalt.
    QCOMPARE(knode->text(), QStringLiteral("2"));
    QVERIFY(d.isVisible());
}

// In FormIn2, Return on the focused Cancel button still accepts: cancelFlag becomes 0 and the 3
// set in Text4 is stored as knode. The second dialog shows that keypad Enter in a text box also
// accepts, in input mode 1.
void TestDialogViews::formIn2EnterAcceptsWhateverHasFocus() {
    State st = baseState(2);
    FormIn2Model m(st);
    FormIn2 d(m, nullptr, 96);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // setText reaches the model just as typing does, so the accept that follows stores 3.
    child<QLineEdit>(d, "Text4")->setText(QStringLiteral("3"));
    auto* cancel = child<QPushButton>(d, "Command2");
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
    QCOMPARE(st.cancelFlag, int16_t(0));
    QCOMPARE(st.knode, int16_t(3));
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));

    State st2 = baseState(1);
    FormIn2Model m2(st2);
    FormIn2 d2(m2, nullptr, 96);
    d2.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d2));
    QTest::keyClick(child(d2, "Text7"), Qt::Key_Enter);
    QCOMPARE(st2.cancelFlag, int16_t(0));
}

// Escape closes FormIn2 neither from a text box nor from the dialog itself; cancelFlag keeps its
// seeded 1 and knode its 9.
void TestDialogViews::formIn2EscapeDoesNothing() {
    State st = baseState(1);
    FormIn2Model m(st);
    FormIn2 d(m, nullptr, 96);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QTest::keyClick(child(d, "Text1"), Qt::Key_Escape);
    QTest::keyClick(&d, Qt::Key_Escape);
    QVERIFY(d.isVisible());
    QCOMPARE(st.cancelFlag, int16_t(1));
    QCOMPARE(st.knode, int16_t(9));
}

void TestDialogViews::formIn2CloseControlCancels() {
    State st = baseState(1);
    // Seeded to 0 so that the close control's cancel shows as the change to 1.
    st.cancelFlag = 0;
    FormIn2Model m(st);
    FormIn2 d(m, nullptr, 96);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    d.close();
    QVERIFY(!d.isVisible());
    QCOMPARE(st.cancelFlag, int16_t(1));
    QCOMPARE(st.knode, int16_t(9));
}

// A knode of 40000 is refused. The view reports it once through warn, stays open, puts the focus
// back on the box and leaves knode at 9. For scale, 40000 is also above the 32767 an int16_t can
// hold.
void TestDialogViews::formIn2RefusalKeepsDialogOpen() {
    State st = baseState(1);
    FormIn2Model m(st);
    FormIn2 d(m, nullptr, 96);
    QStringList warnings;
    // Replacing warn collects the message instead of showing one, so the test never waits on a
    // message box.
    d.warn = [&](const QString& w) { warnings << w; };
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    child<QLineEdit>(d, "Text4")->setText(QStringLiteral("40000"));
    child<QPushButton>(d, "Command1")->click();
    QCOMPARE(warnings.size(), 1);
    QVERIFY(warnings[0].contains(QStringLiteral("40000")));
    QVERIFY(d.isVisible());
    QCOMPARE(d.focusWidget(), child(d, "Text4"));
    QCOMPARE(st.knode, int16_t(9));
}

// FormIn1 in static mode shows the state's comment text in Label6 as a bold, boxed, centred,
// wrapping caption in dark blue, and hides the velocity row (Text3, Label4). A second dialog over
// its own state in moving mode shows Text3 holding 0.4.
void TestDialogViews::formIn1ShowsItsLayout() {
    ShownDialog d(QStringLiteral("FormIn1"), InputMode::Static);
    ModelView& v = *d.view;
    QCOMPARE(v.windowTitle(), QStringLiteral("Data Input"));
    QCOMPARE(v.objectName(), QStringLiteral("FormIn1"));
    QCOMPARE(v.size(), QSize(twipsToPx(4605, 96), twipsToPx(3420, 96)));
    auto* comment = child<QLabel>(v, "Label6");
    QCOMPARE(comment->text(), QStringLiteral("Calculation for static particle."));
    QCOMPARE(comment->geometry(), QRect(twipsToPx(240, 96), twipsToPx(120, 96), twipsToPx(4095, 96),
                                        twipsToPx(855, 96)));
    QVERIFY(comment->alignment() & Qt::AlignHCenter);
    QVERIFY(comment->wordWrap());
    QCOMPARE(comment->frameShape(), QFrame::Box);
    QVERIFY(comment->font().bold());
    QCOMPARE(comment->palette().color(QPalette::WindowText), QColor(0, 0, 192));
    QCOMPARE(child<QLineEdit>(v, "Text1")->text(), QStringLiteral("-90.0"));
    QVERIFY(child(v, "Text3")->isHidden());
    QVERIFY(child(v, "Label4")->isHidden());
    QCOMPARE(child(v, "Command1")->geometry().top(), twipsToPx(2760, 96));

    // Both dialogs are open at once; each ShownDialog owns its own state, model and view.
    ShownDialog moving(QStringLiteral("FormIn1"), InputMode::Moving);
    QVERIFY(!child(*moving.view, "Text3")->isHidden());
    QCOMPARE(child<QLineEdit>(*moving.view, "Text3")->text(), QStringLiteral("0.4"));
}

// FormIn3 in rest mode hides the velocity box Text3 and its Label5, keeps the Defalt caption and
// shows Text5 as 0.065.
void TestDialogViews::formIn3ShowsItsLayout() {
    ShownDialog d(QStringLiteral("FormIn3"), InputMode::Rest);
    ModelView& v = *d.view;
    QCOMPARE(v.windowTitle(), QStringLiteral("Parameter Input"));
    QCOMPARE(v.objectName(), QStringLiteral("FormIn3"));
    QCOMPARE(v.size(), QSize(twipsToPx(3870, 96), twipsToPx(2820, 96)));
    QVERIFY(child(v, "Text3")->isHidden());
    QVERIFY(child(v, "Label5")->isHidden());
    QCOMPARE(child<QPushButton>(v, "Command3")->text(), QStringLiteral("Defalt"));
    QCOMPARE(child(v, "Text6")->geometry(), QRect(twipsToPx(2520, 96), twipsToPx(1800, 96),
                                                  twipsToPx(975, 96), twipsToPx(276, 96)));
    QCOMPARE(child<QLineEdit>(v, "Text5")->text(), QStringLiteral("0.065"));
    // Captions are not cut.
    auto* ratio = child<QLabel>(v, "Label8");
    QCOMPARE(ratio->text(), QStringLiteral("Revolution Ratio"));
    // A width at least as large as the size hint means the whole caption fits.
    QVERIFY(ratio->width() >= ratio->sizeHint().width());
}

// Two dialogs, three keys and two buttons give twelve rows. Command1 is OK and expects cancelFlag
// 0; Command2 is Cancel and expects 1.
void TestDialogViews::focusedButtonAnswersEnterAndSpace_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("cancelFlag");
    for (const char* d : {"FormIn1", "FormIn3"})
        for (const auto& [key, keyName] :
             {std::pair{int(Qt::Key_Return), "Return"}, std::pair{int(Qt::Key_Enter), "Enter"},
              std::pair{int(Qt::Key_Space), "Space"}}) {
            QTest::addRow("%s OK %s", d, keyName) << d << "Command1" << key << 0;
            QTest::addRow("%s Cancel %s", d, keyName) << d << "Command2" << key << 1;
        }
}

// In moving mode a focused button answers Return, keypad Enter and Space alike, and the dialog
// closes. On OK the dialog's value replaces the x0 seeded as 7, giving 0.0; on Cancel x0 stays at
// 7.
void TestDialogViews::focusedButtonAnswersEnterAndSpace() {
    QFETCH(QString, dialog);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, cancelFlag);
    ShownDialog d(dialog, InputMode::Moving);
    // A plain findChild checked with QVERIFY, so a missing button fails only this row instead of
    // ending the run.
    auto* b = d.view->findChild<QPushButton*>(button);
    QVERIFY(b);
    b->setFocus();
    QTest::keyClick(b, Qt::Key(key));
    QCOMPARE(int(d.st.cancelFlag), cancelFlag);
    QVERIFY(!d.view->isVisible());
    QCOMPARE(d.st.x0, cancelFlag == 0 ? 0.0 : 7.0);
}

// Six rows per dialog, twelve in all. An empty control name sends the key to the dialog itself.
// The outcome nothing means the dialog must stay open with nothing written.
void TestDialogViews::enterAcceptsEscCancels_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("outcome"); // ok, cancel or nothing
    for (const char* d : {"FormIn1", "FormIn3"}) {
        QTest::addRow("%s Enter in a text box", d) << d << "Text1" << int(Qt::Key_Return) << "ok";
        QTest::addRow("%s keypad Enter in a text box", d)
            << d << "Text2" << int(Qt::Key_Enter) << "ok";
        QTest::addRow("%s Esc in a text box", d) << d << "Text1" << int(Qt::Key_Escape) << "cancel";
        QTest::addRow("%s Esc on OK", d) << d << "Command1" << int(Qt::Key_Escape) << "cancel";
        QTest::addRow("%s Esc on the dialog", d) << d << "" << int(Qt::Key_Escape) << "cancel";
        QTest::addRow("%s Enter on the dialog", d) << d << "" << int(Qt::Key_Return) << "nothing";
    }
}

// The target comes from the view's control() lookup, or is the view itself when the name is empty.
// The expected cancelFlag is 0 for ok, 1 for cancel and the seeded 5 for nothing, so a row that
// leaves the dialog open proves nothing was written. x0 becomes 0.0 only on ok.
void TestDialogViews::enterAcceptsEscCancels() {
    QFETCH(QString, dialog);
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(QString, outcome);
    ShownDialog d(dialog, InputMode::Moving);
    QWidget* target = control.isEmpty() ? d.view.get() : d.view->control(control);
    QVERIFY(target);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(d.view->isVisible(), outcome == QLatin1String("nothing"));
    QCOMPARE(int(d.st.cancelFlag), outcome == QLatin1String("ok")       ? 0
                                   : outcome == QLatin1String("cancel") ? 1
                                                                        : 5);
    QCOMPARE(d.st.x0, outcome == QLatin1String("ok") ? 0.0 : 7.0);
}

void TestDialogViews::closeControlCancels_data() {
    QTest::addColumn<QString>("dialog");
    QTest::newRow("FormIn1") << "FormIn1";
    QTest::newRow("FormIn3") << "FormIn3";
}

// The close control cancels even after Text1 was edited to 55. cancelFlag becomes 1 and x0 keeps
// its seeded 7, so the edit is not applied.
void TestDialogViews::closeControlCancels() {
    QFETCH(QString, dialog);
    ShownDialog d(dialog, InputMode::Moving);
    child<QLineEdit>(*d.view, "Text1")->setText(QStringLiteral("55"));
    d.view->close();
    QVERIFY(!d.view->isVisible());
    QCOMPARE(d.st.cancelFlag, int16_t(1));
    QCOMPARE(d.st.x0, 7.0);
}

// Defalt resets knode's box to 2 but leaves the velocity in Text3 at 0.6. OK then writes both
// values, knode 2 and vc 0.6, into the state.
void TestDialogViews::formIn3ForwardsTypingAndDefalt() {
    ShownDialog d(QStringLiteral("FormIn3"), InputMode::Moving);
    auto* knode = child<QLineEdit>(*d.view, "Text4");
    auto* vc = child<QLineEdit>(*d.view, "Text3");
    knode->selectAll();
    QTest::keyClicks(knode, QStringLiteral("4"));
    vc->selectAll();
    QTest::keyClicks(vc, QStringLiteral("0.6"));
    QCOMPARE(d.model->text(QStringLiteral("Text4")), QStringLiteral("4"));
    child<QPushButton>(*d.view, "Command3")->click();
    QCOMPARE(knode->text(), QStringLiteral("2"));
    QCOMPARE(vc->text(), QStringLiteral("0.6")); // "Defalt" leaves the velocity
    QVERIFY(d.view->isVisible());
    child<QPushButton>(*d.view, "Command1")->click();
    QVERIFY(!d.view->isVisible());
    QCOMPARE(d.st.knode, int16_t(2));
    QCOMPARE(d.st.vc, 0.6);
}

// The same refusal as in FormIn2, here on FormIn3 in rest mode: one warning naming 40000, the
// dialog stays open, focus returns to Text4 and knode is still 9.
void TestDialogViews::formIn3RefusalKeepsDialogOpen() {
    ShownDialog d(QStringLiteral("FormIn3"), InputMode::Rest);
    QStringList warnings;
    d.view->warn = [&](const QString& w) { warnings << w; };
    child<QLineEdit>(*d.view, "Text4")->setText(QStringLiteral("40000"));
    child<QPushButton>(*d.view, "Command1")->click();
    QCOMPARE(warnings.size(), 1);
    QVERIFY(warnings[0].contains(QStringLiteral("40000")));
    QVERIFY(d.view->isVisible());
    QCOMPARE(d.view->focusWidget(), child(*d.view, "Text4"));
    QCOMPARE(d.st.knode, int16_t(9));
}
// makeView picks the view class from the model's type. Each call builds a fresh view in a
// temporary unique_ptr that is destroyed at the end of its statement, after the cast or isModal
// has been read. The grid, export and options dialogs are modal; the scale dialog is not.
void TestDialogViews::viewsForEveryModel() {
    Bench b;
    FormIn2Model in2(b.st);
    frmOptionsModel options(b.ctx);
    FormScaleModel scale(b.ctx);
    FormfileModel file(b.st);
    FormGridModel grid(b.ctx);
    QVERIFY(qobject_cast<FormGrid*>(makeView(grid, nullptr).get()));
    QVERIFY(makeView(grid, nullptr)->isModal());
    QVERIFY(qobject_cast<FormIn2*>(makeView(in2, nullptr).get()));
    QVERIFY(qobject_cast<frmOptions*>(makeView(options, nullptr).get()));
    QVERIFY(qobject_cast<FormScale*>(makeView(scale, nullptr).get()));
    QVERIFY(qobject_cast<Formfile*>(makeView(file, nullptr).get()));
    ExportAnimationModel animation(QStringLiteral("a.mp4"), QSize(624, 400));
    QVERIFY(qobject_cast<ExportAnimation*>(makeView(animation, nullptr).get()));
    QVERIFY(makeView(animation, nullptr)->isModal());
    // Modal dialogs are modal; the scale dialog is not.
    QVERIFY(makeView(options, nullptr)->isModal());
    QVERIFY(!makeView(scale, nullptr)->isModal());
}

// The Save As dialog lists the working folder, so the test moves into a temporary folder and moves
// back at the end. Two files sit at the top and one in the subfolder inner.
void TestDialogViews::formfileShowsListsAndForwardsClicks() {
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    QDir(dir.path()).mkdir(QStringLiteral("inner"));
    // writeOptionsFile serves here only to create files with the given names.
    test::writeOptionsFile(dir.path(), "x", QStringLiteral("first.bmp"));
    test::writeOptionsFile(dir.path(), "x", QStringLiteral("second.dat"));
    test::writeOptionsFile(dir.filePath(QStringLiteral("inner")), "x", QStringLiteral("deep.bmp"));
    State st;
    st.saveDrive = QStringLiteral("c:");
    st.saveDir = QStringLiteral("c:\\");
    st.saveName = QStringLiteral("restsrce.bmp");
    st.savePath = QStringLiteral("earlier.bmp");
    FormfileModel m(st);
    Formfile d(m, nullptr, 96);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCOMPARE(d.windowTitle(), QStringLiteral("Save As"));
    auto* files = child<QListWidget>(d, "File1");
    auto* dirs = child<QListWidget>(d, "Dir1");
    auto* name = child<QLineEdit>(d, "Text1");
    // Only the two files are counted; the folder inner is listed in Dir1 instead.
    QCOMPARE(files->count(), 2);
    // The files are grey, as dark as the theme's background needs to read
    // them.
    const QColor grey = files->palette().color(QPalette::Text);
    // readableOn is given silver and the list's base colour. The result must be a pure grey, with
    // all three channels equal.
    QCOMPARE(grey, readableOn(QColor(192, 192, 192), files->palette().color(QPalette::Base)));
    QVERIFY(grey.red() == grey.green() && grey.green() == grey.blue());
    QCOMPARE(name->text(), QStringLiteral("restsrce.bmp"));
    QCOMPARE(child<QLabel>(d, "Label4")->text(), QDir::toNativeSeparators(dir.path()));
    QCOMPARE(child(d, "Dir1")->geometry(), twipsRect(240, 1080, 2172, 2520, 96));

    clickItem(files, QStringLiteral("second.dat"));
    // QTRY_COMPARE polls, so the name may reach the box through later events.
    QTRY_COMPARE(name->text(), QStringLiteral("second.dat"));
    QCOMPARE(child<QLabel>(d, "Label3")->text(), QStringLiteral("File Name：second.dat"));

    // Typing goes to the model and its label.
    name->setText(QStringLiteral("typed.bmp"));
    QCOMPARE(m.text(QStringLiteral("Text1")), QStringLiteral("typed.bmp"));
    QTRY_COMPARE(child<QLabel>(d, "Label3")->text(), QStringLiteral("File Name：typed.bmp"));

    // A click on a folder opens it.
    const auto inner = dirs->findItems(QStringLiteral("inner"), Qt::MatchEndsWith);
    QCOMPARE(inner.size(), 1);
    clickItem(dirs, inner.first()->text());
    const QString innerPath = QDir::toNativeSeparators(dir.filePath(QStringLiteral("inner")));
    // Opening a folder retitles the window with its path, refills the file list with only deep.bmp
    // and updates Label4 to match.
    QTRY_COMPARE(d.windowTitle(), QStringLiteral("Save File Path：") + innerPath);
    QCOMPARE(files->count(), 1);
    QCOMPARE(files->item(0)->text(), QStringLiteral("deep.bmp"));
    QCOMPARE(child<QLabel>(d, "Label4")->text(), innerPath);

    // The close control is Cancel.
    d.close();
    QVERIFY(!d.isVisible());
    // Cancel through the close control clears savePath, which held earlier.bmp.
    QCOMPARE(st.savePath, QString());

    // A click and an activation of one folder (a double click, or a style
    // that activates on a single click) open that folder, not what the
    // refilled list shows in its row afterwards.
    QDir(dir.path()).mkpath(QStringLiteral("aaa"));
    QDir(dir.path()).mkpath(QStringLiteral("inner/deeper"));
    // A new dialog over the same state, after more folders were made, so that once inner opens,
    // the row that held inner holds deeper.
    FormfileModel m2(st);
    Formfile d2(m2, nullptr, 96);
    d2.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d2));
    auto* dirs2 = child<QListWidget>(d2, "Dir1");
    const auto target = dirs2->findItems(QStringLiteral("inner"), Qt::MatchEndsWith);
    QCOMPARE(target.size(), 1);
    const int row = dirs2->row(target.first());
    // Both signals are emitted for the one item. Its row index was kept beforehand so the test can
    // see what that row holds after the list is refilled.
    emit dirs2->itemClicked(target.first());
    emit dirs2->itemActivated(target.first());
    QTRY_COMPARE(m2.directory(), innerPath);
    // The pause lets any delayed handling run, so a later switch to another folder would show in
    // the second check.
    QTest::qWait(50);
    QCOMPARE(m2.directory(), innerPath);
    // In the refilled list that row now holds a subfolder of inner.
    QVERIFY(dirs2->item(row)->text().trimmed() == QLatin1String("deeper"));
    QDir::setCurrent(old);
}

// When the ratio box is checked, the height is filled from the width: 12.5 wide gives 7.8125 high,
// a ratio of 0.625. Clicking OK moves the focus off the typed 16 first, so the height becomes 16 ×
// 0.625 = 10 before OK applies both values. One outer size then goes to the host.
void TestDialogViews::formScaleRatioBeforeOk() {
    Bench b;
    FormScaleModel m(b.ctx);
    FormScale d(m, nullptr, 96);
    QCOMPARE(d.windowTitle(), QStringLiteral("Graphic Scale Setting"));
    QVERIFY(!d.isModal());
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    auto* ratio = child<QCheckBox>(d, "chkRatio");
    auto* width = child<QLineEdit>(d, "Text1");
    auto* height = child<QLineEdit>(d, "Text2");
    QVERIFY(!ratio->isChecked());
    QCOMPARE(width->text(), QStringLiteral("12.5"));
    // Label1's font is set to 11.25 points.
    QCOMPARE(child<QLabel>(d, "Label1")->font().pointSizeF(), 11.25);
    ratio->click();
    QCOMPARE(height->text(), QStringLiteral(" 7.8125"));

    // Typing a width and clicking OK at once: the width box loses the focus
    // to the button first, so the height follows before OK.
    width->setFocus();
    // Focus arrives through the window system, so the check polls.
    QTRY_VERIFY(width->hasFocus());
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("16"));
    // Still 7.8125: typing alone does not recompute the height.
    QCOMPARE(height->text(), QStringLiteral(" 7.8125"));
    auto* ok = child<QPushButton>(d, "Command1");
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!d.isVisible());
    QCOMPARE(b.st.graphWidth, 16.0);
    QCOMPARE(b.st.graphHeight, 10.0);
    QCOMPARE(b.host.outerSizes, QList<QSizeF>{QSizeF(9162, 6510)});

    // Leaving the height box sets the width.
    FormScaleModel m2(b.ctx);
    FormScale d2(m2, nullptr, 96);
    d2.show();
    QVERIFY(QTest::qWaitForWindowActive(&d2));
    child<QCheckBox>(d2, "chkRatio")->click();
    auto* h2 = child<QLineEdit>(d2, "Text2");
    h2->setFocus();
    QTRY_VERIFY(h2->hasFocus());
    h2->selectAll();
    QTest::keyClicks(h2, QStringLiteral("5"));
    child<QLineEdit>(d2, "Text1")->setFocus();
    QTRY_COMPARE(child<QLineEdit>(d2, "Text1")->text(), QStringLiteral(" 8"));
    child<QPushButton>(d2, "Command2")->click();
    QVERIFY(!d2.isVisible());
    QCOMPARE(b.host.outerSizes.size(), 1);
}

// The options dialog opens with txtLightVel focused and all its text selected, so typing replaces
// it. Only the current page is in place and enabled; the others are parked at -20000 twips and
// disabled. Clicking the third tab selects tab 2 in the model and swaps which page is placed and
// enabled.
void TestDialogViews::optionsTabStrip() {
    Bench b;
    frmOptionsModel m(b.ctx);
    frmOptions d(m, nullptr, 96);
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    // It opens in its first field, ready to be typed over.
    auto* first = child<QLineEdit>(d, "txtLightVel");
    QTRY_VERIFY(first->hasFocus());
    QCOMPARE(first->selectedText(), first->text());
    QVERIFY(!first->text().isEmpty());
    QCOMPARE(d.windowTitle(), QString::fromUtf16(u"\uFF75\uFF8C\uFF9F\uFF7C\uFF6E\uFF9D"));
    auto* bar = child<QTabBar>(d, "tbsOptions");
    QCOMPARE(bar->count(), 3);
    QCOMPARE(bar->tabText(2), QStringLiteral("Browser"));
    QCOMPARE(bar->tabToolTip(1), QStringLiteral("Simulation Parameter dt, etc."));
    QCOMPARE(bar->tabData(0).toString(), QStringLiteral("Group1"));
    // Finds the page widget named picOptions followed by the index in brackets.
    auto page = [&](int i) {
        return child(d, qPrintable(QStringLiteral("picOptions(%1)").arg(i)));
    };
    QCOMPARE(page(0)->x(), twipsToPx(240, 96));
    QCOMPARE(page(1)->x(), twipsToPx(-20000, 96));
    QVERIFY(!page(1)->isEnabled());
    QCOMPARE(child<QLineEdit>(d, "txtAccel")->text(), QStringLiteral(" .05"));
    QCOMPARE(child<QLineEdit>(d, "txtRmax1")->text(), QStringLiteral(" 250"));

    // A click on the third tab shows the browser page.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    QCOMPARE(m.selectedTab(), 2);
    // The page placed after a tab change sits at 210 twips, not at the 240 the first page has when
    // the dialog opens.
    QCOMPARE(page(2)->x(), twipsToPx(210, 96));
    QVERIFY(page(2)->isEnabled());
    QVERIFY(!page(0)->isEnabled());
    QCOMPARE(page(0)->x(), twipsToPx(-20000, 96));
    // The controls of a page stand inside it.
    QCOMPARE(child(d, "txtBrowser")->parentWidget(), page(2));
}

void TestDialogViews::optionsKeysAndButtons() {
    QTemporaryDir dir;
    Bench b;
    // The options file path points into the temporary folder, so Renewal's write can be checked
    // there.
    b.host.options = dir.filePath(QStringLiteral("Option.dat"));
    frmOptionsModel m(b.ctx);
    frmOptions d(m, nullptr, 96);
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    auto* bar = child<QTabBar>(d, "tbsOptions");
    auto* light = child<QLineEdit>(d, "txtLightVel");
    light->setFocus();
    // The dialog sees Ctrl+Tab before the text box.
    QTest::keyClick(light, Qt::Key_Tab, Qt::ControlModifier);
    // Ctrl+Tab sent to a text box still changes the tab.
    QCOMPARE(bar->currentIndex(), 1);
    QCOMPARE(m.selectedTab(), 1);
    QCOMPARE(child(d, "picOptions(1)")->x(), twipsToPx(210, 96));
    auto* dt = child<QLineEdit>(d, "txtDtime1");
    dt->setFocus();
    QTest::keyClick(dt, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m.selectedTab(), 1);
    QTest::keyClick(dt, Qt::Key_Tab, Qt::ControlModifier);
    // From tab 1, two more Ctrl+Tabs go to tab 2 and then wrap around the three tabs to 0. The
    // second is sent to the tab bar itself.
    QTest::keyClick(bar, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(m.selectedTab(), 0);

    // "Renewal" applies and stays open; Esc then closes without applying more.
    light->setText(QStringLiteral("30"));
    child<QPushButton>(d, "cmdApply")->click();
    QVERIFY(d.isVisible());
    QCOMPARE(b.st.clight, 30.0);
    // Renewal writes the options file as well as the state.
    QVERIFY(QFile::exists(b.host.options));
    light->setText(QStringLiteral("31"));
    QTest::keyClick(light, Qt::Key_Escape);
    QVERIFY(!d.isVisible());
    QCOMPARE(b.st.clight, 30.0);

    // A quote in the browser path: a message, the dialog stays open.
    frmOptionsModel m2(b.ctx);
    frmOptions d2(m2, nullptr, 96);
    QStringList warnings;
    d2.warn = [&](const QString& w) { warnings << w; };
    d2.show();
    QVERIFY(QTest::qWaitForWindowActive(&d2));
    child<QLineEdit>(d2, "txtBrowser")->setText(QStringLiteral("a\"b"));
    child<QLineEdit>(d2, "txtLightVel")->setText(QStringLiteral("40"));
    child<QPushButton>(d2, "cmdOK")->click();
    QCOMPARE(warnings.size(), 1);
    QVERIFY(d2.isVisible());
    QCOMPARE(b.st.clight, 30.0);
    child<QPushButton>(d2, "cmdCancel")->click();
    QVERIFY(!d2.isVisible());
}

// The model numbers rows and columns from 1: the grid's row 1, column 0 is the model's cell(2, 1),
// and each row header reads one more than its index (19 shows 20). The editor is a separate line
// edit placed in the dialog's coordinates over the current cell.
void TestDialogViews::formGridEditsInPlace() {
    Bench b;
    FormGridModel m(b.ctx);
    FormGrid d(m, nullptr, 96);
    QCOMPARE(d.windowTitle(), QStringLiteral("Velocity Data Maker"));
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QTableWidget* grid = d.grid();
    QLineEdit* editor = d.editor();
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("time"));
    QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("beta"));
    QCOMPARE(grid->verticalHeaderItem(19)->text(), QStringLiteral("20"));
    QTRY_VERIFY(grid->hasFocus());
    QVERIFY(!editor->isVisible());

    // Typing on the grid opens the editor over the current cell.
    QTest::keyClick(grid, Qt::Key_Down); // the grid's own move
    // Down moves the grid from row 0 to row 1, which the model reports as row 2.
    QCOMPARE(m.row(), 2);
    QTest::keyClicks(grid, QStringLiteral("1"));
    QVERIFY(editor->isVisible());
    QTRY_VERIFY(editor->hasFocus());
    QCOMPARE(editor->text(), QStringLiteral("1"));
    const QRect cell = grid->visualRect(grid->model()->index(1, 0));
    // The editor's top-left is the cell's corner mapped from the viewport into the dialog, and its
    // size equals the cell's.
    QCOMPARE(editor->geometry().topLeft(), grid->viewport()->mapTo(&d, cell.topLeft()));
    QCOMPARE(editor->size(), cell.size());
    QTest::keyClicks(editor, QStringLiteral("2"));
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(!editor->isVisible());
    QTRY_VERIFY(grid->hasFocus());
    // Return commits 12 to both the model and the grid item, hides the editor and gives the focus
    // back to the grid.
    QCOMPARE(m.cell(2, 1), QStringLiteral("12"));
    QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("12"));

    // Enter on the grid continues the text, caret at its end; Down commits
    // and moves on.
    QTest::keyClick(grid, Qt::Key_Return);
    QVERIFY(editor->isVisible());
    // The caret at 2 is the end of 12. After Down, grid row 2 is model row 3.
    QCOMPARE(editor->cursorPosition(), 2);
    QTest::keyClicks(editor, QStringLiteral("3"));
    QTest::keyClick(editor, Qt::Key_Down);
    QCOMPARE(m.cell(2, 1), QStringLiteral("123"));
    QCOMPARE(grid->currentRow(), 2);
    QCOMPARE(m.row(), 3);

    // Escape drops what was typed.
    QTest::keyClicks(grid, QStringLiteral("9"));
    // Typing 9 opened the editor on the new cell. Escape hides it without storing and without
    // closing the dialog, so cell(3, 1) stays empty.
    QTest::keyClick(editor, Qt::Key_Escape);
    QVERIFY(!editor->isVisible());
    QVERIFY(d.isVisible());
    QCOMPARE(m.cell(3, 1), QString());

    // A double click opens it with the cell's text.
    const QRect first = grid->visualRect(grid->model()->index(1, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(m.row(), 2);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->text(), QStringLiteral("123"));
    // A click on another cell puts the text into the cell being left.
    QTest::keyClicks(editor, QStringLiteral("4"));
    const QRect other = grid->visualRect(grid->model()->index(4, 1));
    // Clicking grid cell (4, 1) commits 1234 to the cell being left and moves the model to row 5,
    // column 2. The editor stays hidden, and the new cell is still empty.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, other.center());
    QCOMPARE(m.cell(2, 1), QStringLiteral("1234"));
    QCOMPARE(m.cell(5, 2), QString());
    QCOMPARE(m.row(), 5);
    QCOMPARE(m.col(), 2);
    QVERIFY(!editor->isVisible());
}

void TestDialogViews::formGridButtonsAndCloseControl() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("v.dat"));
    // The four lines are read as time and beta pairs, row by row. Row 1 is 0 and 0.2 and row 2 is
    // 5 and 0.4, so grid item (1, 1) shows 0.4 and betaData[2] holds it.
    test::writeOptionsFile(dir.path(), "0\r\n0.2\r\n5\r\n0.4\r\n", QStringLiteral("v.dat"));
    Bench b;
    // Called with each dialog model the grid raises. For Formfile it sets savePath to the
    // temporary file, so Read and Save both use it.
    b.host.answer = [&](DialogModel& m) {
        if (m.name() == QLatin1String("Formfile")) b.st.savePath = file;
    };
    FormGridModel m(b.ctx);
    FormGrid d(m, nullptr, 96);
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    // The picture as it was before reading, to show that the read redraws it.
    const QImage before = d.picture()->pixmap().toImage();
    QTest::mouseClick(child<QPushButton>(d, "CmdDRead"), Qt::LeftButton);
    QCOMPARE(d.grid()->item(1, 1)->text(), QStringLiteral("0.4"));
    QCOMPARE(b.st.betaData[2], 0.4);
    // The plot is on show.
    const QImage shown = d.picture()->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, m.picture().image().convertToFormat(QImage::Format_RGB32));
    QVERIFY(shown != before.convertToFormat(QImage::Format_RGB32));

    // Print Out prints the whole dialog.
    QTest::mouseClick(child<QPushButton>(d, "CmdPrint"), Qt::LeftButton);
    QCOMPARE(b.host.printed.size(), 1);
    // The printed image covers the whole dialog at device pixels: its size is the dialog's size
    // times the device pixel ratio.
    QCOMPARE(b.host.printed[0].size(), d.size() * d.devicePixelRatio());

    // Typed text counts when a button is clicked straight away.
    QTest::keyClicks(d.grid(), QStringLiteral("7"));
    QTest::mouseClick(child<QPushButton>(d, "CmdDSave"), Qt::LeftButton);
    QCOMPARE(m.cell(1, 1), QStringLiteral("7"));
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().startsWith("7\r\n0.2\r\n"));

    // The close control keeps the profile; Escape does not close.
    QTest::keyClick(d.grid(), Qt::Key_Escape);
    QVERIFY(d.isVisible());
    d.reject();
    QVERIFY(!d.isVisible());
    QCOMPARE(b.st.betaData[2], 0.4);
    QCOMPARE(b.st.timeData[1], 0.0);
}

// Six buttons times three keys give eighteen rows: ok for Command1 and cmdOK, cancel for the rest.
// Three more rows press Return in each dialog's text box, and two check Return and keypad Enter on
// the options tab bar.
void TestDialogViews::enterOnFocusedButton_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("outcome");
    const std::pair<const char*, const char*> dialogs[] = {
        {"Formfile", "Text1"}, {"frmOptions", "txtLightVel"}, {"FormScale", "Text1"}};
    const std::pair<const char*, const char*> buttons[] = {
        {"Formfile", "Command1"},    {"Formfile", "Command2"},  {"frmOptions", "cmdOK"},
        {"frmOptions", "cmdCancel"}, {"FormScale", "Command1"}, {"FormScale", "Command2"}};
    for (const auto& [d, button] : buttons)
        for (const auto& [key, keyName] :
             {std::pair{int(Qt::Key_Return), "Return"}, std::pair{int(Qt::Key_Enter), "Enter"},
              std::pair{int(Qt::Key_Space), "Space"}}) {
            const bool ok = QByteArray(button) == "Command1" || QByteArray(button) == "cmdOK";
            QTest::addRow("%s %s %s", d, button, keyName)
                << d << button << key << (ok ? "ok" : "cancel");
        }
    for (const auto& [d, box] : dialogs)
        QTest::addRow("%s Enter in a text box", d) << d << box << int(Qt::Key_Return) << "ok";
    // OK is the options dialog's default, wherever the focus is.
    QTest::addRow("frmOptions Enter on the tab bar") << "frmOptions"
                                                     << "tbsOptions" << int(Qt::Key_Return) << "ok";
    QTest::addRow("frmOptions keypad Enter on the tab bar")
        << "frmOptions"
        << "tbsOptions" << int(Qt::Key_Enter) << "ok";
}

void TestDialogViews::saveAsOpensOnTheName() {
    // Typing replaces the proposed name; Enter saves.
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const auto back = qScopeGuard([&] { QDir::setCurrent(old); });
    Bench b;
    b.st.saveDrive = QStringLiteral("c:");
    b.st.saveDir = QStringLiteral("c:\\");
    b.st.saveName = QStringLiteral("restsrce.bmp");
    FormfileModel model(b.st);
    const std::unique_ptr<ModelView> d = makeView(model, nullptr);
    d->show();
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    auto* name = qobject_cast<QLineEdit*>(d->control(QStringLiteral("Text1")));
    QVERIFY(name);
    QTRY_COMPARE(QApplication::focusWidget(), name);
    QCOMPARE(name->selectedText(), QStringLiteral("restsrce.bmp"));
    // Keys go to whichever widget holds the focus, so the test uses the focus the dialog itself
    // set.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("pic.png"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!d->isVisible());
    QCOMPARE(b.st.savePath, QDir::toNativeSeparators(dir.filePath(QStringLiteral("pic.png"))));
}

void TestDialogViews::enterOnFocusedButton() {
    // The file chooser, the options and the scale dialog: Enter presses the
    // focused button, as Space does, and OK from a text box.
    QFETCH(QString, dialog);
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(QString, outcome);
    // A temporary working folder for Formfile and an options file path for frmOptions. The guard
    // restores the folder on any exit.
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const auto back = qScopeGuard([&] { QDir::setCurrent(old); });
    Bench b;
    b.host.options = dir.filePath(QStringLiteral("Option.dat"));
    b.st.saveDrive = QStringLiteral("c:");
    b.st.saveDir = QStringLiteral("c:\\");
    b.st.saveName = QStringLiteral("restsrce.bmp");
    b.st.savePath = QStringLiteral("earlier.bmp");
    // The concrete model named by the row is built; any name other than the first two gives the
    // scale dialog.
    std::unique_ptr<DialogModel> model;
    if (dialog == QLatin1String("Formfile"))
        model = std::make_unique<FormfileModel>(b.st);
    else if (dialog == QLatin1String("frmOptions"))
        model = std::make_unique<frmOptionsModel>(b.ctx);
    else
        model = std::make_unique<FormScaleModel>(b.ctx);
    const std::unique_ptr<ModelView> d = makeView(*model, nullptr);
    d->show();
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    // Before the key is pressed, 16 is typed over the first field. An accept therefore shows as
    // the file name, as clight or as the scale width.
    auto* box = qobject_cast<QLineEdit*>(d->control(dialog == QLatin1String("frmOptions")
                                                        ? QStringLiteral("txtLightVel")
                                                        : QStringLiteral("Text1")));
    QVERIFY(box);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("16"));
    QWidget* target = d->control(control);
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    QTest::keyClick(target, Qt::Key(key));

    // Visibility follows the outcome. Formfile saves 16.bmp in the working folder on ok and clears
    // savePath on cancel. frmOptions stores clight 16 on ok and otherwise keeps 20, the value the
    // context starts with. The scale dialog sends one outer size on ok and none on cancel.
    const bool ok = outcome == QLatin1String("ok"), nothing = outcome == QLatin1String("nothing");
    QCOMPARE(d->isVisible(), nothing);
    if (dialog == QLatin1String("Formfile")) {
        // OK: the typed name in the working folder, a picture's ending
        // added; Cancel: no path.
        QString path = QStringLiteral("earlier.bmp");
        if (ok)
            path = QDir::toNativeSeparators(dir.filePath(QStringLiteral("16.bmp")));
        else if (!nothing)
            path.clear();
        QCOMPARE(b.st.savePath, path);
    } else if (dialog == QLatin1String("frmOptions")) {
        QCOMPARE(b.st.clight, ok ? 16.0 : 20.0);
    } else {
        QCOMPARE(b.host.outerSizes.size(), ok ? 1 : 0);
    }
}

// Expands to a main that creates the application object and runs every slot of TestDialogViews.
// The moc include below is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDialogViews)
#include "tst_dialogviews.moc"

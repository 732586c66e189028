// The picture dialogs' models, with no widget (tst_dialogs checks what every
// dialog does alike): presets and the rows shown by input mode; of "Data
// Input" the comment label's height, the fields read on OK and the boxes
// Cancel empties; of the two "Parameter Input" dialogs the node number, the
// velocity modes and "Defalt".
#include "TestHost.h"
#include "dialogs/Dialogs.h"
#include "dialogs/FormIn1Model.h"
#include "dialogs/FormIn2Model.h"
#include "dialogs/FormIn3Model.h"

#include <QtTest>

using namespace tolvane;

// Registers DialogId so it can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(DialogId)

namespace {

// Every value a dialog may write, none as its presets.
State baseState(int16_t inputMode, SimKind simKind = SimKind(0)) {
    State st;
    test::setSourceValues(st, inputMode, simKind,
                          "Relativitistic calculation for moving particle.");
    // Set to 1 after the source values so a test can tell whether OK cleared it (0 after
    // acceptStoresFields) or a refusal left it alone (still 1).
    st.cancelFlag = 1;
    return st;
}

// An unknown name ends the whole run through qFatal instead of yielding an empty control, so a
// misspelt control name cannot pass a check by accident.
DialogControl control(const DialogModel& m, const QString& name) {
    for (const DialogControl& c : m.controls())
        if (c.name == name) return c;
    qFatal("no control %s", qPrintable(name));
}

bool visible(const DialogModel& m, const char* name) {
    return control(m, QLatin1String(name)).visible;
}

int top(const DialogModel& m, const char* name) {
    return control(m, QLatin1String(name)).top;
}

// What the model itself says of its velocity row.
bool velocityShownByModel(const DialogModel& m) {
    // Each picture dialog names its velocity query differently, so the model's own answer is
    // reached by trying each concrete type in turn; any other model aborts the run.
    if (auto* d = dynamic_cast<const FormIn1Model*>(&m)) return d->velocityRowVisible();
    if (auto* d = dynamic_cast<const FormIn2Model*>(&m)) return d->velocityBlockVisible();
    if (auto* d = dynamic_cast<const FormIn3Model*>(&m)) return d->velocityVisible();
    qFatal("not a picture dialog");
}

} // namespace

class TestInputDialogs : public QObject {
    Q_OBJECT
  private slots:
    void presets_data();
    void presets();
    void parameterInputPresets();
    void rowsShownByMode_data();
    void rowsShownByMode();
    void commentHeight_data();
    void commentHeight();
    void acceptStoresFields_data();
    void acceptStoresFields();
    void cancelEmptiesBoxes_data();
    void cancelEmptiesBoxes();
    void knodeRounding_data();
    void knodeRounding();
    void knodeOutOfRangeIsRefused_data();
    void knodeOutOfRangeIsRefused();
    void linearModeStoresCoefficients();
    void linearThenConstant();
    void linearTwiceEnlargesOnce();
    void fileDataTakesFirstProfileVelocity();
    void defaltRestoresPresets();
    void defaltRestoresAllButVelocity();
};

// texts holds "box=text" pairs; velocityControls lists the controls whose visibility must equal
// velocityShown. FormIn1 hides its velocity row in input mode 0 and shows it in mode 2; FormIn3
// shows it only for mode 2, and Text3 then holds 0.25 instead of 0.0. In mode 0 the sim kind
// changes Text1: kind 3 gives -90.0, kind 4 gives 0.0.
void TestInputDialogs::presets_data() {
    QTest::addColumn<DialogId>("dialog");
    QTest::addColumn<int>("inputMode");
    QTest::addColumn<int>("simKind");
    QTest::addColumn<QStringList>("texts"); // box=text
    QTest::addColumn<QStringList>("velocityControls");
    QTest::addColumn<bool>("velocityShown");
    const QStringList in1 = {"Label4", "Text3"}, in3 = {"Label4", "Label5", "Text3"};
    QTest::newRow("data input, static case")
        << DialogId::FormIn1 << 0 << 3 << QStringList{"Text1=-90.0", "Text2=0.0", "Text3=0.0"}
        << in1 << false;
    QTest::newRow("data input, static mode, other picture")
        << DialogId::FormIn1 << 0 << 4 << QStringList{"Text1=0.0", "Text2=0.0", "Text3=0.0"} << in1
        << false;
    QTest::newRow("data input, relativistic")
        << DialogId::FormIn1 << 2 << 5 << QStringList{"Text1=0.0", "Text2=0.0", "Text3=0.4"} << in1
        << true;
    QTest::newRow("data input, non-relativistic")
        << DialogId::FormIn1 << 2 << 4 << QStringList{"Text1=0.0", "Text2=0.0", "Text3=0.4"} << in1
        << true;
    const QStringList coulomb = {"Text1=0.0", "Text2=0.0", "Text4=2", "Text5=0.065", "Text6=0.05"};
    QTest::newRow("Coulomb, rest source")
        << DialogId::FormIn3 << 1 << 0 << (coulomb + QStringList{"Text3=0.0"}) << in3 << false;
    QTest::newRow("Coulomb, moving source")
        << DialogId::FormIn3 << 2 << 0 << (coulomb + QStringList{"Text3=0.25"}) << in3 << true;
}

void TestInputDialogs::presets() {
    QFETCH(DialogId, dialog);
    QFETCH(int, inputMode);
    QFETCH(int, simKind);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, velocityControls);
    QFETCH(bool, velocityShown);
    State st = baseState(int16_t(inputMode), SimKind(simKind));
    const auto d = makeDialogModel(dialog, st);
    // The part before the first '=' names the box and the rest is its expected text, so
    // "Text1=-90.0" compares text("Text1") with "-90.0".
    for (const QString& t : texts)
        QCOMPARE(d->text(t.section(QLatin1Char('='), 0, 0)), t.section(QLatin1Char('='), 1));
    QCOMPARE(velocityShownByModel(*d), velocityShown);
    for (const QString& c : velocityControls)
        QCOMPARE(control(*d, c).visible, velocityShown);
    // Text1 stays visible in every row, whatever happens to the velocity controls.
    QVERIFY(visible(*d, "Text1"));
}

void TestInputDialogs::parameterInputPresets() {
    State st = baseState(2);
    // Set before the model is built, so the checks below see that building FormIn2Model resets
    // jmode to 0 in the state and formats omega1 into Text7.
    st.jmode = 2;
    st.omega1 = 0.5;
    FormIn2Model d(st);
    QCOMPARE(st.jmode, int16_t(0));
    // Text7 and Text8 keep a leading space, and omega1 of 0.5 shows as " .5" without the zero
    // before the point.
    const char* expected[][2] = {{"Text1", "0.0"}, {"Text2", "0.0"},  {"Text3", "0.1"},
                                 {"Text4", "2"},   {"Text5", "0.15"}, {"Text6", "0.015"},
                                 {"Text7", " .5"}, {"Text8", " 250"}};
    for (const auto& e : expected)
        QCOMPARE(d.text(QLatin1String(e[0])), QLatin1String(e[1]));
    QCOMPARE(d.items(QStringLiteral("Combo1")),
             (QStringList{"constant", "file data", "Variable(Type 1)"}));
    // Combo1 lists three modes but starts with none chosen, which reads as -1.
    QCOMPARE(d.choice(QStringLiteral("Combo1")), -1);
}

// Input mode 1, the rest source, hides the velocity block; modes 0 and 2 show it.
void TestInputDialogs::rowsShownByMode_data() {
    QTest::addColumn<int>("inputMode");
    QTest::addColumn<bool>("velocityShown");
    QTest::newRow("moving source") << 2 << true;
    QTest::newRow("rest source") << 1 << false;
    QTest::newRow("static source") << 0 << true;
}

void TestInputDialogs::rowsShownByMode() {
    // The velocity block shows for a source that may move; the coefficient
    // row waits for the linear mode. The rows below move up by what is hidden.
    QFETCH(int, inputMode);
    QFETCH(bool, velocityShown);
    State st = baseState(int16_t(inputMode));
    FormIn2Model d(st);
    QCOMPARE(d.velocityBlockVisible(), velocityShown);
    // The coefficient row stays hidden in every input mode until the linear mode is chosen.
    QVERIFY(!d.coefficientRowVisible());
    for (const char* v : {"Label4", "Label5", "Text3", "Combo1", "Label8"})
        QCOMPARE(visible(d, v), velocityShown);
    for (const char* v : {"Label9", "Label10", "Label11", "Text5", "Text6"})
        QVERIFY(!visible(d, v));
    // Text8 and Label14 sit on the radius row, so their tops must follow radiusTop whatever is
    // hidden above them.
    for (const char* c : {"Text8", "Label14"})
        QCOMPARE(top(d, c), d.radiusTop());
    for (const char* b : {"Command1", "Command2", "Command3"})
        QCOMPARE(top(d, b), d.buttonTop());
    // The client area is the form height less the fixed non-client part kNonClientTwips.
    QCOMPARE(d.clientHeight(), d.formHeight() - FormIn2Model::kNonClientTwips);

    // Against the dialog with every row shown: the radius row, the buttons
    // and the height all move by the same amount.
    State moving = baseState(2);
    FormIn2Model full(moving);
    // Choosing the linear mode in a moving-source dialog shows every row, so the height difference
    // is exactly what d hides: the coefficient row, plus the velocity block in mode 1.
    full.Combo1_Click(2);
    const int shift = full.formHeight() - d.formHeight();
    QVERIFY(shift > 0);
    QCOMPARE(full.radiusTop() - d.radiusTop(), shift);
    QCOMPARE(full.buttonTop() - d.buttonTop(), shift);
    // The radius row lies below the last row still shown above it: Combo1 when the velocity block
    // shows, otherwise Text7.
    QVERIFY(d.radiusTop() > top(d, velocityShown ? "Combo1" : "Text7"));
}

// Height steps with the comment's length in 30-character bands: under 30 gives 500, 30 to 59 gives
// 855, 60 to 89 gives 1215, and from 90 on a fixed 975.
void TestInputDialogs::commentHeight_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("height");
    QTest::newRow("empty") << 0 << 500;
    QTest::newRow("29") << 29 << 500;
    QTest::newRow("30") << 30 << 855;
    QTest::newRow("59") << 59 << 855;
    QTest::newRow("60") << 60 << 1215;
    QTest::newRow("89") << 89 << 1215;
    QTest::newRow("90 keeps the design") << 90 << 975;
    QTest::newRow("200") << 200 << 975;
}

void TestInputDialogs::commentHeight() {
    QFETCH(int, length);
    QFETCH(int, height);
    State st = baseState(2, SimKind(5));
    // A comment of length copies of 'c' makes the height depend on the character count alone.
    st.commentText = QString(length, QLatin1Char('c'));
    FormIn1Model d(st);
    QCOMPARE(d.commentHeight(), height);
    const DialogControl label = control(d, QStringLiteral("Label6"));
    QCOMPARE(label.caption, st.commentText);
    QCOMPARE(label.height, height);
    // Only the height changes with the comment: the label stays 4095 wide at (240, 120).
    QCOMPARE(label.width, 4095);
    QCOMPARE(QPoint(label.left, label.top), QPoint(240, 120));

    // The three commands' comments, 32 to 51 characters, all get 855.
    for (const char* c :
         {"Calculation for static particle.", "Relativitistic calculation for moving particle.",
          "Non-relativitistic calculation for moving particle."}) {
        st.commentText = QLatin1String(c);
        QCOMPARE(FormIn1Model(st).commentHeight(), 855);
    }
}

// Numbers are taken from the leading part of each box: " -40" gives -40, ".25" gives 0.25, "12abc"
// gives 12, and text with no leading number, "abc" or empty, gives 0.
void TestInputDialogs::acceptStoresFields_data() {
    QTest::addColumn<QString>("x0");
    QTest::addColumn<QString>("y0");
    QTest::addColumn<QString>("vc");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("v");
    QTest::newRow("presets") << "0.0"
                             << "0.0"
                             << "0.4" << 0.0 << 0.0 << 0.4;
    QTest::newRow("typed") << " -40"
                           << "30.5"
                           << ".25" << -40.0 << 30.5 << 0.25;
    QTest::newRow("leading numbers") << "12abc"
                                     << "abc"
                                     << "" << 12.0 << 0.0 << 0.0;
}

void TestInputDialogs::acceptStoresFields() {
    QFETCH(QString, x0);
    QFETCH(QString, y0);
    QFETCH(QString, vc);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, v);
    State st = baseState(2, SimKind(5));
    FormIn1Model d(st);
    d.setText(QStringLiteral("Text1"), x0);
    d.setText(QStringLiteral("Text2"), y0);
    d.setText(QStringLiteral("Text3"), vc);
    // Command1 is OK: it closes the dialog, stores the three boxes into x0, y0 and vc, and clears
    // the cancelFlag that baseState set to 1.
    QCOMPARE(d.press(QStringLiteral("Command1"), nullptr), DialogModel::Outcome::Close);
    QCOMPARE(st.x0, x);
    QCOMPARE(st.y0, y);
    QCOMPARE(st.vc, v);
    QCOMPARE(st.cancelFlag, int16_t(0));
}

void TestInputDialogs::cancelEmptiesBoxes_data() {
    QTest::addColumn<bool>("closeControl");
    QTest::newRow("Cancel") << false;
    QTest::newRow("close control") << true;
}

void TestInputDialogs::cancelEmptiesBoxes() {
    // Cancel of "Data Input", and the close control with it, empties the boxes.
    QFETCH(bool, closeControl);
    State st = baseState(0, SimKind(3));
    st.cancelFlag = 0;
    FormIn1Model d(st);
    // Text1 gets a value first, so an empty box afterwards shows the box was cleared and not just
    // left at an empty preset.
    d.setText(QStringLiteral("Text1"), QStringLiteral("5"));
    if (closeControl)
        d.close();
    else
        QCOMPARE(d.press(QStringLiteral("Command2"), nullptr), DialogModel::Outcome::Close);
    for (const char* t : {"Text1", "Text2", "Text3"})
        QVERIFY(d.text(QLatin1String(t)).isEmpty());
}

// Text4 is the node number. Halves go to the even neighbour (2.5 to 2, 3.5 to 4, -2.5 to -2), text
// with no number gives 0, and both int16 limits are kept; each row is added once for FormIn2 and
// once for FormIn3.
void TestInputDialogs::knodeRounding_data() {
    QTest::addColumn<DialogId>("dialog");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("knode");
    for (const auto& dialog : {std::pair{DialogId::FormIn2, "parameter input"},
                               std::pair{DialogId::FormIn3, "Coulomb"}}) {
        const auto row = [&dialog](const char* text, int knode) {
            // An empty text would give a row name ending in nothing, so that row is named "empty".
            QTest::addRow("%s, %s", dialog.second, *text ? text : "empty")
                << dialog.first << text << knode;
        };
        row("2.5", 2);
        row("3.5", 4);
        row("abc", 0);
        row("", 0);
        row("-2.5", -2);
        row("32767", 32767);
        row("-32768", -32768);
    }
}

void TestInputDialogs::knodeRounding() {
    QFETCH(DialogId, dialog);
    QFETCH(QString, text);
    QFETCH(int, knode);
    State st = baseState(1);
    const auto d = makeDialogModel(dialog, st);
    d->setText(QStringLiteral("Text4"), text);
    // accept is called directly, in input mode 1, and the rounded value lands in the int16 knode.
    QVERIFY(d->accept(nullptr));
    QCOMPARE(int(st.knode), knode);
}

// Values past the int16 range are refused, and the message embeds the typed text; the expected
// wording differs between the two dialogs and is compared exactly.
void TestInputDialogs::knodeOutOfRangeIsRefused_data() {
    QTest::addColumn<DialogId>("dialog");
    QTest::addColumn<int>("inputMode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("why");
    QTest::newRow("parameter input, rest source")
        << DialogId::FormIn2 << 1 << "40000"
        << "The node number 40000 does not lie between -32768 and 32767.";
    QTest::newRow("Coulomb, moving source")
        << DialogId::FormIn3 << 2 << "-40000"
        << "The node number-40000 does not lie between -32768 and 32767.";
}

void TestInputDialogs::knodeOutOfRangeIsRefused() {
    QFETCH(DialogId, dialog);
    QFETCH(int, inputMode);
    QFETCH(QString, text);
    QFETCH(QString, why);
    State st = baseState(int16_t(inputMode));
    const auto d = makeDialogModel(dialog, st);
    // Text1 gets 77 so that any stored field would show: after the refusal x0 is still 7, knode
    // still 9 and cancelFlag still 1, the values the state held before.
    d->setText(QStringLiteral("Text1"), QStringLiteral("77"));
    d->setText(QStringLiteral("Text4"), text);
    QString refusal;
    QCOMPARE(d->press(QStringLiteral("Command1"), &refusal), DialogModel::Outcome::Refused);
    QCOMPARE(refusal, why);
    // Focus moves to the refused box, and its text is left for correction.
    QCOMPARE(d->focus(), QStringLiteral("Text4"));
    QCOMPARE(st.knode, int16_t(9));
    QCOMPARE(st.x0, 7.0); // nothing stored
    QCOMPARE(st.cancelFlag, int16_t(1));
    QCOMPARE(d->text(QStringLiteral("Text4")), text);
}

void TestInputDialogs::linearModeStoresCoefficients() {
    State st = baseState(2);
    FormIn2Model d(st);
    d.setText(QStringLiteral("Text3"), QStringLiteral("0.7"));
    // Choosing the linear mode, index 2, writes jmode into the state at once, before OK.
    d.choose(QStringLiteral("Combo1"), 2);
    QCOMPARE(st.jmode, int16_t(2));
    QVERIFY(d.accept(nullptr));
    // betaData[1] and [2] take the Text5 and Text6 presets 0.15 and 0.015, and vc follows
    // betaData[1] rather than Text3's 0.7.
    QCOMPARE(st.betaData[1], 0.15);
    QCOMPARE(st.betaData[2], 0.015);
    QCOMPARE(st.vc, 0.15);
}

void TestInputDialogs::linearThenConstant() {
    State st = baseState(2);
    FormIn2Model d(st);
    d.choose(QStringLiteral("Combo1"), 2);
    d.choose(QStringLiteral("Combo1"), 0);
    // Once shown, the coefficient row stays visible after going back to constant mode, yet OK
    // stores no coefficient: vc takes Text3's preset 0.1 and betaData[1] stays 0.
    QVERIFY(visible(d, "Label9"));
    QVERIFY(d.accept(nullptr));
    QCOMPARE(st.jmode, int16_t(0));
    QCOMPARE(st.vc, 0.1);
    QCOMPARE(st.betaData[1], 0.0);
}

void TestInputDialogs::linearTwiceEnlargesOnce() {
    State st = baseState(2);
    FormIn2Model d(st);
    d.Combo1_Click(2);
    QCOMPARE(d.radiusTop(), 3240);
    QCOMPARE(d.buttonTop(), 3720);
    QCOMPARE(d.formHeight(), 4905);
    // A second linear choice moves nothing: the enlargement happens once, so height, buttons and
    // the coefficient row keep the places the first choice gave them.
    d.Combo1_Click(2);
    QCOMPARE(d.formHeight(), 4905);
    QCOMPARE(top(d, "Command1"), 3720);
    QCOMPARE(top(d, "Text5"), 2880);
}

void TestInputDialogs::fileDataTakesFirstProfileVelocity() {
    State st = baseState(2);
    st.betaData[1] = 0.42;
    FormIn2Model d(st);
    // File-data mode, index 1, takes vc from the first profile velocity betaData[1], set before
    // the model was built.
    d.choose(QStringLiteral("Combo1"), 1);
    QVERIFY(d.accept(nullptr));
    QCOMPARE(st.jmode, int16_t(1));
    QCOMPARE(st.vc, 0.42);
}

void TestInputDialogs::defaltRestoresPresets() {
    State st = baseState(2);
    FormIn2Model d(st);
    d.Combo1_Click(2);
    for (int i = 1; i <= 8; ++i)
        d.setText(QStringLiteral("Text%1").arg(i), QStringLiteral("99"));
    // Changed after construction, so Text7 being " 40" below shows that Defalt reads omega1 at the
    // press, not at construction.
    st.omega1 = 40;
    // Command3 is Defalt: it refills the boxes but keeps the dialog open, the chosen mode and the
    // enlarged height.
    QCOMPARE(d.press(QStringLiteral("Command3"), nullptr), DialogModel::Outcome::Stay);
    QCOMPARE(d.text(QStringLiteral("Text1")), QStringLiteral("0.0"));
    QCOMPARE(d.text(QStringLiteral("Text6")), QStringLiteral("0.015"));
    QCOMPARE(d.text(QStringLiteral("Text7")), QStringLiteral(" 40"));
    QCOMPARE(st.jmode, int16_t(2));
    QCOMPARE(d.formHeight(), 4905);
}

void TestInputDialogs::defaltRestoresAllButVelocity() {
    State st = baseState(2);
    FormIn3Model d(st);
    for (int i = 1; i <= 6; ++i)
        d.setText(QStringLiteral("Text%1").arg(i), QStringLiteral("99"));
    // In FormIn3, Defalt restores every box except the velocity in Text3, which keeps the typed
    // 99.
    QCOMPARE(d.press(QStringLiteral("Command3"), nullptr), DialogModel::Outcome::Stay);
    QCOMPARE(d.text(QStringLiteral("Text1")), QStringLiteral("0.0"));
    QCOMPARE(d.text(QStringLiteral("Text2")), QStringLiteral("0.0"));
    QCOMPARE(d.text(QStringLiteral("Text4")), QStringLiteral("2"));
    QCOMPARE(d.text(QStringLiteral("Text5")), QStringLiteral("0.065"));
    QCOMPARE(d.text(QStringLiteral("Text6")), QStringLiteral("0.05"));
    QCOMPARE(d.text(QStringLiteral("Text3")), QStringLiteral("99"));
    QCOMPARE(st.cancelFlag, int16_t(1)); // the dialog stays open, nothing stored
    QCOMPARE(st.knode, int16_t(9));
}

QTEST_MAIN(TestInputDialogs)
#include "tst_inputdialogs.moc"

// The "Parameter Input" dialog's model: presets, the rows shown by mode,
// velocity modes, the node number and "Defalt", with no widget (tst_dialogs
// checks what every dialog does).
#include "dialogs/FormIn2Model.h"

#include <QtTest>

using namespace tolvane;

namespace {

// omega1 and rmax feed the Text7 and Text8 presets. knode 9 and cancelFlag 1 let a refused OK show
// that nothing was stored.
State baseState(int16_t inputMode) {
    State st;
    st.inputMode = inputMode;
    st.omega1 = 12;
    st.rmax = 250;
    st.knode = 9;
    st.cancelFlag = 1;
    return st;
}

// Reads controls() afresh on each call, so it sees the layout after any combo click; qFatal stops
// the run on an unknown name.
bool visible(const FormIn2Model& m, const QString& name) {
    for (const DialogControl& c : m.controls())
        if (c.name == name) return c.visible;
    qFatal("no control %s", qPrintable(name));
}

// Like visible(), this reads the current layout on each call and so follows rows moving up or
// down.
int top(const FormIn2Model& m, const QString& name) {
    for (const DialogControl& c : m.controls())
        if (c.name == name) return c.top;
    qFatal("no control %s", qPrintable(name));
}

} // namespace

class TestFormIn2 : public QObject {
    Q_OBJECT
  private slots:
    void rowsShownByMode_data();
    void rowsShownByMode();
    void presets();
    void knodeRounding_data();
    void knodeRounding();
    void knodeOutOfRangeIsRefused();
    void linearModeStoresCoefficients();
    void linearThenConstant();
    void linearTwiceEnlargesOnce();
    void fileDataTakesFirstProfileVelocity();
    void defaltRestoresPresets();
};

// Only mode 1 hides the velocity block; modes 0 and 2 both show it.
void TestFormIn2::rowsShownByMode_data() {
    QTest::addColumn<int>("inputMode");
    QTest::addColumn<bool>("velocityShown");
    QTest::newRow("moving source") << 2 << true;
    QTest::newRow("rest source") << 1 << false;
    QTest::newRow("static source") << 0 << true;
}

void TestFormIn2::rowsShownByMode() {
    // The velocity block shows for a source that may move; the coefficient
    // row waits for the linear mode. The rows below move up by what is hidden.
    QFETCH(int, inputMode);
    QFETCH(bool, velocityShown);
    State st = baseState(int16_t(inputMode));
    FormIn2Model d(st);
    QCOMPARE(d.velocityBlockVisible(), velocityShown);
    // Whatever the mode, the coefficient row stays hidden until Combo1 picks index 2.
    QVERIFY(!d.coefficientRowVisible());
    for (const char* v : {"Label4", "Label5", "Text3", "Combo1", "Label8"})
        QCOMPARE(visible(d, QLatin1String(v)), velocityShown);
    for (const char* v : {"Label9", "Label10", "Label11", "Text5", "Text6"})
        QVERIFY(!visible(d, QLatin1String(v)));
    for (const char* c : {"Text8", "Label14"})
        QCOMPARE(top(d, QLatin1String(c)), d.radiusTop());
    for (const char* b : {"Command1", "Command2", "Command3"})
        QCOMPARE(top(d, QLatin1String(b)), d.buttonTop());
    // The client height is always the form height less the fixed non-client allowance.
    QCOMPARE(d.clientHeight(), d.formHeight() - FormIn2Model::kNonClientTwips);

    // Against the dialog with every row shown: the radius row, the buttons
    // and the height all move by the same amount.
    State moving = baseState(2);
    // Mode 2 with Combo1 at index 2 shows every row, so it is the largest layout to measure
    // against.
    FormIn2Model full(moving);
    full.Combo1_Click(2);
    // For mode 1 this shift covers the hidden velocity block plus the coefficient row; for modes 0
    // and 2 it covers the coefficient row alone.
    const int shift = full.formHeight() - d.formHeight();
    QVERIFY(shift > 0);
    QCOMPARE(full.radiusTop() - d.radiusTop(), shift);
    QCOMPARE(full.buttonTop() - d.buttonTop(), shift);
    // The radius row must sit below the last row still shown above it: Combo1 when the velocity
    // block shows, and Text7 otherwise.
    QVERIFY(d.radiusTop() >
            top(d, velocityShown ? QStringLiteral("Combo1") : QStringLiteral("Text7")));
}

// Constructing the model resets jmode from 2 to 0, so a dialog always opens in constant mode.
void TestFormIn2::presets() {
    State st = baseState(2);
    st.jmode = 2;
    st.omega1 = 0.5;
    FormIn2Model d(st);
    QCOMPARE(st.jmode, int16_t(0));
    // Text7 and Text8 show omega1 and rmax in number text, with a leading space and no leading
    // zero: 0.5 becomes " .5" and 250 becomes " 250".
    const char* expected[][2] = {{"Text1", "0.0"}, {"Text2", "0.0"},  {"Text3", "0.1"},
                                 {"Text4", "2"},   {"Text5", "0.15"}, {"Text6", "0.015"},
                                 {"Text7", " .5"}, {"Text8", " 250"}};
    for (const auto& e : expected)
        QCOMPARE(d.text(QLatin1String(e[0])), QLatin1String(e[1]));
    QCOMPARE(d.items(QStringLiteral("Combo1")),
             (QStringList{"constant", "file data", "Variable(Type 1)"}));
    // -1 means no entry is selected when the dialog opens.
    QCOMPARE(d.choice(QStringLiteral("Combo1")), -1);
}

// Halves round to even: 2.5 gives 2 and 3.5 gives 4. A text with no number gives 0, and both ends
// of the int16_t range are accepted.
void TestFormIn2::knodeRounding_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("knode");
    QTest::newRow("2.5") << "2.5" << 2;
    QTest::newRow("3.5") << "3.5" << 4;
    QTest::newRow("abc") << "abc" << 0;
    QTest::newRow("32767") << "32767" << 32767;
    QTest::newRow("-32768") << "-32768" << -32768;
}

void TestFormIn2::knodeRounding() {
    QFETCH(QString, text);
    QFETCH(int, knode);
    State st = baseState(1);
    FormIn2Model d(st);
    d.setText(QStringLiteral("Text4"), text);
    QVERIFY(d.accept(nullptr));
    QCOMPARE(int(st.knode), knode);
}

// 40000 is outside the int16_t range, so OK is refused before any field is stored. Text1's 77 does
// not reach x0, knode keeps its 9, cancelFlag stays 1, focus moves to Text4 and the typed text
// remains.
void TestFormIn2::knodeOutOfRangeIsRefused() {
    State st = baseState(1);
    FormIn2Model d(st);
    d.setText(QStringLiteral("Text1"), QStringLiteral("77"));
    d.setText(QStringLiteral("Text4"), QStringLiteral("40000"));
    QString why;
    QCOMPARE(d.press(QStringLiteral("Command1"), &why), DialogModel::Outcome::Refused);
    QCOMPARE(why, QStringLiteral("The node number 40000 does not lie between -32768 and 32767."));
    QCOMPARE(d.focus(), QStringLiteral("Text4"));
    QCOMPARE(st.knode, int16_t(9));
    QCOMPARE(st.x0, 0.0); // nothing stored
    QCOMPARE(st.cancelFlag, int16_t(1));
    QCOMPARE(d.text(QStringLiteral("Text4")), QStringLiteral("40000"));
}

// choose() sets jmode as soon as the pick is made, before accept. On accept, the linear mode
// stores Text5 and Text6 into betaData[1] and [2], and vc takes betaData[1] (0.15) instead of
// Text3's 0.7.
void TestFormIn2::linearModeStoresCoefficients() {
    State st = baseState(2);
    FormIn2Model d(st);
    d.setText(QStringLiteral("Text3"), QStringLiteral("0.7"));
    d.choose(QStringLiteral("Combo1"), 2);
    QCOMPARE(st.jmode, int16_t(2));
    QVERIFY(d.accept(nullptr));
    QCOMPARE(st.betaData[1], 0.15);
    QCOMPARE(st.betaData[2], 0.015);
    QCOMPARE(st.vc, 0.15);
}

// After going back to constant, the coefficient row stays visible, yet accept stores jmode 0,
// takes vc from Text3's 0.1 and leaves betaData[1] at 0.
void TestFormIn2::linearThenConstant() {
    State st = baseState(2);
    FormIn2Model d(st);
    d.choose(QStringLiteral("Combo1"), 2);
    d.choose(QStringLiteral("Combo1"), 0);
    QVERIFY(visible(d, QStringLiteral("Label9")));
    QVERIFY(d.accept(nullptr));
    QCOMPARE(st.jmode, int16_t(0));
    QCOMPARE(st.vc, 0.1);
    QCOMPARE(st.betaData[1], 0.0);
}

// The first pick of linear moves the radius row to 3240, the buttons to 3720 and the form height
// to 4905. A second pick adds nothing, and the coefficient boxes sit at 2880, 360 above the radius
// row.
void TestFormIn2::linearTwiceEnlargesOnce() {
    State st = baseState(2);
    FormIn2Model d(st);
    d.Combo1_Click(2);
    QCOMPARE(d.radiusTop(), 3240);
    QCOMPARE(d.buttonTop(), 3720);
    QCOMPARE(d.formHeight(), 4905);
    d.Combo1_Click(2);
    QCOMPARE(d.formHeight(), 4905);
    QCOMPARE(top(d, QStringLiteral("Command1")), 3720);
    QCOMPARE(top(d, QStringLiteral("Text5")), 2880);
}

// In file-data mode, vc is the existing betaData[1] (0.42) and not Text3.
void TestFormIn2::fileDataTakesFirstProfileVelocity() {
    State st = baseState(2);
    st.betaData[1] = 0.42;
    FormIn2Model d(st);
    d.choose(QStringLiteral("Combo1"), 1);
    QVERIFY(d.accept(nullptr));
    QCOMPARE(st.jmode, int16_t(1));
    QCOMPARE(st.vc, 0.42);
}

// Defalt (Command3) keeps the dialog open and rewrites every box, including the coefficient boxes
// Text5 and Text6. Text7 comes from omega1 as it is at the press (40), not at construction. jmode
// and the enlarged 4905 layout are left as they are.
void TestFormIn2::defaltRestoresPresets() {
    State st = baseState(2);
    FormIn2Model d(st);
    d.Combo1_Click(2);
    for (int i = 1; i <= 8; ++i)
        d.setText(QStringLiteral("Text%1").arg(i), QStringLiteral("99"));
    st.omega1 = 40;
    QCOMPARE(d.press(QStringLiteral("Command3"), nullptr), DialogModel::Outcome::Stay);
    QCOMPARE(d.text(QStringLiteral("Text1")), QStringLiteral("0.0"));
    QCOMPARE(d.text(QStringLiteral("Text6")), QStringLiteral("0.015"));
    QCOMPARE(d.text(QStringLiteral("Text7")), QStringLiteral(" 40"));
    QCOMPARE(st.jmode, int16_t(2));
    QCOMPARE(d.formHeight(), 4905);
}

QTEST_MAIN(TestFormIn2)
#include "tst_formin2.moc"

// The "Parameter Input" dialog's model: presets, layout, velocity modes and
// the accept / cancel rules, with no widget.
#include "dialogs/FormIn2Model.h"

#include <QtTest>

using namespace tolvane;

namespace {

State baseState(int16_t inputMode) {
    State st;
    st.inputMode = inputMode;
    st.omega1 = 12;
    st.rmax = 250;
    st.knode = 9;
    st.cancelFlag = 1;
    return st;
}

bool visible(const FormIn2Model& m, const QString& name) {
    for (const DialogControl& c : m.controls())
        if (c.name == name) return c.visible;
    qFatal("no control %s", qPrintable(name));
}

int top(const FormIn2Model& m, const QString& name) {
    for (const DialogControl& c : m.controls())
        if (c.name == name) return c.top;
    qFatal("no control %s", qPrintable(name));
}

} // namespace

class TestFormIn2 : public QObject {
    Q_OBJECT
  private slots:
    void layout_data();
    void layout();
    void presets();
    void restDialogAcceptedUnchanged();
    void knodeRounding_data();
    void knodeRounding();
    void knodeOutOfRangeIsRefused();
    void linearModeStoresCoefficients();
    void linearThenConstant();
    void linearTwiceEnlargesOnce();
    void fileDataTakesFirstProfileVelocity();
    void cancelAndClose_data();
    void cancelAndClose();
    void defaltRestoresPresets();
    void fillByFieldName();
};

void TestFormIn2::layout_data() {
    QTest::addColumn<int>("inputMode");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("velocityShown");
    QTest::newRow("moving source") << 2 << 2715 << 3195 << 4380 << true;
    QTest::newRow("rest source") << 1 << 1641 << 2121 << 3306 << false;
    QTest::newRow("static source") << 0 << 2715 << 3195 << 4380 << true;
}

void TestFormIn2::layout() {
    QFETCH(int, inputMode);
    QFETCH(int, radius);
    QFETCH(int, buttons);
    QFETCH(int, height);
    QFETCH(bool, velocityShown);
    State st = baseState(int16_t(inputMode));
    FormIn2Model d(st);
    QCOMPARE(d.caption(), QStringLiteral("Parameter Input"));
    QCOMPARE(d.radiusTop(), radius);
    QCOMPARE(d.buttonTop(), buttons);
    QCOMPARE(d.formHeight(), height);
    QCOMPARE(d.clientHeight(), height - FormIn2Model::kNonClientTwips);
    QCOMPARE(d.clientWidth(), 4080);
    for (const char* c : {"Text8", "Label14"})
        QCOMPARE(top(d, QLatin1String(c)), radius);
    for (const char* b : {"Command1", "Command2", "Command3"})
        QCOMPARE(top(d, QLatin1String(b)), buttons);
    for (const char* v : {"Label4", "Label5", "Text3", "Combo1", "Label8"})
        QCOMPARE(visible(d, QLatin1String(v)), velocityShown);
    for (const char* v : {"Label9", "Label10", "Label11", "Text5", "Text6"})
        QVERIFY(!visible(d, QLatin1String(v)));
}

void TestFormIn2::presets() {
    State st = baseState(2);
    st.jmode = 2;
    st.omega1 = 0.5;
    FormIn2Model d(st);
    QCOMPARE(st.jmode, int16_t(0));
    const char* expected[][2] = {{"Text1", "0.0"}, {"Text2", "0.0"},  {"Text3", "0.1"},
                                 {"Text4", "2"},   {"Text5", "0.15"}, {"Text6", "0.015"},
                                 {"Text7", " .5"}, {"Text8", " 250"}};
    for (const auto& e : expected)
        QCOMPARE(d.text(QLatin1String(e[0])), QLatin1String(e[1]));
    QCOMPARE(d.items(QStringLiteral("Combo1")),
             (QStringList{"constant", "file data", "Variable(Type 1)"}));
    QCOMPARE(d.choice(QStringLiteral("Combo1")), -1);
}

void TestFormIn2::restDialogAcceptedUnchanged() {
    State st = baseState(1);
    st.x0 = 5;
    FormIn2Model d(st);
    QCOMPARE(d.press(QStringLiteral("Command1"), nullptr), DialogModel::Outcome::Close);
    QCOMPARE(st.x0, 0.0);
    QCOMPARE(st.y0, 0.0);
    QCOMPARE(st.knode, int16_t(2));
    QCOMPARE(st.vc, 0.1); // the hidden v/c field still holds its preset
    QCOMPARE(st.omega1, 12.0);
    QCOMPARE(st.rmax, 250.0);
    QCOMPARE(st.jmode, int16_t(0));
    QCOMPARE(st.cancelFlag, int16_t(0));
}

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

void TestFormIn2::fileDataTakesFirstProfileVelocity() {
    State st = baseState(2);
    st.betaData[1] = 0.42;
    FormIn2Model d(st);
    d.choose(QStringLiteral("Combo1"), 1);
    QVERIFY(d.accept(nullptr));
    QCOMPARE(st.jmode, int16_t(1));
    QCOMPARE(st.vc, 0.42);
}

void TestFormIn2::cancelAndClose_data() {
    QTest::addColumn<bool>("closeControl");
    QTest::newRow("Cancel") << false;
    QTest::newRow("close control") << true;
}

void TestFormIn2::cancelAndClose() {
    // The close control acts as Cancel: a run never starts on unconfirmed values.
    QFETCH(bool, closeControl);
    State st = baseState(1);
    st.cancelFlag = 0;
    FormIn2Model d(st);
    d.setText(QStringLiteral("Text4"), QStringLiteral("5"));
    if (closeControl)
        d.close();
    else
        QCOMPARE(d.press(QStringLiteral("Command2"), nullptr), DialogModel::Outcome::Close);
    QCOMPARE(st.cancelFlag, int16_t(1));
    QCOMPARE(st.knode, int16_t(9));
}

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

void TestFormIn2::fillByFieldName() {
    State st = baseState(2);
    FormIn2Model d(st);
    QString why;
    QVERIFY(d.fill(QStringLiteral("x0"), QStringLiteral("-40"), &why));
    QVERIFY(d.fill(QStringLiteral("mode"), QStringLiteral("linear"), &why));
    QVERIFY(d.fill(QStringLiteral("A"), QStringLiteral("0.3"), &why));
    QVERIFY(!d.fill(QStringLiteral("mode"), QStringLiteral("fast"), &why));
    QVERIFY(why.startsWith(QStringLiteral("mode must be")));
    QVERIFY(!d.fill(QStringLiteral("speed"), QStringLiteral("3"), &why));
    QVERIFY(why.contains(QStringLiteral("unknown field")));
    QVERIFY(d.accept(nullptr));
    QCOMPARE(st.x0, -40.0);
    QCOMPARE(st.jmode, int16_t(JMode::Linear));
    QCOMPARE(st.vc, 0.3);
}

QTEST_MAIN(TestFormIn2)
#include "tst_formin2.moc"

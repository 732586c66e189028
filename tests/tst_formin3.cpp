// The Coulomb "Parameter Input" dialog model: presets by input mode,
// "Defalt" and node number rounding, with no widget (tst_dialogs checks what
// every dialog does).
#include "dialogs/FormIn3Model.h"

#include <QtTest>

using namespace tolvane;

namespace {

// x0, vc and knode are set away from the presets, so the presets can be seen to ignore them and a
// refused OK can be seen to store nothing.
State baseState(int16_t inputMode) {
    State st;
    st.inputMode = inputMode;
    st.x0 = 7;
    st.y0 = 8;
    st.vc = 0.9;
    st.knode = 9;
    st.rxz = 1.5;
    st.ryz = 2.5;
    st.cancelFlag = 1;
    return st;
}

const DialogControl& control(const QList<DialogControl>& cs, const QString& name) {
    for (const DialogControl& c : cs)
        if (c.name == name) return c;
    qFatal("no control %s", qPrintable(name));
}

} // namespace

class TestFormIn3 : public QObject {
    Q_OBJECT
  private slots:
    void presets_data();
    void presets();
    void defaltRestoresAllButVelocity();
    void knodeRounding_data();
    void knodeRounding();
    void knodeOutOfRangeIsRefused();
};

// Mode 1 hides the velocity row and opens Text3 at "0.0"; mode 2 shows the row and opens it at
// "0.25".
void TestFormIn3::presets_data() {
    QTest::addColumn<int>("inputMode");
    QTest::addColumn<QString>("vcText");
    QTest::addColumn<bool>("velocityShown");
    QTest::newRow("rest source") << 1 << "0.0" << false;
    QTest::newRow("moving source") << 2 << "0.25" << true;
}

void TestFormIn3::presets() {
    QFETCH(int, inputMode);
    QFETCH(QString, vcText);
    QFETCH(bool, velocityShown);
    State st = baseState(int16_t(inputMode));
    FormIn3Model d(st);
    // These presets are the same in both modes; only Text3 depends on the mode.
    const char* presets[][2] = {
        {"Text1", "0.0"}, {"Text2", "0.0"}, {"Text4", "2"}, {"Text5", "0.065"}, {"Text6", "0.05"}};
    for (const auto& p : presets)
        QCOMPARE(d.text(QLatin1String(p[0])), QLatin1String(p[1]));
    QCOMPARE(d.text(QStringLiteral("Text3")), vcText);
    QCOMPARE(d.velocityVisible(), velocityShown);
    const QList<DialogControl> cs = d.controls();
    for (const char* v : {"Label4", "Label5", "Text3"})
        QCOMPARE(control(cs, QLatin1String(v)).visible, velocityShown);
}

// Defalt restores every box except the velocity box Text3, which keeps the typed "99", and it
// stores nothing into the State.
void TestFormIn3::defaltRestoresAllButVelocity() {
    State st = baseState(2);
    FormIn3Model d(st);
    for (int i = 1; i <= 6; ++i)
        d.setText(QStringLiteral("Text%1").arg(i), QStringLiteral("99"));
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

// Halves round to even on both sides of zero: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. An empty
// text or one with no number gives 0.
void TestFormIn3::knodeRounding_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("knode");
    QTest::newRow("2.5") << "2.5" << 2;
    QTest::newRow("3.5") << "3.5" << 4;
    QTest::newRow("abc") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("-2.5") << "-2.5" << -2;
    QTest::newRow("32767") << "32767" << 32767;
}

void TestFormIn3::knodeRounding() {
    QFETCH(QString, text);
    QFETCH(int, knode);
    State st = baseState(1);
    FormIn3Model d(st);
    d.setText(QStringLiteral("Text4"), text);
    QVERIFY(d.accept(nullptr));
    QCOMPARE(int(st.knode), knode);
}

// -40000 is below the int16_t range, so OK is refused before any field is stored.
void TestFormIn3::knodeOutOfRangeIsRefused() {
    State st = baseState(2);
    FormIn3Model d(st);
    d.setText(QStringLiteral("Text1"), QStringLiteral("77"));
    d.setText(QStringLiteral("Text4"), QStringLiteral("-40000"));
    QString why;
    QCOMPARE(d.press(QStringLiteral("Command1"), &why), DialogModel::Outcome::Refused);
    QCOMPARE(why, QStringLiteral("The node number-40000 does not lie between -32768 and 32767."));
    QCOMPARE(d.focus(), QStringLiteral("Text4"));
    QCOMPARE(st.knode, int16_t(9));
    // x0 keeps the 7 from baseState although Text1 was set to 77.
    QCOMPARE(st.x0, 7.0); // nothing stored
    QCOMPARE(st.cancelFlag, int16_t(1));
}

QTEST_MAIN(TestFormIn3)
#include "tst_formin3.moc"

#include "dialogs/FormIn2.h"
#include "dialogs/Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

int top(const FormIn2& d, const char* name) {
    return d.findChild<QWidget*>(QString::fromLatin1(name))->geometry().top();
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
    void enterOnCancelAccepts();
    void escapeDoesNothing();
    void closeControlCancels();
    void defaltRestoresPresets();
};

void TestFormIn2::layout_data() {
    QTest::addColumn<int>("inputMode");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("velocityShown");
    QTest::newRow("moving source") << 2 << 2715 << 3195 << 4380 << true;
    QTest::newRow("rest source") << 1 << 1641 << 2121 << 3306 << false;
}

void TestFormIn2::layout() {
    QFETCH(int, inputMode);
    QFETCH(int, radius);
    QFETCH(int, buttons);
    QFETCH(int, height);
    QFETCH(bool, velocityShown);
    State st = baseState(int16_t(inputMode));
    FormIn2 d(st, nullptr, 96);
    QCOMPARE(d.windowTitle(), QStringLiteral("Parameter Input"));
    QCOMPARE(d.radiusTop(), radius);
    QCOMPARE(d.buttonTop(), buttons);
    QCOMPARE(d.formHeight(), height);
    QCOMPARE(top(d, "Text8"), twipsToPx(radius, 96));
    QCOMPARE(top(d, "Label14"), twipsToPx(radius, 96));
    for (const char* b : {"Command1", "Command2", "Command3"})
        QCOMPARE(top(d, b), twipsToPx(buttons, 96));
    QCOMPARE(d.width(), twipsToPx(4080, 96));
    QCOMPARE(d.height(), twipsToPx(height - FormIn2::kNonClientTwips, 96));
    for (const char* v : {"Label4", "Label5", "Text3", "Combo1", "Label8"})
        QCOMPARE(!d.findChild<QWidget*>(QString::fromLatin1(v))->isHidden(), velocityShown);
    for (const char* v : {"Label9", "Label10", "Label11", "Text5", "Text6"})
        QVERIFY(d.findChild<QWidget*>(QString::fromLatin1(v))->isHidden());
    QCOMPARE(d.findChild<QPushButton*>(QStringLiteral("Command3"))->text(),
             QStringLiteral("Defalt"));
    QCOMPARE(d.findChild<QLabel*>(QStringLiteral("Label14"))->text(),
             QStringLiteral("Plotting Radius(dots)"));
}

void TestFormIn2::presets() {
    State st = baseState(2);
    st.jmode = 2;
    st.omega1 = 0.5;
    FormIn2 d(st, nullptr, 96);
    QCOMPARE(st.jmode, int16_t(0));
    QCOMPARE(d.field(QStringLiteral("Text1"))->text(), QStringLiteral("0.0"));
    QCOMPARE(d.field(QStringLiteral("Text2"))->text(), QStringLiteral("0.0"));
    QCOMPARE(d.field(QStringLiteral("Text3"))->text(), QStringLiteral("0.1"));
    QCOMPARE(d.field(QStringLiteral("Text4"))->text(), QStringLiteral("2"));
    QCOMPARE(d.field(QStringLiteral("Text5"))->text(), QStringLiteral("0.15"));
    QCOMPARE(d.field(QStringLiteral("Text6"))->text(), QStringLiteral("0.015"));
    QCOMPARE(d.field(QStringLiteral("Text7"))->text(), QStringLiteral(" .5"));
    QCOMPARE(d.field(QStringLiteral("Text8"))->text(), QStringLiteral(" 250"));
    QCOMPARE(d.combo()->count(), 3);
    QCOMPARE(d.combo()->currentIndex(), -1);
    QCOMPARE(d.combo()->itemText(2), QStringLiteral("Variable(Type 1)"));
}

void TestFormIn2::restDialogAcceptedUnchanged() {
    State st = baseState(1);
    st.x0 = 5;
    FormIn2 d(st, nullptr, 96);
    QVERIFY(d.Command1_Click());
    QCOMPARE(st.x0, 0.0);
    QCOMPARE(st.y0, 0.0);
    QCOMPARE(st.knode, int16_t(2));
    QCOMPARE(st.vc, 0.1);
    QCOMPARE(st.omega1, 12.0);
    QCOMPARE(st.rmax, 250.0);
    QCOMPARE(st.jmode, int16_t(0));
    QCOMPARE(st.cancelFlag, int16_t(0));
    QCOMPARE(d.result(), int(QDialog::Accepted));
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
    FormIn2 d(st, nullptr, 96);
    d.field(QStringLiteral("Text4"))->setText(text);
    QVERIFY(d.Command1_Click());
    QCOMPARE(int(st.knode), knode);
}

void TestFormIn2::knodeOutOfRangeIsRefused() {
    State st = baseState(1);
    FormIn2 d(st, nullptr, 96);
    QStringList warnings;
    d.warn = [&](const QString& w) { warnings << w; };
    d.field(QStringLiteral("Text1"))->setText(QStringLiteral("77"));
    d.field(QStringLiteral("Text4"))->setText(QStringLiteral("40000"));
    QVERIFY(!d.Command1_Click());
    QCOMPARE(warnings.size(), 1);
    QVERIFY(warnings[0].contains(QStringLiteral("40000")));
    QCOMPARE(st.knode, int16_t(9));
    QCOMPARE(st.x0, 0.0); // nothing stored
    QCOMPARE(st.cancelFlag, int16_t(1));
    QCOMPARE(d.field(QStringLiteral("Text4"))->text(), QStringLiteral("40000"));
    QCOMPARE(d.result(), 0);
}

void TestFormIn2::linearModeStoresCoefficients() {
    State st = baseState(2);
    FormIn2 d(st, nullptr, 96);
    d.field(QStringLiteral("Text3"))->setText(QStringLiteral("0.7"));
    d.Combo1_Click(2);
    QCOMPARE(st.jmode, int16_t(2));
    QVERIFY(d.Command1_Click());
    QCOMPARE(st.betaData[1], 0.15);
    QCOMPARE(st.betaData[2], 0.015);
    QCOMPARE(st.vc, 0.15);
}

void TestFormIn2::linearThenConstant() {
    State st = baseState(2);
    FormIn2 d(st, nullptr, 96);
    d.Combo1_Click(2);
    d.Combo1_Click(0);
    QVERIFY(!d.findChild<QWidget*>(QStringLiteral("Label9"))->isHidden());
    QVERIFY(d.Command1_Click());
    QCOMPARE(st.jmode, int16_t(0));
    QCOMPARE(st.vc, 0.1);
    QCOMPARE(st.betaData[1], 0.0);
}

void TestFormIn2::linearTwiceEnlargesOnce() {
    State st = baseState(2);
    FormIn2 d(st, nullptr, 96);
    d.Combo1_Click(2);
    QCOMPARE(d.radiusTop(), 3240);
    QCOMPARE(d.buttonTop(), 3720);
    QCOMPARE(d.formHeight(), 4905);
    d.Combo1_Click(2);
    QCOMPARE(d.formHeight(), 4905);
    QCOMPARE(top(d, "Command1"), twipsToPx(3720, 96));
    QCOMPARE(top(d, "Text5"), twipsToPx(2880, 96));
}

void TestFormIn2::fileDataTakesFirstProfileVelocity() {
    State st = baseState(2);
    st.betaData[1] = 0.42;
    FormIn2 d(st, nullptr, 96);
    d.Combo1_Click(1);
    QVERIFY(d.Command1_Click());
    QCOMPARE(st.jmode, int16_t(1));
    QCOMPARE(st.vc, 0.42);
}

void TestFormIn2::enterOnCancelAccepts() {
    State st = baseState(2);
    FormIn2 d(st, nullptr, 96);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto* cancel = d.findChild<QPushButton*>(QStringLiteral("Command2"));
    cancel->setFocus();
    d.field(QStringLiteral("Text4"))->setText(QStringLiteral("3"));
    QTest::keyClick(cancel, Qt::Key_Return);
    QCOMPARE(st.cancelFlag, int16_t(0));
    QCOMPARE(st.knode, int16_t(3));
    QVERIFY(!d.isVisible());

    State st2 = baseState(1);
    FormIn2 d2(st2, nullptr, 96);
    d2.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d2));
    QTest::keyClick(d2.field(QStringLiteral("Text7")), Qt::Key_Enter);
    QCOMPARE(st2.cancelFlag, int16_t(0));
}

void TestFormIn2::escapeDoesNothing() {
    State st = baseState(1);
    FormIn2 d(st, nullptr, 96);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QTest::keyClick(d.field(QStringLiteral("Text1")), Qt::Key_Escape);
    QTest::keyClick(&d, Qt::Key_Escape);
    QVERIFY(d.isVisible());
    QCOMPARE(st.cancelFlag, int16_t(1));
    QCOMPARE(st.knode, int16_t(9));
}

void TestFormIn2::closeControlCancels() {
    State st = baseState(1);
    st.cancelFlag = 0;
    FormIn2 d(st, nullptr, 96);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    d.close();
    QCOMPARE(st.cancelFlag, int16_t(1));
    QCOMPARE(st.knode, int16_t(9));

    State st2 = baseState(1);
    st2.cancelFlag = 0;
    FormIn2 cancel(st2, nullptr, 96);
    cancel.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    QCOMPARE(st2.cancelFlag, int16_t(1));
    QCOMPARE(st2.knode, int16_t(9));
}

void TestFormIn2::defaltRestoresPresets() {
    State st = baseState(2);
    FormIn2 d(st, nullptr, 96);
    d.Combo1_Click(2);
    for (const char* f : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8"})
        d.field(QString::fromLatin1(f))->setText(QStringLiteral("99"));
    st.omega1 = 40;
    d.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    QCOMPARE(d.field(QStringLiteral("Text1"))->text(), QStringLiteral("0.0"));
    QCOMPARE(d.field(QStringLiteral("Text6"))->text(), QStringLiteral("0.015"));
    QCOMPARE(d.field(QStringLiteral("Text7"))->text(), QStringLiteral(" 40"));
    QCOMPARE(st.jmode, int16_t(2));
    QCOMPARE(d.formHeight(), 4905);
    QCOMPARE(d.result(), 0);
}

QTEST_MAIN(TestFormIn2)
#include "tst_formin2.moc"

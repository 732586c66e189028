// The dialogs' widget views: they show their model and forward keys and
// clicks to it.
#include "core/Twips.h"
#include "dialogs/FormIn2Model.h"
#include "dialogs/ui/FormIn2.h"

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

template <typename T = QWidget> T* child(const QWidget& d, const char* name) {
    auto* w = d.findChild<T*>(QString::fromLatin1(name));
    if (!w) qFatal("no control %s", name);
    return w;
}

} // namespace

class TestDialogViews : public QObject {
    Q_OBJECT
  private slots:
    void formIn2ShowsItsLayout();
    void formIn2ForwardsTypingAndChoices();
    void formIn2EnterAcceptsWhateverHasFocus();
    void formIn2EscapeDoesNothing();
    void formIn2CloseControlCancels();
    void formIn2RefusalKeepsDialogOpen();
};

void TestDialogViews::formIn2ShowsItsLayout() {
    State st = baseState(1);
    FormIn2Model m(st);
    FormIn2 d(m, nullptr, 96);
    QCOMPARE(d.windowTitle(), QStringLiteral("Parameter Input"));
    QCOMPARE(d.objectName(), QStringLiteral("FormIn2"));
    QCOMPARE(child(d, "Text8")->geometry().top(), twipsToPx(1641, 96));
    QCOMPARE(child(d, "Command1")->geometry().top(), twipsToPx(2121, 96));
    QCOMPARE(d.width(), twipsToPx(4080, 96));
    QCOMPARE(d.height(), twipsToPx(3306 - FormIn2Model::kNonClientTwips, 96));
    QVERIFY(child(d, "Text3")->isHidden());
    QVERIFY(child(d, "Label9")->isHidden());
    QCOMPARE(child<QPushButton>(d, "Command3")->text(), QStringLiteral("Defalt"));
    QCOMPARE(child<QLineEdit>(d, "Text8")->text(), QStringLiteral(" 250"));
    QCOMPARE(child<QLabel>(d, "Label14")->text(), QStringLiteral("Plotting Radius(dots)"));
}

void TestDialogViews::formIn2ForwardsTypingAndChoices() {
    State st = baseState(2);
    FormIn2Model m(st);
    FormIn2 d(m, nullptr, 96);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto* knode = child<QLineEdit>(d, "Text4");
    knode->selectAll();
    QTest::keyClicks(knode, QStringLiteral("7"));
    QCOMPARE(m.text(QStringLiteral("Text4")), QStringLiteral("7"));
    // Choosing "Variable(Type 1)" shows the coefficient row and moves the buttons down.
    auto* combo = child<QComboBox>(d, "Combo1");
    QCOMPARE(combo->currentIndex(), -1);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(st.jmode, int16_t(JMode::Linear));
    QVERIFY(!child(d, "Text5")->isHidden());
    QCOMPARE(child(d, "Command1")->geometry().top(), twipsToPx(3720, 96));
    // "Defalt" puts the presets back into the boxes.
    child<QPushButton>(d, "Command3")->click();
    QCOMPARE(knode->text(), QStringLiteral("2"));
    QVERIFY(d.isVisible());
}

void TestDialogViews::formIn2EnterAcceptsWhateverHasFocus() {
    State st = baseState(2);
    FormIn2Model m(st);
    FormIn2 d(m, nullptr, 96);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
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

void TestDialogViews::formIn2RefusalKeepsDialogOpen() {
    State st = baseState(1);
    FormIn2Model m(st);
    FormIn2 d(m, nullptr, 96);
    QStringList warnings;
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

QTEST_MAIN(TestDialogViews)
#include "tst_dialogviews.moc"

// The dialogs' widget views: they show their model and forward keys and
// clicks to it.
#include "core/Twips.h"
#include "dialogs/FormIn1Model.h"
#include "dialogs/FormIn2Model.h"
#include "dialogs/FormIn3Model.h"
#include "dialogs/ui/FormIn1.h"
#include "dialogs/ui/FormIn2.h"
#include "dialogs/ui/FormIn3.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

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

// FormIn1 or FormIn3, shown, over its own state.
struct ShownDialog {
    State st;
    std::unique_ptr<DialogModel> model;
    std::unique_ptr<ModelView> view;

    ShownDialog(const QString& name, int16_t inputMode) {
        st.inputMode = inputMode;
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
        if (!QTest::qWaitForWindowExposed(view.get())) qFatal("dialog not shown");
    }
};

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
    void formIn1ShowsItsLayout();
    void formIn3ShowsItsLayout();
    void focusedButtonAnswersEnterAndSpace_data();
    void focusedButtonAnswersEnterAndSpace();
    void otherKeysDoNothing_data();
    void otherKeysDoNothing();
    void closeControlCancels_data();
    void closeControlCancels();
    void formIn3ForwardsTypingAndDefalt();
    void formIn3RefusalKeepsDialogOpen();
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

    ShownDialog moving(QStringLiteral("FormIn1"), InputMode::Moving);
    QVERIFY(!child(*moving.view, "Text3")->isHidden());
    QCOMPARE(child<QLineEdit>(*moving.view, "Text3")->text(), QStringLiteral("0.4"));
}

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
    QVERIFY(ratio->width() >= ratio->sizeHint().width());
}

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

void TestDialogViews::focusedButtonAnswersEnterAndSpace() {
    QFETCH(QString, dialog);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, cancelFlag);
    ShownDialog d(dialog, InputMode::Moving);
    auto* b = d.view->findChild<QPushButton*>(button);
    QVERIFY(b);
    b->setFocus();
    QTest::keyClick(b, Qt::Key(key));
    QCOMPARE(int(d.st.cancelFlag), cancelFlag);
    QVERIFY(!d.view->isVisible());
    QCOMPARE(d.st.x0, cancelFlag == 0 ? 0.0 : 7.0);
}

void TestDialogViews::otherKeysDoNothing_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    for (const char* d : {"FormIn1", "FormIn3"}) {
        QTest::addRow("%s Enter in a text box", d) << d << "Text1" << int(Qt::Key_Return);
        QTest::addRow("%s keypad Enter in a text box", d) << d << "Text2" << int(Qt::Key_Enter);
        QTest::addRow("%s Esc in a text box", d) << d << "Text1" << int(Qt::Key_Escape);
        QTest::addRow("%s Esc on OK", d) << d << "Command1" << int(Qt::Key_Escape);
        QTest::addRow("%s Esc on the dialog", d) << d << "" << int(Qt::Key_Escape);
        QTest::addRow("%s Enter on the dialog", d) << d << "" << int(Qt::Key_Return);
    }
}

void TestDialogViews::otherKeysDoNothing() {
    QFETCH(QString, dialog);
    QFETCH(QString, control);
    QFETCH(int, key);
    ShownDialog d(dialog, InputMode::Moving);
    QWidget* target = control.isEmpty() ? d.view.get() : d.view->control(control);
    QVERIFY(target);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    QVERIFY(d.view->isVisible());
    QCOMPARE(d.st.cancelFlag, int16_t(5));
    QCOMPARE(d.st.x0, 7.0);
}

void TestDialogViews::closeControlCancels_data() {
    QTest::addColumn<QString>("dialog");
    QTest::newRow("FormIn1") << "FormIn1";
    QTest::newRow("FormIn3") << "FormIn3";
}

void TestDialogViews::closeControlCancels() {
    QFETCH(QString, dialog);
    ShownDialog d(dialog, InputMode::Moving);
    child<QLineEdit>(*d.view, "Text1")->setText(QStringLiteral("55"));
    d.view->close();
    QVERIFY(!d.view->isVisible());
    QCOMPARE(d.st.cancelFlag, int16_t(1));
    QCOMPARE(d.st.x0, 7.0);
}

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

QTEST_MAIN(TestDialogViews)
#include "tst_dialogviews.moc"

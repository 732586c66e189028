// The propagation fronts' "Data Input" dialog model: presets by input mode,
// the comment label's height, and the accept / cancel rules, with no widget.
#include "dialogs/FormIn1Model.h"

#include <QtTest>

using namespace tolvane;

namespace {

State baseState(int16_t inputMode, SimKind simKind) {
    State st;
    st.inputMode = inputMode;
    st.simKind = simKind;
    st.commentText = QStringLiteral("Relativitistic calculation for moving particle.");
    st.x0 = 7;
    st.y0 = 8;
    st.vc = 0.9;
    st.cancelFlag = 1;
    return st;
}

const DialogControl& control(const QList<DialogControl>& cs, const QString& name) {
    for (const DialogControl& c : cs)
        if (c.name == name) return c;
    qFatal("no control %s", qPrintable(name));
}

} // namespace

class TestFormIn1 : public QObject {
    Q_OBJECT
  private slots:
    void presets_data();
    void presets();
    void commentHeight_data();
    void commentHeight();
    void layout();
    void acceptStoresFields_data();
    void acceptStoresFields();
    void cancelAndClose_data();
    void cancelAndClose();
    void fillByFieldName();
};

void TestFormIn1::presets_data() {
    QTest::addColumn<int>("inputMode");
    QTest::addColumn<int>("simKind");
    QTest::addColumn<QString>("x0");
    QTest::addColumn<QString>("vc");
    QTest::addColumn<bool>("velocityShown");
    QTest::newRow("static case") << 0 << 3 << "-90.0"
                                 << "0.0" << false;
    QTest::newRow("static mode, other picture") << 0 << 4 << "0.0"
                                                << "0.0" << false;
    QTest::newRow("relativistic") << 2 << 5 << "0.0"
                                  << "0.4" << true;
    QTest::newRow("non-relativistic") << 2 << 4 << "0.0"
                                      << "0.4" << true;
}

void TestFormIn1::presets() {
    QFETCH(int, inputMode);
    QFETCH(int, simKind);
    QFETCH(QString, x0);
    QFETCH(QString, vc);
    QFETCH(bool, velocityShown);
    State st = baseState(int16_t(inputMode), SimKind(simKind));
    FormIn1Model d(st);
    QCOMPARE(d.name(), QStringLiteral("FormIn1"));
    QCOMPARE(d.caption(), QStringLiteral("Data Input"));
    QCOMPARE(d.text(QStringLiteral("Text1")), x0);
    QCOMPARE(d.text(QStringLiteral("Text2")), QStringLiteral("0.0"));
    QCOMPARE(d.text(QStringLiteral("Text3")), vc);
    QCOMPARE(d.velocityRowVisible(), velocityShown);
    const QList<DialogControl> cs = d.controls();
    QCOMPARE(control(cs, QStringLiteral("Label4")).visible, velocityShown);
    QCOMPARE(control(cs, QStringLiteral("Text3")).visible, velocityShown);
    QCOMPARE(control(cs, QStringLiteral("Text1")).visible, true);
    QCOMPARE(control(cs, QStringLiteral("Label6")).caption, st.commentText);
    // Opening stores nothing.
    QCOMPARE(st.x0, 7.0);
    QCOMPARE(st.cancelFlag, int16_t(1));
}

void TestFormIn1::commentHeight_data() {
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

void TestFormIn1::commentHeight() {
    QFETCH(int, length);
    QFETCH(int, height);
    State st = baseState(2, SimKind(5));
    st.commentText = QString(length, QLatin1Char('c'));
    FormIn1Model d(st);
    QCOMPARE(d.commentHeight(), height);
    const DialogControl label = control(d.controls(), QStringLiteral("Label6"));
    QCOMPARE(label.height, height);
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

void TestFormIn1::layout() {
    State st = baseState(2, SimKind(5));
    FormIn1Model d(st);
    QCOMPARE(d.clientWidth(), 4605);
    QCOMPARE(d.clientHeight(), 3420);
    const QList<DialogControl> cs = d.controls();
    const struct {
        const char* name;
        int left, top, width, height;
    } boxes[] = {{"Text1", 1200, 1560, 1095, 345},
                 {"Text2", 3000, 1560, 1095, 345},
                 {"Text3", 3000, 2160, 1095, 360},
                 {"Command1", 840, 2760, 1095, 375},
                 {"Command2", 2520, 2760, 1095, 375}};
    for (const auto& b : boxes) {
        const DialogControl& c = control(cs, QLatin1String(b.name));
        QCOMPARE(QRect(c.left, c.top, c.width, c.height), QRect(b.left, b.top, b.width, b.height));
    }
    QCOMPARE(control(cs, QStringLiteral("Label1")).caption,
             QStringLiteral("Source Location (x0,y0)"));
    QCOMPARE(control(cs, QStringLiteral("Label4")).caption,
             QStringLiteral("Relative Velocity, v/c:"));
    QCOMPARE(control(cs, QStringLiteral("Command1")).caption, QStringLiteral("OK"));
    QCOMPARE(control(cs, QStringLiteral("Command2")).caption, QStringLiteral("Cancel"));
    // Every control fits the client area.
    for (const DialogControl& c : cs) {
        QVERIFY(c.left + c.width <= d.clientWidth());
        QVERIFY(c.top + c.height <= d.clientHeight());
    }
}

void TestFormIn1::acceptStoresFields_data() {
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

void TestFormIn1::acceptStoresFields() {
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
    QCOMPARE(d.press(QStringLiteral("Command1"), nullptr), DialogModel::Outcome::Close);
    QCOMPARE(st.x0, x);
    QCOMPARE(st.y0, y);
    QCOMPARE(st.vc, v);
    QCOMPARE(st.cancelFlag, int16_t(0));
}

void TestFormIn1::cancelAndClose_data() {
    QTest::addColumn<bool>("closeControl");
    QTest::newRow("Cancel") << false;
    QTest::newRow("close control") << true;
}

void TestFormIn1::cancelAndClose() {
    // Cancel empties the boxes and stores nothing; the close control acts as
    // Cancel, so a run never starts on unconfirmed values.
    QFETCH(bool, closeControl);
    State st = baseState(0, SimKind(3));
    st.cancelFlag = 0;
    FormIn1Model d(st);
    d.setText(QStringLiteral("Text1"), QStringLiteral("5"));
    if (closeControl)
        d.close();
    else
        QCOMPARE(d.press(QStringLiteral("Command2"), nullptr), DialogModel::Outcome::Close);
    QCOMPARE(st.cancelFlag, int16_t(1));
    for (const char* t : {"Text1", "Text2", "Text3"})
        QVERIFY(d.text(QLatin1String(t)).isEmpty());
    QCOMPARE(st.x0, 7.0);
    QCOMPARE(st.y0, 8.0);
    QCOMPARE(st.vc, 0.9);
}

void TestFormIn1::fillByFieldName() {
    State st = baseState(2, SimKind(4));
    FormIn1Model d(st);
    QString why;
    QVERIFY(d.fill(QStringLiteral("x0"), QStringLiteral("-12"), &why));
    QVERIFY(d.fill(QStringLiteral("y0"), QStringLiteral("3"), &why));
    QVERIFY(d.fill(QStringLiteral("vc"), QStringLiteral("0.6"), &why));
    QVERIFY(!d.fill(QStringLiteral("knode"), QStringLiteral("3"), &why));
    QVERIFY(why.contains(QStringLiteral("unknown field")));
    QCOMPARE(d.text(QStringLiteral("Text1")), QStringLiteral("-12"));
    QVERIFY(d.accept(nullptr));
    QCOMPARE(st.x0, -12.0);
    QCOMPARE(st.y0, 3.0);
    QCOMPARE(st.vc, 0.6);
    QStringList names;
    for (const DialogField& f : FormIn1Model::fieldList())
        names << f.name + QLatin1Char('=') + f.control;
    QCOMPARE(names, (QStringList{"x0=Text1", "y0=Text2", "vc=Text3"}));
}

QTEST_MAIN(TestFormIn1)
#include "tst_formin1.moc"

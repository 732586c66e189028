// The Coulomb "Parameter Input" dialog model: presets by input mode,
// "Defalt", node number rounding and the accept / cancel rules, with no widget.
#include "dialogs/FormIn3Model.h"

#include <QtTest>

using namespace tolvane;

namespace {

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
    void defaultsAccepted_data();
    void defaultsAccepted();
    void layout();
    void defaltRestoresAllButVelocity();
    void knodeRounding_data();
    void knodeRounding();
    void knodeOutOfRangeIsRefused();
    void cancelAndClose_data();
    void cancelAndClose();
    void fillByFieldName();
};

void TestFormIn3::defaultsAccepted_data() {
    QTest::addColumn<int>("inputMode");
    QTest::addColumn<QString>("vcText");
    QTest::addColumn<double>("vc");
    QTest::addColumn<bool>("velocityShown");
    QTest::newRow("rest source") << 1 << "0.0" << 0.0 << false;
    QTest::newRow("moving source") << 2 << "0.25" << 0.25 << true;
}

void TestFormIn3::defaultsAccepted() {
    QFETCH(int, inputMode);
    QFETCH(QString, vcText);
    QFETCH(double, vc);
    QFETCH(bool, velocityShown);
    State st = baseState(int16_t(inputMode));
    FormIn3Model d(st);
    QCOMPARE(d.name(), QStringLiteral("FormIn3"));
    QCOMPARE(d.caption(), QStringLiteral("Parameter Input"));
    const char* presets[][2] = {
        {"Text1", "0.0"}, {"Text2", "0.0"}, {"Text4", "2"}, {"Text5", "0.065"}, {"Text6", "0.05"}};
    for (const auto& p : presets)
        QCOMPARE(d.text(QLatin1String(p[0])), QLatin1String(p[1]));
    QCOMPARE(d.text(QStringLiteral("Text3")), vcText);
    QCOMPARE(d.velocityVisible(), velocityShown);
    const QList<DialogControl> cs = d.controls();
    for (const char* v : {"Label4", "Label5", "Text3"})
        QCOMPARE(control(cs, QLatin1String(v)).visible, velocityShown);
    QCOMPARE(st.knode, int16_t(9)); // opening stores nothing

    QCOMPARE(d.press(QStringLiteral("Command1"), nullptr), DialogModel::Outcome::Close);
    QCOMPARE(st.x0, 0.0);
    QCOMPARE(st.y0, 0.0);
    QCOMPARE(st.vc, vc); // a rest source's hidden velocity is read too
    QCOMPARE(st.knode, int16_t(2));
    QCOMPARE(st.rxz, 0.065);
    QCOMPARE(st.ryz, 0.05);
    QCOMPARE(st.cancelFlag, int16_t(0));
}

void TestFormIn3::layout() {
    State st = baseState(2);
    FormIn3Model d(st);
    QCOMPARE(d.clientWidth(), 3870);
    QCOMPARE(d.clientHeight(), 2820);
    const QList<DialogControl> cs = d.controls();
    const struct {
        const char* name;
        int left, top, width, height;
    } boxes[] = {{"Text1", 1080, 480, 852, 264},    {"Text2", 2520, 480, 972, 264},
                 {"Text4", 1440, 1200, 372, 264},   {"Text3", 2520, 1200, 975, 264},
                 {"Text5", 1080, 1800, 855, 264},   {"Text6", 2520, 1800, 975, 276},
                 {"Command1", 360, 2280, 975, 372}, {"Command2", 1560, 2280, 855, 372},
                 {"Command3", 2640, 2280, 810, 372}};
    for (const auto& b : boxes) {
        const DialogControl& c = control(cs, QLatin1String(b.name));
        QCOMPARE(QRect(c.left, c.top, c.width, c.height), QRect(b.left, b.top, b.width, b.height));
        QVERIFY(c.left + c.width <= d.clientWidth() && c.top + c.height <= d.clientHeight());
    }
    const char* captions[][2] = {{"Label1", "Source Location "},
                                 {"Label2", "x0:"},
                                 {"Label3", "y0:"},
                                 {"Label6", "Node Number "},
                                 {"Label4", "Relative Velocity"},
                                 {"Label7", "knode:"},
                                 {"Label5", "v/c:"},
                                 {"Label8", "Revolution Ratio"},
                                 {"Label9", "rxz:"},
                                 {"Label10", "ryz:"},
                                 {"Command1", "OK"},
                                 {"Command2", "Cancel"},
                                 {"Command3", "Defalt"}};
    for (const auto& c : captions)
        QCOMPARE(control(cs, QLatin1String(c[0])).caption, QLatin1String(c[1]));
    QCOMPARE(QPoint(control(cs, QStringLiteral("Label8")).left,
                    control(cs, QStringLiteral("Label8")).top),
             QPoint(240, 1560));
}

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
    QCOMPARE(st.x0, 7.0); // nothing stored
    QCOMPARE(st.cancelFlag, int16_t(1));
}

void TestFormIn3::cancelAndClose_data() {
    QTest::addColumn<bool>("closeControl");
    QTest::newRow("Cancel") << false;
    QTest::newRow("close control") << true;
}

void TestFormIn3::cancelAndClose() {
    QFETCH(bool, closeControl);
    State st = baseState(2);
    st.cancelFlag = 0;
    FormIn3Model d(st);
    d.setText(QStringLiteral("Text4"), QStringLiteral("5"));
    if (closeControl)
        d.close();
    else
        QCOMPARE(d.press(QStringLiteral("Command2"), nullptr), DialogModel::Outcome::Close);
    QCOMPARE(st.cancelFlag, int16_t(1));
    QCOMPARE(st.x0, 7.0);
    QCOMPARE(st.y0, 8.0);
    QCOMPARE(st.vc, 0.9);
    QCOMPARE(st.knode, int16_t(9));
    QCOMPARE(st.rxz, 1.5);
    QCOMPARE(st.ryz, 2.5);
}

void TestFormIn3::fillByFieldName() {
    State st = baseState(2);
    FormIn3Model d(st);
    QString why;
    const char* fields[][2] = {{"x0", "4"},   {"y0", "-5"},   {"knode", "3"},
                               {"vc", "0.5"}, {"rxz", "0.1"}, {"ryz", "-0.2"}};
    for (const auto& f : fields)
        QVERIFY2(d.fill(QLatin1String(f[0]), QLatin1String(f[1]), &why), f[0]);
    QVERIFY(!d.fill(QStringLiteral("omega"), QStringLiteral("3"), &why));
    QVERIFY(why.contains(QStringLiteral("unknown field")));
    QVERIFY(d.accept(nullptr));
    QCOMPARE(st.x0, 4.0);
    QCOMPARE(st.y0, -5.0);
    QCOMPARE(st.knode, int16_t(3));
    QCOMPARE(st.vc, 0.5);
    QCOMPARE(st.rxz, 0.1);
    QCOMPARE(st.ryz, -0.2);
}

QTEST_MAIN(TestFormIn3)
#include "tst_formin3.moc"

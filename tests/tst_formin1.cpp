// The propagation fronts' "Data Input" dialog model: presets by input mode,
// the comment label's height, the fields read on OK and the boxes Cancel
// empties, with no widget (tst_dialogs checks what every dialog does).
#include "dialogs/FormIn1Model.h"

#include <QtTest>

using namespace tolvane;

namespace {

// Sets x0, y0, vc and cancelFlag away from the presets, so a test can see that the boxes open with
// their presets and not with these values, and that OK overwrites the fields and clears
// cancelFlag.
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

// Returns a reference into cs, so cs must outlive the result; qFatal stops the whole run when the
// name is missing, so a renamed control fails loudly instead of comparing a default.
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
    void acceptStoresFields_data();
    void acceptStoresFields();
    void cancelEmptiesBoxes_data();
    void cancelEmptiesBoxes();
};

// Text1's preset depends on both the input mode and the picture: mode 0 with kind 3 opens at
// "-90.0" and mode 0 with kind 4 at "0.0". Mode 2 shows the velocity row with "0.4" for both kind
// 4 and kind 5.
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
    // The columns are int, so they are cast back to the int16_t and the enum that State holds.
    State st = baseState(int16_t(inputMode), SimKind(simKind));
    FormIn1Model d(st);
    QCOMPARE(d.text(QStringLiteral("Text1")), x0);
    QCOMPARE(d.text(QStringLiteral("Text2")), QStringLiteral("0.0"));
    QCOMPARE(d.text(QStringLiteral("Text3")), vc);
    QCOMPARE(d.velocityRowVisible(), velocityShown);
    // Kept in a local because control() returns a reference into this list.
    const QList<DialogControl> cs = d.controls();
    QCOMPARE(control(cs, QStringLiteral("Label4")).visible, velocityShown);
    QCOMPARE(control(cs, QStringLiteral("Text3")).visible, velocityShown);
    QCOMPARE(control(cs, QStringLiteral("Text1")).visible, true);
    // The comment label carries the State's comment text as its caption, whatever the mode.
    QCOMPARE(control(cs, QStringLiteral("Label6")).caption, st.commentText);
}

// Heights go by bands of 30 characters: 0–29 gives 500, 30–59 gives 855 and 60–89 gives 1215. From
// 90 characters on, the label keeps a single height of 975, which is smaller than the 60–89 band.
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
    // Builds a comment of exactly length characters, so the row's length sits right on a band
    // edge.
    st.commentText = QString(length, QLatin1Char('c'));
    FormIn1Model d(st);
    QCOMPARE(d.commentHeight(), height);
    // Copied by value, because the list from controls() is a temporary that dies at the end of the
    // statement.
    const DialogControl label = control(d.controls(), QStringLiteral("Label6"));
    QCOMPARE(label.height, height);
    QCOMPARE(label.width, 4095);
    // Only the height follows the comment; the width and the top-left corner stay fixed.
    QCOMPARE(QPoint(label.left, label.top), QPoint(240, 120));

    // The three commands' comments, 32 to 51 characters, all get 855.
    for (const char* c :
         {"Calculation for static particle.", "Relativitistic calculation for moving particle.",
          "Non-relativitistic calculation for moving particle."}) {
        // Each of these lies in the 30–59 band, so each expects the same height.
        st.commentText = QLatin1String(c);
        QCOMPARE(FormIn1Model(st).commentHeight(), 855);
    }
}

// In the "typed" row, a leading space and a leading decimal point are both read. In the "leading
// numbers" row, only the number a text begins with counts, and a text with no number, or an empty
// one, stores 0.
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
    // Command1 acts as OK and closes; no refusal is expected, so no reason string is passed.
    QCOMPARE(d.press(QStringLiteral("Command1"), nullptr), DialogModel::Outcome::Close);
    QCOMPARE(st.x0, x);
    QCOMPARE(st.y0, y);
    QCOMPARE(st.vc, v);
    // baseState set cancelFlag to 1, so 0 here shows that OK cleared it.
    QCOMPARE(st.cancelFlag, int16_t(0));
}

void TestFormIn1::cancelEmptiesBoxes_data() {
    QTest::addColumn<bool>("closeControl");
    QTest::newRow("Cancel") << false;
    QTest::newRow("close control") << true;
}

void TestFormIn1::cancelEmptiesBoxes() {
    // Cancel, and the close control with it, empties the boxes.
    QFETCH(bool, closeControl);
    // Mode 0 with kind 3 is the static case, in which Text3 is hidden.
    State st = baseState(0, SimKind(3));
    st.cancelFlag = 0;
    FormIn1Model d(st);
    // Typing into Text1 shows that a box the user edited is emptied too; Text2 and Text3 still
    // hold their "0.0" presets at this point.
    d.setText(QStringLiteral("Text1"), QStringLiteral("5"));
    if (closeControl)
        d.close();
    else
        QCOMPARE(d.press(QStringLiteral("Command2"), nullptr), DialogModel::Outcome::Close);
    // Every one of the three boxes must be empty, the hidden Text3 included.
    for (const char* t : {"Text1", "Text2", "Text3"})
        QVERIFY(d.text(QLatin1String(t)).isEmpty());
}

QTEST_MAIN(TestFormIn1)
#include "tst_formin1.moc"

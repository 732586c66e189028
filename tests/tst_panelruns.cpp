// The parameter panel's runs without a window: changes coalesced (many
// edits, one run), a run in progress stopped for the newest values and
// those drawn after it, nothing drawn from the panel during a command from
// the menu, and a refused value leaving the picture shown as it was.
#include "WindowParts.h"

#include <QtTest>

using namespace tolvane;
using namespace tolvane::test;

namespace {
int fieldOf(const ParameterPanel& panel, int group, const QString& name) {
    const QList<PanelField>& fields = panel.groups().value(group).fields;
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name == name) return i;
    return -1;
}
} // namespace

class TestPanelRuns : public QObject {
    Q_OBJECT
  private slots:
    void editsCoalesce();
    void drawsAsTheMenuDid();
    void menuCommandRunsOn();
    void newestValuesAfterARunInProgress();
    void refusedValueKeepsThePicture();
    void optionsDialogRedrawsAShownPanel_data();
    void optionsDialogRedrawsAShownPanel();
};

void TestPanelRuns::editsCoalesce() {
    WindowParts w;
    w.command("RS_start");
    const int x0 = fieldOf(w.panel, 0, QStringLiteral("x0"));
    QVERIFY(x0 >= 0);
    for (const char* v : {"10", "20", "30"}) {
        QVERIFY(w.panel.setText(0, x0, QString::fromLatin1(v)));
        w.runs.edited(0, x0);
    }
    QCOMPARE(w.panelRunsBegun, 0);
    QCOMPARE(w.drain(), 1);
    QCOMPARE(w.panelRunsBegun, 1);
    QCOMPARE(valueIn(w.scenes.history().current()->first, QStringLiteral("x0")),
             QStringLiteral("30"));
}

void TestPanelRuns::drawsAsTheMenuDid() {
    WindowParts w;
    w.command("MV_start");
    const QImage menu = w.image();
    const int ends = w.ends;
    w.command("RepeatLast");
    QCOMPARE(w.panelRunsBegun, 1);
    QCOMPARE(w.ends, ends + 1); // a panel run ends as every run does
    QCOMPARE(w.image(), menu);
    QVERIFY(!w.runs.refused());
    QVERIFY(w.runs.commandLine(w.view.pictureSize()).contains(QStringLiteral("--seed")));
}

void TestPanelRuns::menuCommandRunsOn() {
    WindowParts w;
    w.command("RS_start");
    bool stopped = true;
    const int yields = w.host.yields;
    w.host.onYield = [&] {
        if (w.host.yields != yields + 1) return;
        w.runs.run();
        w.runs.run(true);
        stopped = w.run.stopRequested();
    };
    w.command("MV_start");
    QVERIFY(!stopped);
    QCOMPARE(w.panelRunsBegun, 0);
    // The panel took the command's values; nothing waits to be drawn.
    QCOMPARE(w.panel.command(), findCommand(QStringLiteral("MV_start")));
    QCOMPARE(w.drain(), 0);
}

void TestPanelRuns::newestValuesAfterARunInProgress() {
    WindowParts w;
    w.command("RS_start");
    const int x0 = fieldOf(w.panel, 0, QStringLiteral("x0"));
    bool stopped = false;
    w.host.onYield = [&] {
        if (w.panelRunsBegun != 1 || stopped) return;
        // A value changed while the panel's run draws: it stops.
        w.panel.setText(0, x0, QStringLiteral("50"));
        w.runs.run();
        stopped = w.run.stopRequested();
    };
    w.runs.run();
    QVERIFY(stopped);
    QCOMPARE(w.panelRunsBegun, 1);
    // The newest values are drawn once it has ended.
    QCOMPARE(w.drain(), 1);
    QCOMPARE(w.panelRunsBegun, 2);
    QCOMPARE(valueIn(w.scenes.history().current()->first, QStringLiteral("x0")),
             QStringLiteral("50"));
}

void TestPanelRuns::refusedValueKeepsThePicture() {
    WindowParts w;
    w.command("RS_start");
    const QImage before = w.image();
    const qsizetype drawn = w.scenes.history().size();
    const int x0 = fieldOf(w.panel, 0, QStringLiteral("x0"));
    w.panel.setText(0, x0, QStringLiteral("abc"));
    w.runs.edited(0, x0);
    w.drain();
    QVERIFY(w.runs.refused());
    QCOMPARE(w.image(), before);
    QVERIFY(!w.panel.groups()[0].fields[x0].refusal.isEmpty());
    QVERIFY(w.runs.commandLine(w.view.pictureSize()).isEmpty());
    QCOMPARE(w.scenes.history().size(), drawn);
}

void TestPanelRuns::optionsDialogRedrawsAShownPanel_data() {
    QTest::addColumn<bool>("shown");
    QTest::newRow("panel shown") << true;
    QTest::newRow("panel hidden") << false;
}

void TestPanelRuns::optionsDialogRedrawsAShownPanel() {
    QFETCH(bool, shown);
    WindowParts w;
    w.command("RS_start");
    w.st.frm.panelShown = shown;
    const std::vector<double> before = optionsOf(w.st);
    w.st.clight = 30; // as the options dialog's OK would leave it
    w.runs.optionsChanged(before);
    w.runs.afterRun();
    QCOMPARE(w.drain(), shown ? 1 : 0);
    QCOMPARE(w.panelRunsBegun, shown ? 1 : 0);
}

QTEST_MAIN(TestPanelRuns)
#include "tst_panelruns.moc"

// The window's commands without a window: one at a time with the others off
// meanwhile, a picture command's answers taken by the panel, and the
// window's own items handled by the window's parts, never by a command.
#include "WindowParts.h"

#include <QtTest>

using namespace tolvane;
using namespace tolvane::test;

class TestWindowCommands : public QObject {
    Q_OBJECT
  private slots:
    void windowItemsHaveNoHandler();
    void oneAtATime();
    void itemsOffDuringARun();
    void pictureAnswersGoToThePanel();
    void cancelledPictureKeepsThePanel();
    void windowItems_data();
    void windowItems();
    void lightBackground();
};

void TestWindowCommands::windowItemsHaveNoHandler() {
    for (const Command& c : commandTable()) {
        if (c.window == WindowItem::None) continue;
        QVERIFY2(!c.handler, c.object);
        QVERIFY2(!c.isPicture(), c.object);
    }
}

void TestWindowCommands::oneAtATime() {
    WindowParts w;
    int inner = 0;
    w.host.onYield = [&] {
        if (w.host.yields != 1) return;
        w.command("MV_start"); // not taken
        inner = w.host.dialogs;
    };
    w.command("RS_start");
    QCOMPARE(inner, 1);
    QCOMPARE(w.host.dialogs, 1);
    QCOMPARE(w.panel.command(), findCommand(QStringLiteral("RS_start")));
}

void TestWindowCommands::itemsOffDuringARun() {
    WindowParts w;
    w.command("RS_start");
    QCOMPARE(w.enabled, (QList<bool>{false, true}));
    QCOMPARE(w.ends, 1);
    QVERIFY(w.checks >= 1);
    QVERIFY(!w.run.active());
    // An item that stays on during a run runs at once, with no run of its own.
    w.command("DrawSlowly");
    QCOMPARE(w.enabled.size(), 2);
    QCOMPARE(w.ends, 1);
}

void TestWindowCommands::pictureAnswersGoToThePanel() {
    WindowParts w;
    QVERIFY(!w.panel.command());
    w.command("MV_start");
    QCOMPARE(w.panel.command(), findCommand(QStringLiteral("MV_start")));
    QCOMPARE(w.panel.groups().value(0).dialog, DialogId::FormIn2);
    QVERIFY(!w.panel.groups().value(0).fields.isEmpty());
    QCOMPARE(w.scenes.history().size(), 1);
    QCOMPARE(w.panel.seed(), *w.scenes.history().current()->seed);
}

void TestWindowCommands::cancelledPictureKeepsThePanel() {
    WindowParts w;
    w.command("RS_start");
    w.host.answer = [](DialogModel& m) { m.cancel(); };
    w.command("MV_start");
    QCOMPARE(w.panel.command(), findCommand(QStringLiteral("RS_start")));
    QCOMPARE(w.scenes.history().size(), 1);
}

void TestWindowCommands::windowItems_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("panelToggles");
    QTest::addColumn<int>("fullScreenToggles");
    QTest::addColumn<bool>("pinned");
    QTest::addColumn<double>("zoom");
    QTest::newRow("ParameterPanel") << "ParameterPanel" << 1 << 0 << false << 1.0;
    QTest::newRow("FullScreen") << "FullScreen" << 0 << 1 << false << 1.0;
    QTest::newRow("Pin") << "Pin" << 0 << 0 << true << 1.0;
    QTest::newRow("ZoomIn") << "ZoomIn" << 0 << 0 << false << 2.0;
    QTest::newRow("ZoomOut") << "ZoomOut" << 0 << 0 << false << 0.5;
    QTest::newRow("LightBackground") << "LightBackground" << 0 << 0 << false << 1.0;
}

void TestWindowCommands::windowItems() {
    QFETCH(QString, item);
    QFETCH(int, panelToggles);
    QFETCH(int, fullScreenToggles);
    QFETCH(bool, pinned);
    QFETCH(double, zoom);
    WindowParts w;
    w.command("RS_start");
    const int checks = w.checks;
    w.command(qPrintable(item));
    w.drain();
    QCOMPARE(w.panelToggles, panelToggles);
    QCOMPARE(w.fullScreenToggles, fullScreenToggles);
    QCOMPARE(w.st.frm.pinned, pinned);
    QCOMPARE(w.view.view().zoom, zoom);
    QCOMPARE(w.checks, checks + 1); // the check marks follow
    // Nothing of it reached the host: no message, dialog or desktop call.
    QVERIFY(w.host.messages.isEmpty());
    QCOMPARE(w.host.dialogs, 1);
    QVERIFY(w.host.clipboard.isEmpty() && w.host.started.isEmpty());
}

void TestWindowCommands::lightBackground() {
    WindowParts w;
    w.command("RS_start");
    const QImage dark = w.image();
    const QString darkLine = w.runs.commandLine(w.view.pictureSize());
    QVERIFY(!darkLine.isEmpty() && !darkLine.contains(QStringLiteral("--theme")));
    w.command("LightBackground");
    QVERIFY(w.st.frm.light);
    QCOMPARE(w.host.settings.value(QStringLiteral("lightBackground"), -1), 1);
    // The picture shown is drawn again on white, as it is drawn new there.
    WindowParts fresh;
    fresh.surf.setTheme(Theme::Light);
    fresh.command("RS_start");
    QCOMPARE(w.image(), fresh.image());
    QVERIFY(w.image() != dark);
    QCOMPARE(w.image().pixel(0, w.image().height() - 1), qRgb(255, 255, 255));
    // The renderer's line carries the theme.
    QString lightLine = w.runs.commandLine(w.view.pictureSize());
    QVERIFY(lightLine.contains(QStringLiteral(" --theme light ")));
    QCOMPARE(lightLine.remove(QStringLiteral(" --theme light")), darkLine);
    // A picture after it is light too, and off again all is as it was.
    w.command("RS_start");
    QCOMPARE(w.image(), fresh.image());
    QCOMPARE(w.scenes.history().current()->theme, Theme::Light);
    w.command("LightBackground");
    QVERIFY(!w.st.frm.light);
    QCOMPARE(w.host.settings.value(QStringLiteral("lightBackground"), -1), 0);
    QCOMPARE(w.image(), dark);
    QVERIFY(!w.runs.commandLine(w.view.pictureSize()).contains(QStringLiteral("--theme")));
}

QTEST_MAIN(TestWindowCommands)
#include "tst_windowcommands.moc"

// The window's scenes without a window: the pictures drawn kept for Back
// and Forward and drawn again as they were, a scene file opened (and its
// refusal told), and the five recent scene files in the settings.
#include "WindowParts.h"
#include "app/Scene.h"

#include <QtTest>

using namespace tolvane;
using namespace tolvane::test;

// Each slot builds its own WindowParts, so no history or recent list carries over between tests.
class TestWindowScenes : public QObject {
    Q_OBJECT
  private slots:
    void backAndForwardDrawAgain();
    void backAndForwardOnlyWhereThereIsOne();
    void openDrawsAndRemembers();
    void openRefusalIsTold();
    void recentFiveNewestFirst();
};

// Four drawings happen here (two new, Back, Forward), and the test expects four descriptions while
// the history stays at two.
void TestWindowScenes::backAndForwardDrawAgain() {
    WindowParts w;
    w.command("RS_start");
    const QImage first = w.image();
    w.command("MV_start");
    const QImage second = w.image();
    QVERIFY(first != second);
    QCOMPARE(w.scenes.history().size(), 2);
    w.command("Back");
    QCOMPARE(w.image(), first);
    // Back also puts the earlier picture's command back on the panel.
    QCOMPARE(w.panel.command(), findCommand(QStringLiteral("RS_start")));
    w.command("Forward");
    QCOMPARE(w.image(), second);
    // Drawn again, not drawn anew: the history keeps two.
    QCOMPARE(w.scenes.history().size(), 2);
    QCOMPARE(w.described.size(), 4);
}

// With an empty history, Back and Forward open no dialog and leave no current scene.
void TestWindowScenes::backAndForwardOnlyWhereThereIsOne() {
    WindowParts w;
    w.command("Back");
    w.command("Forward");
    QCOMPARE(w.host.dialogs, 0);
    QVERIFY(w.scenes.history().current() == nullptr);
    QVERIFY(!w.scenes.draw(Scene{})); // no picture command
}

// A scene with the command "moving-source" is written and opened: it is expected to draw under
// MV_start with no dialog, apply its zoom of 2, enter the history once and be listed in recent
// under the cleaned path.
void TestWindowScenes::openDrawsAndRemembers() {
    WindowParts w;
    Scene s;
    s.command = QStringLiteral("moving-source");
    s.first = {{QStringLiteral("x0"), QStringLiteral("40")},
               {QStringLiteral("vc"), QStringLiteral("0.3")}};
    s.seed = 1;
    s.zoom = 2;
    const QString path = w.dir.filePath(QStringLiteral("a.tolvane"));
    QString why;
    QVERIFY2(writeSceneFile(s, path, &why), qPrintable(why));
    w.scenes.open(path);
    QCOMPARE(w.host.dialogs, 0); // drawn without a dialog
    QCOMPARE(w.view.view().zoom, 2.0);
    QCOMPARE(w.panel.command(), findCommand(QStringLiteral("MV_start")));
    QCOMPARE(w.scenes.history().size(), 1);
    QCOMPARE(valueIn(w.scenes.history().current()->first, QStringLiteral("x0")),
             QStringLiteral("40"));
    QCOMPARE(w.scenes.recent(), QStringList{QDir::cleanPath(path)});
}

// A file naming an unknown picture yields exactly one message and leaves both the recent list and
// the history empty.
void TestWindowScenes::openRefusalIsTold() {
    WindowParts w;
    const QString path = w.dir.filePath(QStringLiteral("bad.tolvane"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("command = no-such-picture\n");
    f.close();
    w.scenes.open(path);
    QCOMPARE(w.host.messages.size(), 1);
    QVERIFY(w.host.messages[0].startsWith(QStringLiteral("The scene could not be opened: ")));
    QVERIFY(w.scenes.recent().isEmpty());
    QCOMPARE(w.scenes.history().size(), 0);
}

// Seven opens and a repeat: recentChanged fires on each of the eight, and only five paths are
// kept.
void TestWindowScenes::recentFiveNewestFirst() {
    WindowParts w;
    Scene s;
    s.command = QStringLiteral("rest-source");
    int changes = 0;
    w.scenes.recentChanged = [&] { ++changes; };
    QStringList paths;
    for (int i = 0; i < 7; ++i) {
        paths << QDir::cleanPath(w.dir.filePath(QStringLiteral("s%1.tolvane").arg(i)));
        QString why;
        QVERIFY2(writeSceneFile(s, paths.last(), &why), qPrintable(why));
        w.scenes.open(paths.last());
    }
    // After seven opens the list is 6, 5, 4, 3, 2, and reopening 4 moves it to the front without a
    // duplicate, giving 4, 6, 5, 3, 2.
    w.scenes.open(paths[4]); // again: to the front, once
    QCOMPARE(changes, 8);
    QCOMPARE(w.scenes.recent(), (QStringList{paths[4], paths[6], paths[5], paths[3], paths[2]}));
}

QTEST_MAIN(TestWindowScenes)
#include "tst_windowscenes.moc"

// The history of pictures behind Back and Forward.
#include "app/SceneHistory.h"

#include <QtTest>

using namespace tolvane;

namespace {

// Builds a scene that differs from the default only in x0 of entry 0, so each test can tell pushed
// scenes apart by that one number.
Scene sceneAt(int x) {
    Scene s = defaultScene(QStringLiteral("rest-source"));
    s.set(0, QStringLiteral("x0"), QString::number(x));
    return s;
}

// A null scene gives -1, a value no pushed scene holds here, so a back or forward that returns
// nothing shows up as -1 in a comparison.
int x0Of(const Scene* s) {
    return s ? s->value(0, QStringLiteral("x0"))->toInt() : -1;
}

} // namespace

class TestHistory : public QObject {
    Q_OBJECT
  private slots:
    void backAndForward();
    void newPictureAfterBackDropsWhatLayAhead();
    void sameSceneAddsNothing();
    void oldestGoPastTheLimit();
};

void TestHistory::backAndForward() {
    SceneHistory h;
    // An empty history has no current scene, and back and forward return null rather than moving.
    QVERIFY(!h.canBack() && !h.canForward() && !h.current());
    QVERIFY(!h.back() && !h.forward());
    for (int x : {1, 2, 3})
        h.push(sceneAt(x));
    QCOMPARE(x0Of(h.current()), 3);
    QVERIFY(h.canBack() && !h.canForward());
    QCOMPARE(x0Of(h.back()), 2);
    QCOMPARE(x0Of(h.back()), 1);
    QVERIFY(!h.canBack());
    QVERIFY(!h.back());
    QCOMPARE(x0Of(h.current()), 1);
    QCOMPARE(x0Of(h.forward()), 2);
    QCOMPARE(x0Of(h.forward()), 3);
    QVERIFY(!h.forward());
}

void TestHistory::newPictureAfterBackDropsWhatLayAhead() {
    SceneHistory h;
    for (int x : {1, 2, 3})
        h.push(sceneAt(x));
    h.back();
    h.back();
    // Pushing while positioned at scene 1 drops scenes 2 and 3 that lay ahead, leaving 1 and 9.
    h.push(sceneAt(9));
    QCOMPARE(h.size(), 2);
    QVERIFY(!h.canForward());
    QCOMPARE(x0Of(h.back()), 1);
    QCOMPARE(x0Of(h.forward()), 9);
}

void TestHistory::sameSceneAddsNothing() {
    SceneHistory h;
    h.push(sceneAt(1));
    h.push(sceneAt(1)); // Repeat of the same picture
    QCOMPARE(h.size(), 1);
    Scene seeded = sceneAt(1);
    seeded.seed = 5; // another random picture of the same values is another
    h.push(seeded);
    QCOMPARE(h.size(), 2);
}

void TestHistory::oldestGoPastTheLimit() {
    SceneHistory h;
    // Pushing x from 0 to kLimit + 19 drops the 20 oldest, so the oldest kept has x0 20.
    for (int x = 0; x < SceneHistory::kLimit + 20; ++x)
        h.push(sceneAt(x));
    QCOMPARE(h.size(), SceneHistory::kLimit);
    QCOMPARE(x0Of(h.current()), SceneHistory::kLimit + 19);
    const Scene* s = nullptr;
    while (h.canBack())
        s = h.back();
    QCOMPARE(x0Of(s), 20);
}

QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"

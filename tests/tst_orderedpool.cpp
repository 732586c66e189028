// The threads of a sweep: values come in order whatever thread made them,
// no thread runs further ahead than allowed (what bounds a sweep's memory),
// a wait can give up, and stopping leaves the values not started unmade.
#include "core/OrderedPool.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

using namespace tolvane;
using namespace std::chrono_literals;

class TestOrderedPool : public QObject {
    Q_OBJECT
  private slots:
    void inOrder_data();
    void inOrder();
    void aheadBound();
    void takeWithinGivesUp();
    void stopLeavesTheRestUnmade();
};

void TestOrderedPool::inOrder_data() {
    QTest::addColumn<int>("threads");
    QTest::newRow("on the caller's thread") << 1;
    QTest::newRow("two threads") << 2;
    QTest::newRow("more threads than values ahead") << 5;
}

void TestOrderedPool::inOrder() {
    QFETCH(int, threads);
    const std::thread::id caller = std::this_thread::get_id();
    std::mutex lock;
    std::set<std::thread::id> makers;
    OrderedPool<int> pool(40, threads, 3, [&](int i) {
        // Later values finish first, so order comes from the pool alone.
        std::this_thread::sleep_for(std::chrono::microseconds((40 - i) * 50));
        const std::lock_guard held(lock);
        makers.insert(std::this_thread::get_id());
        return i * i;
    });
    for (int i = 0; i < 40; ++i)
        QCOMPARE(pool.take(i), i * i);
    if (threads == 1)
        QCOMPARE(makers, std::set<std::thread::id>{caller});
    else
        QVERIFY(!makers.count(caller));
}

void TestOrderedPool::aheadBound() {
    constexpr int kAhead = 3;
    std::atomic<int> taken{0}, worst{0};
    OrderedPool<int> pool(60, 3, kAhead, [&](int i) {
        int beyond = i - taken.load();
        int seen = worst.load();
        while (beyond > seen && !worst.compare_exchange_weak(seen, beyond)) {
        }
        return i;
    });
    for (int i = 0; i < 60; ++i) {
        QCOMPARE(pool.take(i), i);
        taken = i + 1;
        std::this_thread::sleep_for(1ms); // a slow consumer: makers would run on
    }
    QVERIFY2(worst.load() <= kAhead, qPrintable(QString::number(worst.load())));
    QVERIFY(worst.load() >= 1); // the threads did run ahead
}

void TestOrderedPool::takeWithinGivesUp() {
    std::atomic<bool> release{false};
    OrderedPool<QString> pool(2, 2, 2, [&](int i) {
        while (i == 0 && !release)
            std::this_thread::sleep_for(1ms);
        return QString::number(i);
    });
    QCOMPARE(pool.takeWithin(0, 20ms), std::optional<QString>());
    release = true;
    QCOMPARE(pool.takeWithin(0, 60s), std::optional<QString>(QStringLiteral("0")));
    QCOMPARE(pool.take(1), QStringLiteral("1"));
}

void TestOrderedPool::stopLeavesTheRestUnmade() {
    constexpr int kAhead = 4;
    std::atomic<int> made{0};
    {
        OrderedPool<int> pool(1000, 2, kAhead, [&](int i) {
            ++made;
            std::this_thread::sleep_for(1ms);
            return i;
        });
        for (int i = 0; i < 5; ++i)
            QCOMPARE(pool.take(i), i);
        pool.stop();
        const int atStop = made.load();
        QVERIFY2(atStop <= 5 + kAhead, qPrintable(QString::number(atStop)));
        std::this_thread::sleep_for(20ms);
        QCOMPARE(made.load(), atStop);
    } // and the destructor after stop() joins nothing twice
    QVERIFY(made.load() >= 5);
}

QTEST_GUILESS_MAIN(TestOrderedPool)
#include "tst_orderedpool.moc"

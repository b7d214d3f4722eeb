/*
 * Checks that Barrier holds its callers until as many as its count have called wait, and lets them
 * pass from then on. A barrier that fails to open shows as a test that hangs, not as a failed
 * comparison.
 */
#include "Support/Barrier.h"

#include "TestEnvironment.h"

#include <atomic>
#include <thread>

class TestBarrier : public QObject
{
    Q_OBJECT
private slots:
    void countOneOrLessNeverBlocks_data();
    void countOneOrLessNeverBlocks();
    void secondPartyOpensIt();
    void copiesShareTheCount();
};

void TestBarrier::countOneOrLessNeverBlocks_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("1") << 1;
    QTest::newRow("0") << 0;
    QTest::newRow("-3") << -3;
}

void TestBarrier::countOneOrLessNeverBlocks()
{
    QFETCH(int, count);
    Barrier barrier(count);
    barrier.wait();
    barrier.wait(); // once open, it stays open
}

void TestBarrier::secondPartyOpensIt()
{
    Barrier barrier(2);
    std::atomic<bool> through{false};
    std::thread first([&] {
        barrier.wait();
        through = true;
    });
    // Cannot prove blocking without timing; this only catches a barrier that
    // lets the first party through at once.
    QTest::qWait(50);
    QVERIFY(!through.load());
    barrier.wait();
    first.join();
    QVERIFY(through.load());
    // The count of 2 is used up, so a third wait must pass at once.
    barrier.wait();
}

void TestBarrier::copiesShareTheCount()
{
    Barrier barrier(3);
    // Each thread waits on its own copy. With separate counts each would see one party of three
    // and never return.
    Barrier copy = barrier;
    std::thread a([copy]() mutable { copy.wait(); });
    std::thread b([barrier]() mutable { barrier.wait(); });
    barrier.wait();
    a.join();
    b.join();
}

ORV_TEST_MAIN(TestBarrier)
#include "tst_barrier.moc"

/*
 * Drives an AbstractTask subclass that tallies its init, step and end calls in atomics, so the
 * test thread can read them while the task works on its own thread. Starts and stops are treated
 * as asynchronous: a test either polls until steps appear or sends a blocking call behind the
 * queued ones before it compares counts. Shutdown and the barrier are the exceptions, as both must
 * have done their work by the time they return. The cases cover the thread's priority, repeated
 * and cancelled starts, and the end of the thread.
 */
#include "Support/AbstractTask.h"
#include "Support/Barrier.h"

#include "TestEnvironment.h"

#include <atomic>
#include <thread>

namespace {

// Counts its calls and notes whether each ran on the task's own thread.
class CountingTask : public AbstractTask
{
public:
    CountingTask(int period = 5, int offset = 0, int priority = 3) : AbstractTask(period, offset, priority) {}
    // Shut down here, while the overrides and counters still exist: once this destructor is done,
    // a virtual call from the task's thread would no longer reach them.
    ~CountingTask() override { shutdown(); }

    std::atomic<int> inits{0};
    std::atomic<int> steps{0};
    std::atomic<int> ends{0};
    std::atomic<int> elsewhere{0};

protected:
    void init() override { note(inits); }
    void step() override { note(steps); }
    void end() override { note(ends); }

private:
    void note(std::atomic<int> &counter)
    {
        // Raised before the call's own counter, so whoever sees the call counted also sees whether
        // it ran on a wrong thread.
        if (QThread::currentThread() != thread())
            ++elsewhere;
        ++counter;
    }
};

// Runs every call queued so far on the task's thread.
void settle(AbstractTask *task)
{
    // Queued calls to one object run in order, so this empty one returns after those before it. It
    // needs the task's event loop running and would deadlock if called from the task's own thread.
    QMetaObject::invokeMethod(task, [] {}, Qt::BlockingQueuedConnection);
}

} // namespace

class TestAbstractTask : public QObject
{
    Q_OBJECT
private slots:
    void priorities_data();
    void priorities();
    void stopBeforeStartEndsNothing();
    void endOncePerStart();
    void startFromAThreadWithoutEventLoop();
    void stopCancelsAPendingStart();
    void shutdownEndsARunningTask();
    void initializeMeetsAtTheBarrier();
};

void TestAbstractTask::priorities_data()
{
    QTest::addColumn<int>("priority");
    QTest::addColumn<int>("expected");
    QTest::newRow("-3") << -3 << int(QThread::IdlePriority);
    QTest::newRow("0") << 0 << int(QThread::IdlePriority);
    QTest::newRow("1") << 1 << int(QThread::LowestPriority);
    QTest::newRow("3") << 3 << int(QThread::NormalPriority);
    QTest::newRow("5") << 5 << int(QThread::HighestPriority);
    QTest::newRow("6") << 6 << int(QThread::TimeCriticalPriority);
    // Values past the ends of the scale are clamped: 9 gives the same as 6, as -3 gives the same
    // as 0.
    QTest::newRow("9") << 9 << int(QThread::TimeCriticalPriority);
}

void TestAbstractTask::priorities()
{
    QFETCH(int, priority);
    QFETCH(int, expected);
    QCOMPARE(int(AbstractTask::threadPriority(priority)), expected);
    CountingTask task(10, 0, priority);
    QVERIFY(task.thread() != QThread::currentThread());
    QVERIFY(task.thread()->isRunning());
    QCOMPARE(int(task.thread()->priority()), expected);
}

void TestAbstractTask::stopBeforeStartEndsNothing()
{
    CountingTask task;
    task.stop();
    settle(&task);
    QCOMPARE(task.ends.load(), 0);
}

void TestAbstractTask::endOncePerStart()
{
    CountingTask task;
    for (int round = 1; round <= 2; ++round) {
        task.start();
        task.start(); // no second timer
        QTRY_VERIFY(task.steps.load() > 0);
        task.stop();
        task.stop();
        settle(&task);
        QCOMPARE(task.ends.load(), round);
        // Cleared only after settle, when no late step can raise it again, so the next round waits
        // for steps of its own.
        task.steps = 0;
    }
    QCOMPARE(task.elsewhere.load(), 0);
}

void TestAbstractTask::startFromAThreadWithoutEventLoop()
{
    CountingTask task;
    std::thread caller([&task] { task.start(); });
    caller.join();
    QTRY_VERIFY(task.steps.load() > 0);
}

void TestAbstractTask::stopCancelsAPendingStart()
{
    // The offset of 200 holds back the first step, so the stop meets a start that is still
    // pending; a run that never began must not call end either.
    CountingTask task(5, 200);
    task.start();
    task.stop();
    settle(&task);
    // Only catches a start that survives the stop; cannot prove its absence.
    QTest::qWait(400);
    QCOMPARE(task.steps.load(), 0);
    QCOMPARE(task.ends.load(), 0);
}

void TestAbstractTask::shutdownEndsARunningTask()
{
    auto *task = new CountingTask(1);
    task->start();
    QTRY_VERIFY(task->steps.load() > 0);
    QThread *thread = task->thread();
    task->shutdown();
    // Compared without settle, because shutdown itself must wait until end has run and the thread
    // has finished.
    QCOMPARE(task->ends.load(), 1);
    QVERIFY(thread->isFinished());
    const int steps = task->steps.load();
    task->start(); // goes nowhere: the thread has ended
    QTest::qWait(20);
    QCOMPARE(task->steps.load(), steps);
    task->shutdown(); // a second call does nothing
    QCOMPARE(task->ends.load(), 1);
    delete task;
}

void TestAbstractTask::initializeMeetsAtTheBarrier()
{
    // Three parties: both tasks and this thread. Each task must run init before it waits, so the
    // counts are read right after the barrier opens.
    Barrier barrier(3);
    CountingTask first;
    CountingTask second;
    first.initialize(&barrier);
    second.initialize(&barrier);
    barrier.wait();
    QCOMPARE(first.inits.load(), 1);
    QCOMPARE(second.inits.load(), 1);
    settle(&first);
    settle(&second);
    QCOMPARE(first.elsewhere.load() + second.elsewhere.load(), 0);
}

ORV_TEST_MAIN(TestAbstractTask)
#include "tst_abstracttask.moc"

/*
 * Checks how ApplicationExit keeps quit requests and the exit status that run() returns. That
 * state belongs to the process and outlives a test, so it is reset before each test and after the
 * last.
 */
#include "Common/ApplicationExit.h"

#include "TestEnvironment.h"

#include <QThread>
#include <QTimer>

class TestApplicationExit : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanupTestCase();
    void quitBeforeTheLoopIsKept();
    void loopEndsOnAQuitFromAnotherThread();
    void firstFailureStatusStays();
};

void TestApplicationExit::init()
{
    ApplicationExit::reset();
}

void TestApplicationExit::cleanupTestCase()
{
    ApplicationExit::reset();
}

void TestApplicationExit::quitBeforeTheLoopIsKept()
{
    // A quit handled by a nested loop before the program's loop runs: Qt
    // alone would forget it and run() would never return.
    ApplicationExit::quitLater(0);
    QEventLoop nested;
    QTimer::singleShot(0, &nested, &QEventLoop::quit);
    nested.exec();
    QVERIFY(ApplicationExit::quitRequested());
    QCOMPARE(ApplicationExit::run(), 0);
}

void TestApplicationExit::loopEndsOnAQuitFromAnotherThread()
{
    // The status set first wins over the 0 that the other thread passes to quitLater().
    ApplicationExit::setStatus(3);
    QThread *thread = QThread::create([] { ApplicationExit::quitLater(0); });
    thread->start();
    QCOMPARE(ApplicationExit::run(), 3);
    // run() can return before the thread function has ended, and a QThread must not be deleted
    // while it runs.
    thread->wait();
    delete thread;
}

void TestApplicationExit::firstFailureStatusStays()
{
    ApplicationExit::setStatus(0);
    QCOMPARE(ApplicationExit::status(), 0);
    ApplicationExit::setStatus(2);
    // The status is already 2, so neither 5 nor the later 0 replaces it.
    ApplicationExit::setStatus(5);
    ApplicationExit::setStatus(0);
    QCOMPARE(ApplicationExit::status(), 2);
}

ORV_TEST_MAIN(TestApplicationExit)
#include "tst_applicationexit.moc"

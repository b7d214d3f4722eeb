// The termination semaphore's watch: a post ends the program, also one that
// came before the watch began.
#include "app/ApplicationDaemonWin32.h"

#include "Common/ApplicationExit.h"

#include "TerminationSemaphore.h"
#include "TestEnvironment.h"
#include "WaitFor.h"

class TestApplicationDaemon : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void postEndsTheProgram_data();
    void postEndsTheProgram();
};

void TestApplicationDaemon::init()
{
    ApplicationExit::reset();
}

void TestApplicationDaemon::cleanup()
{
    ApplicationExit::reset();
    qunsetenv("TerminateSignal");
}

void TestApplicationDaemon::postEndsTheProgram_data()
{
    QTest::addColumn<bool>("before"); // posted before the watch began
    QTest::newRow("posted while it watches") << false;
    // Taken in the start-up's own thread, as a signal's handler takes a
    // signal: the start-up's check of an end sees it before the mode begins.
    QTest::newRow("posted before") << true;
}

void TestApplicationDaemon::postEndsTheProgram()
{
    QFETCH(bool, before);
    OrvTest::TerminationSemaphore semaphore;
    QVERIFY(semaphore.isValid());
    qputenv("TerminateSignal", semaphore.variableValue());
    if (before)
        semaphore.post();
    ApplicationDaemonWin32 daemon;
    if (before) {
        QVERIFY(ApplicationExit::stopRequested());
    } else {
        QVERIFY(!ApplicationExit::stopRequested());
        semaphore.post();
        QVERIFY(OrvTest::waitFor([] { return ApplicationExit::stopRequested(); }));
    }
    QVERIFY(OrvTest::waitFor([] { return ApplicationExit::quitRequested(); }));
}

ORV_TEST_MAIN(TestApplicationDaemon)
#include "tst_applicationdaemon.moc"

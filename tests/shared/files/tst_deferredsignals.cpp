#include "files/DeferredSignals.h"
#include "files/StopRequest.h"

#include "TestEnvironment.h"

#include <QtTest>

#include <atomic>
#include <csignal>
#include <dlfcn.h>

namespace {

// The signal that the next change of its own action meets, as if it came
// from outside just then: just before the change, or just after it. 0: none.
std::atomic<int> signalAtChange{0};
std::atomic<bool> signalAfterChange{false};

std::atomic<int> handled{0};

void countCaught(int)
{
    ++handled;
}

// Gives signal the test's counting handler, reset by its first signal when
// resets; or ignores signal.
void setAction(int signal, bool ignore, bool resets = false)
{
    struct sigaction action = {};
    action.sa_handler = ignore ? SIG_IGN : countCaught;
    sigemptyset(&action.sa_mask);
    action.sa_flags = resets ? SA_RESETHAND : 0;
    QVERIFY(sigaction(signal, &action, nullptr) == 0);
}

// The handler of signal now: the test's, SIG_DFL or SIG_IGN.
QString actionOf(int signal)
{
    struct sigaction action = {};
    if (sigaction(signal, nullptr, &action) != 0 || (action.sa_flags & SA_SIGINFO) != 0)
        return QStringLiteral("unknown");
    if (action.sa_handler == SIG_DFL)
        return QStringLiteral("default");
    if (action.sa_handler == SIG_IGN)
        return QStringLiteral("ignored");
    return action.sa_handler == countCaught ? QStringLiteral("the test's") : QStringLiteral("another");
}

const int Signal = SIGTERM;

} // namespace

// Every sigaction() of this process, DeferredSignals' too, comes here: a
// signal armed with signalAtChange is raised around the change of its action.
extern "C" int sigaction(int signal, const struct sigaction *action, struct sigaction *earlier) noexcept
{
    using Call = int (*)(int, const struct sigaction *, struct sigaction *);
    static const Call real = reinterpret_cast<Call>(dlsym(RTLD_NEXT, "sigaction"));
    int armed = signal;
    const bool meets = action && signalAtChange.compare_exchange_strong(armed, 0);
    if (meets && !signalAfterChange)
        std::raise(signal);
    const int result = real(signal, action, earlier);
    if (meets && signalAfterChange)
        std::raise(signal);
    return result;
}

// A writer's hold of SIGINT, SIGTERM and SIGHUP, seen from the program that
// it runs in: what comes of a signal during the write, and at the very moment
// when the writer takes the signal over.
class TestDeferredSignals : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void signalDuringTheWrite_data();
    void signalDuringTheWrite();
    void signalAtTheTakeOver_data();
    void signalAtTheTakeOver();

private:
    struct sigaction started_ = {};
};

void TestDeferredSignals::initTestCase()
{
    QVERIFY(sigaction(Signal, nullptr, &started_) == 0);
}

void TestDeferredSignals::init()
{
    StopRequest::reset();
    handled = 0;
}

// A row that failed may leave its signal armed.
void TestDeferredSignals::cleanup()
{
    signalAtChange = 0;
}

void TestDeferredSignals::cleanupTestCase()
{
    StopRequest::reset();
    sigaction(Signal, &started_, nullptr);
}

void TestDeferredSignals::signalDuringTheWrite_data()
{
    QTest::addColumn<bool>("ignored");     // the program ignores the signal, else its handler takes it
    QTest::addColumn<bool>("askedBefore"); // the program was asked to end before the write
    QTest::addColumn<QString>("actionDuring");
    QTest::addColumn<int>("caughtDuring"); // how often the program's handler ran during the write
    QTest::addColumn<int>("caughtAfter");

    QTest::newRow("taken by the program's handler after the write") << false << false << "another" << 0 << 1;
    QTest::newRow("a program already asked to end holds nothing") << false << true << "the test's" << 1 << 1;
    QTest::newRow("an ignored signal stays ignored") << true << false << "ignored" << 0 << 0;
}

// A signal that comes during the write is a stop request at once, and the
// program's own action takes it after the write: its handler runs then, an
// ignored signal stays ignored and asks for nothing. A program already
// asked to end lands nothing anyway: its handler takes the signal at once.
void TestDeferredSignals::signalDuringTheWrite()
{
    QFETCH(bool, ignored);
    QFETCH(bool, askedBefore);
    QFETCH(QString, actionDuring);
    QFETCH(int, caughtDuring);
    QFETCH(int, caughtAfter);
    setAction(Signal, ignored);
    if (askedBefore)
        StopRequest::request(SIGINT);
    const QString action = actionOf(Signal);
    {
        const DeferredSignals write;
        QCOMPARE(actionOf(Signal), actionDuring);
        std::raise(Signal);
        QCOMPARE(int(handled), caughtDuring);
        QCOMPARE(StopRequest::isRequested(), askedBefore || !ignored);
    }
    QCOMPARE(int(handled), caughtAfter);
    QCOMPARE(actionOf(Signal), action);
}

void TestDeferredSignals::signalAtTheTakeOver_data()
{
    QTest::addColumn<bool>("ignored"); // else a handler that resets itself on its signal
    QTest::addColumn<bool>("after");   // the signal just after the writer's action is in, else just before
    QTest::addColumn<QString>("actionAfter");
    QTest::addColumn<int>("caught");

    QTest::newRow("a handler that resets itself, a signal just before the take-over")
        << false << false << "default" << 1;
    QTest::newRow("ignored, a signal just after the take-over") << true << true << "ignored" << 0;
}

// The writer takes each signal's action over in one step: a handler that
// the signal reset just before is not brought back after the write, and an
// ignored signal that comes before the program's action is back stays
// ignored, asking for nothing.
void TestDeferredSignals::signalAtTheTakeOver()
{
    QFETCH(bool, ignored);
    QFETCH(bool, after);
    QFETCH(QString, actionAfter);
    QFETCH(int, caught);
    setAction(Signal, ignored, true);
    signalAfterChange = after;
    signalAtChange = Signal;
    {
        const DeferredSignals write;
        QCOMPARE(int(signalAtChange), 0);
    }
    QCOMPARE(int(handled), caught);
    QCOMPARE(actionOf(Signal), actionAfter);
    QVERIFY(!StopRequest::isRequested());
}

ORV_TEST_MAIN(TestDeferredSignals)
#include "tst_deferredsignals.moc"

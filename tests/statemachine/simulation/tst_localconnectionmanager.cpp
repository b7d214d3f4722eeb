/*
 * Runs a LocalConnectionManager over a real local socket against a FakeSimulationBlock. In most
 * tests the block listens first, the client connects with parameters() and the bytes the block
 * sends come back as newData signals, which Received stores for comparison. Delivery depends on
 * the event loop, so the tests wait for a condition with waitFor, or for a fixed time where they
 * must show that nothing more happens.
 */
#include "simulation/LocalConnectionManager.h"

#include "Common/ApplicationExit.h"

#include "FakeSimulationBlock.h"
#include "TestEnvironment.h"
#include "WaitFor.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using OrvTest::FakeSimulationBlock;
using OrvTest::waitFor;

namespace {

// Collects what the client hands on.
struct Received
{
    QList<QByteArray> frames;
    QStringList errors;

    // The lambdas capture this, so the object must stay at its address while signals arrive; a
    // copy would not receive them.
    explicit Received(LocalConnectionManager &client)
    {
        QObject::connect(&client, &LocalConnectionManager::newData,
                         [this](QSharedPointer<QByteArray> data) { frames << *data; });
        // QOverload picks the signal by its argument type, which an overloaded name needs.
        QObject::connect(&client, QOverload<QString>::of(&LocalConnectionManager::error),
                         [this](const QString &message) { errors << message; });
    }
};

// bytesToRead is the frame size, and 0 means unframed. Quitting is off by default, so a test that
// closes the connection does not ask the program to end unless it says so.
ConnectionParameters parameters(const QString &name, int bytesToRead, bool quitOnDisconnect = false)
{
    ConnectionParameters p;
    p.name = name;
    p.bytesToRead = bytesToRead;
    p.quitOnDisconnect = quitOnDisconnect;
    return p;
}

// A socket file that no server listens on, as a crashed server leaves it.
bool makeStaleSocketFile(const QString &path)
{
    // bind creates the file and close leaves it in place. As listen is not called, a client finds
    // the path but its connection is refused.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    const bool bound = bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    close(fd);
    return bound;
}

} // namespace

class TestLocalConnectionManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void retriesSilentlyUntilTheServerAppears_data();
    void retriesSilentlyUntilTheServerAppears();
    void cutsTheStreamIntoWholeFrames_data();
    void cutsTheStreamIntoWholeFrames();
    void unframedModeHandsOnEverythingAvailable();
    void secondConnectWhileConnectedChangesNothing();
    void peerClosingEndsTheProgramOnlyWhenAsked_data();
    void peerClosingEndsTheProgramOnlyWhenAsked();
    void writesReachThePeer();
};

void TestLocalConnectionManager::init()
{
    // The quit request and the status are shared by the whole process, so a quit asked for in one
    // row would still be seen in the next.
    ApplicationExit::reset();
}

void TestLocalConnectionManager::retriesSilentlyUntilTheServerAppears_data()
{
    QTest::addColumn<bool>("staleFile");
    QTest::newRow("no socket file") << false;
    QTest::newRow("stale socket file") << true;
}

void TestLocalConnectionManager::retriesSilentlyUntilTheServerAppears()
{
    QFETCH(bool, staleFile);
    const QString name = FakeSimulationBlock::uniqueName();
    // On Unix, Qt looks for a local socket name without a slash in the temporary directory, so the
    // file has to lie there for the client to meet it.
    if (staleFile)
        QVERIFY(makeStaleSocketFile(QDir::tempPath() + QLatin1Char('/') + name));
    LocalConnectionManager client;
    Received received(client);
    // The spy is in place before the connect, so no early signal can be missed.
    QSignalSpy done(&client, &LocalConnectionManager::connectionDone);
    client.connectToServer(parameters(name, 4));
    // Several retry periods pass without a server and without a message.
    QTest::qWait(3 * LocalConnectionManager::RetryIntervalMs);
    QCOMPARE(done.count(), 0);
    QVERIFY(received.errors.isEmpty());

    FakeSimulationBlock block;
    // In the stale row the old file still occupies this path, so listening has to get past it.
    QVERIFY(block.listen(name));
    QVERIFY(waitFor([&] { return done.count() == 1; }));
    QVERIFY(block.waitForClient());
    QVERIFY(received.errors.isEmpty());
}

void TestLocalConnectionManager::cutsTheStreamIntoWholeFrames_data()
{
    QTest::addColumn<int>("frameSize");
    QTest::addColumn<QList<QByteArray>>("writes");
    QTest::addColumn<QList<QByteArray>>("frames");
    // The first write fills two frames of 8 and leaves QRST, which the second write completes.
    QTest::newRow("20 bytes at once, then 4 more")
        << 8 << QList<QByteArray>{"ABCDEFGHIJKLMNOPQRST", "UVWX"}
        << QList<QByteArray>{"ABCDEFGH", "IJKLMNOP", "QRSTUVWX"};
    QTest::newRow("one frame split over three writes")
        << 5 << QList<QByteArray>{"ab", "c", "de"} << QList<QByteArray>{"abcde"};
    QTest::newRow("frames merged with a partial one")
        << 3 << QList<QByteArray>{"abcdefg", "hi"} << QList<QByteArray>{"abc", "def", "ghi"};
    // The bytes ef must stay with the client and not be handed on as a short frame.
    QTest::newRow("a tail that never completes")
        << 4 << QList<QByteArray>{"abcdef"} << QList<QByteArray>{"abcd"};
}

void TestLocalConnectionManager::cutsTheStreamIntoWholeFrames()
{
    QFETCH(int, frameSize);
    QFETCH(QList<QByteArray>, writes);
    QFETCH(QList<QByteArray>, frames);
    FakeSimulationBlock block;
    QVERIFY(block.listen());
    LocalConnectionManager client;
    Received received(client);
    client.connectToServer(parameters(block.serverName(), frameSize));
    QVERIFY(block.waitForClient());
    for (const QByteArray &bytes : writes) {
        block.send(bytes);
        // Each write is seen by the client before the next one goes out.
        QTest::qWait(50);
    }
    // A surplus frame also ends this wait, so the comparison below can show the complete lists
    // instead of a timeout.
    QVERIFY(waitFor([&] { return received.frames.size() >= frames.size(); }));
    // The wait above ends at the expected count; this pause gives a surplus frame time to show up.
    QTest::qWait(50);
    QCOMPARE(received.frames, frames);
    QVERIFY(received.errors.isEmpty());
}

void TestLocalConnectionManager::unframedModeHandsOnEverythingAvailable()
{
    FakeSimulationBlock block;
    QVERIFY(block.listen());
    LocalConnectionManager client;
    Received received(client);
    client.connectToServer(parameters(block.serverName(), 0));
    QVERIFY(block.waitForClient());
    block.send("0123456789");
    QVERIFY(waitFor([&] { return !received.frames.isEmpty(); }));
    // The wait ends with the first signal, so all ten bytes must come in that one.
    QCOMPARE(received.frames, QList<QByteArray>{"0123456789"});
}

void TestLocalConnectionManager::secondConnectWhileConnectedChangesNothing()
{
    FakeSimulationBlock block;
    QVERIFY(block.listen());
    LocalConnectionManager client;
    Received received(client);
    client.connectToServer(parameters(block.serverName(), 2));
    QVERIFY(block.waitForClient());
    // waitForClient speaks for the block's side only. The client must be connected as well, or the
    // second call would not meet an established connection.
    QVERIFY(waitFor([&] { return client.state() == QLocalSocket::ConnectedState; }));
    // These parameters differ in both name and frame size. If they took effect, the link would go
    // elsewhere or abcd would arrive unframed; ab and cd show that the first ones still hold.
    client.connectToServer(parameters(QStringLiteral("elsewhere"), 0));
    QCOMPARE(client.state(), QLocalSocket::ConnectedState);
    block.send("abcd");
    QVERIFY(waitFor([&] { return received.frames.size() == 2; }));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(received.frames, (QList<QByteArray>{"ab", "cd"}));
}

void TestLocalConnectionManager::peerClosingEndsTheProgramOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("quitOnDisconnect");
    QTest::newRow("quit on disconnect") << true;
    QTest::newRow("stay") << false;
}

void TestLocalConnectionManager::peerClosingEndsTheProgramOnlyWhenAsked()
{
    QFETCH(bool, quitOnDisconnect);
    FakeSimulationBlock block;
    QVERIFY(block.listen());
    LocalConnectionManager client;
    client.connectToServer(parameters(block.serverName(), 4, quitOnDisconnect));
    QVERIFY(block.waitForClient());
    QVERIFY(waitFor([&] { return client.state() == QLocalSocket::ConnectedState; }));
    block.closeClient();
    QVERIFY(waitFor([&] { return client.state() == QLocalSocket::UnconnectedState; }));
    QTest::qWait(50); // the quit is posted
    QCOMPARE(ApplicationExit::quitRequested(), quitOnDisconnect);
    // A peer that closes is a normal end, so the status is 0 whether or not a quit was requested.
    QCOMPARE(ApplicationExit::status(), 0);
}

void TestLocalConnectionManager::writesReachThePeer()
{
    FakeSimulationBlock block;
    QVERIFY(block.listen());
    LocalConnectionManager client;
    Received received(client);
    client.connectToServer(parameters(block.serverName(), 4));
    QVERIFY(block.waitForClient());
    QVERIFY(waitFor([&] { return client.state() == QLocalSocket::ConnectedState; }));
    // Both forms of write are used, one taking a byte array and one a pointer with a length. Their
    // 5 and 6 bytes must arrive in order as the 11 read below.
    client.write(QByteArray("hello"));
    client.write(" world", 6);
    QCOMPARE(block.read(11), QByteArray("hello world"));
    QVERIFY(received.errors.isEmpty());
}

ORV_TEST_MAIN(TestLocalConnectionManager)
#include "tst_localconnectionmanager.moc"

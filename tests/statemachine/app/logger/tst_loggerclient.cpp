// The client of the outside logger: the texts and the wire form of its
// records, sending them, and starting and stopping the logger against a
// fake logger server (in the test) and a fake logger program.
#include "TestEnvironment.h"
#include "WaitFor.h"

#include "app/logger/LogConnection.h"
#include "app/logger/LogMessage.h"
#include "app/logger/LoggerStarter.h"
#include "app/logger/RawString.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QLocalServer>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <iostream>
#include <sstream>

namespace {

// Upper bound in milliseconds for waits on a signal or a file. The launch test relies on it as
// well: the logger has to be reached within these 20 seconds.
const int WaitMs = 20000;

// The process id keeps test programs running side by side apart, and the counter keeps names
// within one run apart, for example "orv-logger-send-4711-2". Two servers with one name would take
// each other's connections.
QString uniqueServerName(const char *role)
{
    static int count = 0;
    return QStringLiteral("orv-logger-%1-%2-%3").arg(QLatin1String(role)).arg(QCoreApplication::applicationPid())
        .arg(++count);
}

// The logger's side: a local server that keeps what it receives.
struct FakeLoggerServer
{
    // The handler is connected before the server listens, so no connection can go uncounted. The
    // counters change only while the event loop runs, which is why the tests read them after a
    // QTRY macro or a wait.
    explicit FakeLoggerServer(const QString &name)
    {
        QObject::connect(&server, &QLocalServer::newConnection, [this] {
            QLocalSocket *socket = server.nextPendingConnection();
            ++connections;
            // Appended rather than replaced, because a local socket is a byte stream and one
            // record may arrive in several pieces.
            QObject::connect(socket, &QLocalSocket::readyRead, [this, socket] { received += socket->readAll(); });
            QObject::connect(socket, &QLocalSocket::disconnected, [this] { ++disconnections; });
        });
        // A socket file left by a crashed run would make listen() fail on Unix.
        QLocalServer::removeServer(name);
        if (!server.listen(name))
            QTest::qFail(qPrintable(server.errorString()), __FILE__, __LINE__);
    }

    QLocalServer server;
    int connections = 0;
    int disconnections = 0;
    QByteArray received;
};

// What RawString::printDebug writes to standard output.
QString printed(const RawString &text, int index)
{
    std::ostringstream out;
    // This catches only what goes through std::cout. The old buffer has to be put back before
    // "out" is destroyed, or std::cout would be left with a dangling pointer.
    std::streambuf *old = std::cout.rdbuf(out.rdbuf());
    text.printDebug(index);
    std::cout.rdbuf(old);
    return QString::fromStdString(out.str());
}

} // namespace

// The tests climb from the text (RawString) through the record (LogMessage) to the connection and
// the starter. Each server name is made afresh, so the tests do not meet on a socket; only the
// launch test sets environment variables, for the program it starts.
class TestLoggerClient : public QObject
{
    Q_OBJECT
private slots:
    void rawStringReadFrom_data();
    void rawStringReadFrom();
    void rawStringCopies();
    void rawStringPrintDebug_data();
    void rawStringPrintDebug();
    void recordBytes_data();
    void recordBytes();
    void sendMessage();
    void startWithTheLoggerRunning();
    void startLaunchesTheProgramThenStopEndsIt();
    void launchEndsAtTheTimeLimitAndStopsTrying();
    void programThatCannotStartEndsAtOnce();
    void stopWithTheLoggerRunning();
    void stopWithoutLogger();
};

void TestLoggerClient::rawStringReadFrom_data()
{
    QTest::addColumn<QByteArray>("input");
    // Bytes taken from the stream, the closing NUL included: "a\0b" counts 2 and leaves "b".
    QTest::addColumn<int>("read");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<int>("status");
    const int ok = QDataStream::Ok;
    // The size is given because a QByteArray made from the bare literal would stop at the first
    // NUL.
    QTest::newRow("letter, NUL, letter") << QByteArray("a\0b", 3) << 2 << QByteArray("a") << QByteArray("b") << ok;
    QTest::newRow("only a NUL") << QByteArray(1, '\0') << 1 << QByteArray() << QByteArray() << ok;
    const int pastEnd = QDataStream::ReadPastEnd;
    // Without a NUL the letters read so far are kept, and only the stream's status tells that the
    // text was cut short.
    QTest::newRow("stream ends first") << QByteArray("abc") << 3 << QByteArray("abc") << QByteArray() << pastEnd;
    QTest::newRow("empty stream") << QByteArray() << 0 << QByteArray() << QByteArray() << pastEnd;
    const QByteArray longest(RawString::MaxLength, 'x');
    // MaxLength does not count the NUL, so the longest text takes MaxLength + 1 bytes.
    QTest::newRow("longest text") << longest + '\0' + 'z' << RawString::MaxLength + 1 << longest << QByteArray("z")
                                  << ok;
    // The byte after MaxLength letters, here "y", is read and dropped because it is not the NUL.
    // Reading stops there and does not skip to the end of the text: "z" and its NUL stay in the
    // stream, which is marked corrupt.
    QTest::newRow("longer than the cap") << longest + "yz" + '\0' << RawString::MaxLength + 1 << longest
                                         << QByteArray("z") + '\0' << int(QDataStream::ReadCorruptData);
}

void TestLoggerClient::rawStringReadFrom()
{
    QFETCH(QByteArray, input);
    QFETCH(int, read);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, left);
    QFETCH(int, status);
    QDataStream stream(input);
    // Starts with a text, so that the rows with an empty result show that the old one is really
    // replaced.
    RawString string("old text");
    QCOMPARE(string.readFrom(stream), read);
    QCOMPARE(QByteArray(string.data()), text);
    QCOMPARE(int(stream.status()), status);
    stream.resetStatus();
    // Read from the device itself, which shows that readFrom took no more bytes than it reported.
    QCOMPARE(stream.device()->readAll(), left);
}

void TestLoggerClient::rawStringCopies()
{
    RawString first("first");
    RawString copy(first);
    // Changing the original after the copy proves that the two do not share their characters.
    first = "changed";
    QCOMPARE(QByteArray(copy.data()), QByteArray("first"));
    copy = copy; // changes nothing
    QCOMPARE(QByteArray(copy.data()), QByteArray("first"));
    copy = first;
    // Assigning null is allowed and gives an empty text; the copy made just before must keep
    // "changed".
    first = nullptr;
    QCOMPARE(QByteArray(copy.data()), QByteArray("changed"));
    QCOMPARE(first.length(), 0);
}

void TestLoggerClient::rawStringPrintDebug_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("output");
    const QString overflow = QStringLiteral("printDebug(i) ha sforato!!\n");
    QTest::newRow("first") << 0 << "a\n";
    QTest::newRow("last") << 2 << "c\n";
    // "abc" has the indexes 0 to 2, so 3 is already out of range: the closing NUL is not printable
    // by index.
    QTest::newRow("length") << 3 << overflow;
    QTest::newRow("negative") << -1 << overflow;
}

void TestLoggerClient::rawStringPrintDebug()
{
    QFETCH(int, index);
    QFETCH(QString, output);
    QCOMPARE(printed(RawString("abc"), index), output);
}

void TestLoggerClient::recordBytes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QByteArray>("bytes");
    // The record is a 4-byte length, a 4-byte type, both little-endian, then the two texts, each
    // with its NUL. The length covers the texts only: "ab" takes 3 bytes and the empty text 1, so
    // it is 4 and the whole record 12 bytes.
    QTest::newRow("two letters and nothing") << 1 << QByteArray("ab") << QByteArray()
                                             << QByteArray("\x04\0\0\0\x01\0\0\0ab\0\0", 12);
    QTest::newRow("stop request") << 2 << QByteArray() << QByteArray() << QByteArray("\x02\0\0\0\x02\0\0\0\0\0", 10);
    // A type above 255 shows the byte order: 300 is 0x012c and goes out as 2c 01 00 00.
    QTest::newRow("both texts") << 300 << QByteArray("x") << QByteArray("yz")
                                << QByteArray("\x05\0\0\0\x2c\x01\0\0x\0yz\0", 13);
}

void TestLoggerClient::recordBytes()
{
    QFETCH(int, type);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QByteArray, bytes);
    const LogMessage message(type, RawString(first.constData()), RawString(second.constData()));
    // The 8 bytes are the header, which the length leaves out: 13 bytes in all give a length of 5.
    QCOMPARE(qint64(message.length) + 8, qint64(bytes.size()));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QCOMPARE(message.writeTo(&buffer), qint64(bytes.size()));
    QCOMPARE(buffer.data(), bytes);
    // Only the size is compared here; the bytes of a stop request are checked where a server
    // receives one.
    if (type == LogMessage::Stop)
        QCOMPARE(LogMessage::stopRequest().writeTo(&buffer), qint64(bytes.size()));
}

void TestLoggerClient::sendMessage()
{
    const auto record = QSharedPointer<LogMessage>::create(7, RawString("hello"), RawString("world"));
    // sendMessage refuses a record of type 0, as it does a null pointer.
    const auto none = QSharedPointer<LogMessage>::create(0, RawString("a"), RawString("b"));

    LogConnection unconnected;
    QSignalSpy errors(&unconnected, QOverload<QString>::of(&LogConnection::error));
    QVERIFY(!unconnected.sendMessage(record));
    unconnected.connectToLogger(uniqueServerName("nobody"));
    // A failed connection is told by the error signal, which may come only after the call has
    // returned, hence the retrying compare.
    QTRY_COMPARE(errors.count(), 1);
    QVERIFY(!errors.first().first().toString().isEmpty());

    FakeLoggerServer logger(uniqueServerName("send"));
    LogConnection connection;
    // The receiver's slot runs once the connection is made.
    QPointer<QObject> receiver = new QObject;
    connection.connectToLogger(logger.server.serverName(), receiver, SLOT(deleteLater()));
    QTRY_VERIFY(receiver.isNull());
    QCOMPARE(connection.socket()->state(), QLocalSocket::ConnectedState);
    QVERIFY(!connection.sendMessage(none));
    QVERIFY(!connection.sendMessage({}));
    QVERIFY(connection.sendMessage(record));
    // "hello" and "world" take 6 bytes each with their NUL: length 12 (0x0c), 20 bytes with the
    // header.
    const QByteArray expected = QByteArray("\x0c\0\0\0\x07\0\0\0hello\0world\0", 20);
    QTRY_COMPARE(logger.received, expected);
    // Leaves time for stray bytes to arrive, which the first compare could have missed.
    QTest::qWait(50);
    QCOMPARE(logger.received, expected); // nothing of the refused records
}

// One connection attempt, and done once.
void TestLoggerClient::startWithTheLoggerRunning()
{
    FakeLoggerServer logger(uniqueServerName("running"));
    // The program does not exist, so the starter can only succeed by finding the running server.
    LoggerStarter starter(QStringLiteral("/nonexistent/logger"), logger.server.serverName(),
                          LoggerStarter::StartMode, 2);
    QSignalSpy done(&starter, &LoggerStarter::done);
    // Qt Test fails the test if an announced message never comes, so these lines also check which
    // way the starter took.
    QTest::ignoreMessage(QtDebugMsg, "Logger is already ON");
    starter.startLoggerAndWait();
    // Compared without running the event loop: with a logger already there, done is emitted before
    // startLoggerAndWait returns.
    QCOMPARE(done.count(), 1);
    QVERIFY(starter.isConnected());
    QTRY_COMPARE(logger.connections, 1);
    QTest::qWait(300);
    QCOMPARE(logger.connections, 1);
    QCOMPARE(done.count(), 1);
}

// The program is started with the server name as its one argument, even a
// name that a shell would split or run; attempts go on until it serves.
// The stop request then ends it.
void TestLoggerClient::startLaunchesTheProgramThenStopEndsIt()
{
    QTemporaryDir folder;
    const QString report = folder.filePath(QStringLiteral("report.txt"));
    // The launched program inherits these variables, so they have to be set before the starter
    // runs.
    qputenv("ORV_FAKE_LOGGER_REPORT", QFile::encodeName(report));
    // The program serves only after this delay, so attempts made earlier find no server and have
    // to be repeated.
    qputenv("ORV_FAKE_LOGGER_DELAY_MS", "800");
    const QString name = uniqueServerName("launch") + QStringLiteral(" $(touch hacked); \"x\"");
    LoggerStarter starter(QStringLiteral(ORV_FAKE_LOGGER), name, LoggerStarter::StartMode, 60);
    QSignalSpy done(&starter, &LoggerStarter::done);
    QTest::ignoreMessage(QtDebugMsg, "Logger is not alreay ON try to launch");
    QTest::ignoreMessage(QtDebugMsg, "Logger is ON");
    starter.startLoggerAndWait();
    QCOMPARE(done.count(), 0); // the launch follows
    QVERIFY(done.wait(WaitMs));
    QVERIFY(starter.isConnected());
    QCOMPARE(starter.state(), int(LoggerStarter::Launch));
    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The fake program writes one argument per line, so a single line with the whole name proves
    // that the name was not split.
    QCOMPARE(QString::fromUtf8(file.readAll()), name + QLatin1Char('\n'));
    // A shell given this name would have run the touch command and left the file in the current
    // folder.
    QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("hacked"))));

    // Stopping launches nothing, so the program's path may be empty.
    LoggerStarter stopper(QString(), name, LoggerStarter::StopMode, 0);
    QSignalSpy stopped(&stopper, &LoggerStarter::done);
    QTest::ignoreMessage(QtDebugMsg, "Logger is OFF");
    stopper.startLoggerAndWait();
    QVERIFY(stopped.wait(WaitMs));
    // The report is written by another process, possibly after the stopper is done, so the file is
    // read again from its start until the line appears.
    QVERIFY(OrvTest::waitFor([&] { return file.seek(0) && file.readAll().endsWith("stopped\n"); }, WaitMs));
    QCOMPARE(done.count(), 1); // the logger going away later settles nothing again
}

// A logger that never serves: the launch ends at the time limit, and no
// attempt follows (a server made afterwards sees no connection).
void TestLoggerClient::launchEndsAtTheTimeLimitAndStopsTrying()
{
    // This program starts without error but ends at once and never serves, so the launch itself
    // succeeds and only the time limit can end the attempts.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("true"));
    QVERIFY(!program.isEmpty());
    const QString name = uniqueServerName("limit");
    LoggerStarter starter(program, name, LoggerStarter::StartMode, 1);
    QSignalSpy done(&starter, &LoggerStarter::done);
    QTest::ignoreMessage(QtDebugMsg, "Logger is not alreay ON try to launch");
    QTest::ignoreMessage(QtDebugMsg, "Logger is OFF");
    starter.startLoggerAndWait();
    QVERIFY(done.wait(WaitMs));
    QVERIFY(!starter.isConnected());
    // Takes the very name the starter was trying, so an attempt still pending would show up as a
    // connection.
    FakeLoggerServer late(name);
    QTest::qWait(500);
    QCOMPARE(late.connections, 0);
    QCOMPARE(done.count(), 1);
}

void TestLoggerClient::programThatCannotStartEndsAtOnce()
{
    const QString name = uniqueServerName("missing");
    LoggerStarter starter(QStringLiteral("/nonexistent/logger"), name, LoggerStarter::StartMode, 0);
    QSignalSpy done(&starter, &LoggerStarter::done);
    QTest::ignoreMessage(QtDebugMsg, "Logger is not alreay ON try to launch");
    QTest::ignoreMessage(QtDebugMsg, "Logger is OFF");
    starter.startLoggerAndWait();
    // Unlike in the time limit test the program never starts, and that alone has to settle the
    // launch as failed.
    QVERIFY(done.wait(WaitMs));
    FakeLoggerServer late(name);
    QTest::qWait(800); // past the first attempt of a launch
    QCOMPARE(late.connections, 0);
    QCOMPARE(done.count(), 1);
}

// The ten-byte stop record reaches the logger, then the client disconnects.
void TestLoggerClient::stopWithTheLoggerRunning()
{
    FakeLoggerServer logger(uniqueServerName("stop"));
    LoggerStarter stopper(QString(), logger.server.serverName(), LoggerStarter::StopMode, 0);
    QSignalSpy done(&stopper, &LoggerStarter::done);
    QTest::ignoreMessage(QtDebugMsg, "Logger is OFF");
    stopper.startLoggerAndWait();
    QVERIFY(done.wait(WaitMs));
    // Waiting for the disconnect first makes the received bytes final, so the compare below would
    // also catch anything sent after the stop record.
    QTRY_COMPARE(logger.disconnections, 1);
    QCOMPARE(logger.received, QByteArray("\x02\0\0\0\x02\0\0\0\0\0", 10));
    QCOMPARE(logger.connections, 1);
    QCOMPARE(done.count(), 1);
}

void TestLoggerClient::stopWithoutLogger()
{
    LoggerStarter stopper(QString(), uniqueServerName("stopped"), LoggerStarter::StopMode, 0);
    QSignalSpy done(&stopper, &LoggerStarter::done);
    // Finding no logger is not an error when stopping: done still comes, once, with a message
    // different from the one after a real stop.
    QTest::ignoreMessage(QtDebugMsg, "Logger is already stopped");
    stopper.startLoggerAndWait();
    QVERIFY(done.wait(WaitMs));
    QCOMPARE(done.count(), 1);
}

ORV_TEST_MAIN(TestLoggerClient)
#include "tst_loggerclient.moc"

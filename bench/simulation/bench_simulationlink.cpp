// Steps per second of the simulation link: the real "Orvane -simulate -bgsim"
// on a small machine, driven by a block in this process, next to a raw
// local-socket ping-pong of the same frame sizes with a minimal Qt client.
// Goal: the link reaches at least half the ping-pong rate.
#include "Common/ApplicationSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdio>
#include <unistd.h>

namespace {

// Steps run before the timed ones; their rate is checked for failure and then dropped, so start-up
// costs stay out of the result.
const int WarmUpSteps = 2000;
const int MeasuredSteps = 50000;

// The server end of one connection and the child process at its other end. Both measurements go
// through the same run loop, so their rates differ by what the child does. The calls have an
// order: listen, start the process, accept, then read or run, because socket stays null until
// accept succeeds.
struct Peer
{
    QLocalServer server;
    QLocalSocket *socket = nullptr;
    QProcess process;

    bool accept(int timeoutMs)
    {
        if (!server.waitForNewConnection(timeoutMs))
            return false;
        // The server owns the returned socket as its child object, so nothing here deletes it.
        socket = server.nextPendingConnection();
        return socket != nullptr;
    }

    bool read(QByteArray &bytes, int size)
    {
        bytes.resize(size);
        int done = 0;
        while (done < size) {
            // Bytes already buffered must be taken before waiting, since waitForReadyRead waits
            // for new data. A reply may arrive in pieces: 9 bytes coming as 5 and 4 take two
            // rounds.
            if (socket->bytesAvailable() == 0 && !socket->waitForReadyRead(30000))
                return false;
            done += static_cast<int>(socket->read(bytes.data() + done, size - done));
        }
        return true;
    }

    // Ping-pong of steps frames; the rate in steps per second, 0 on failure.
    double run(const QByteArray &frame, int replySize, int steps)
    {
        QByteArray reply;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < steps; ++i) {
            socket->write(frame);
            // No event loop runs here, so the frame is pushed out explicitly.
            socket->flush();
            if (!read(reply, replySize))
                return 0;
        }
        // Nanoseconds become seconds first: 50000 steps in 2.5 s give 20000 steps/s.
        return steps / (timer.nsecsElapsed() / 1e9);
    }

    // Closes the connection first so that the child can notice and exit by itself; one still
    // running after 30 s is killed.
    void finish()
    {
        if (socket)
            socket->disconnectFromServer();
        if (!process.waitForFinished(30000))
            process.kill();
    }
};

// The process id keeps benchmarks running at the same time apart, and kind separates the two
// servers of one run: process 1234 gets "orv-bench-host-1234".
QString serverName(const char *kind)
{
    return QStringLiteral("orv-bench-%1-%2").arg(QLatin1String(kind)).arg(getpid());
}

double measure(Peer &peer, const QByteArray &frame, int replySize)
{
    if (peer.run(frame, replySize, WarmUpSteps) <= 0)
        return 0;
    return peer.run(frame, replySize, MeasuredSteps);
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir dir;
    // Set before the settings are used and before any child starts: children inherit the
    // environment, so they see the same temporary configuration directory.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    ApplicationSettings *settings = ApplicationSettings::instance();
    settings->initialise(ApplicationSettings::OrganisationName, ApplicationSettings::ApplicationName);
    settings->setCompilerType(QStringLiteral("GCC"));
    settings->setCompilerPath(QString());

    // The host: build, load, handshake.
    Peer host;
    // Listening comes before the start, so the name already exists when the child connects.
    host.server.listen(serverName("host"));
    host.process.setProcessChannelMode(QProcess::ForwardedChannels);
    host.process.start(QStringLiteral(ORV_ORVANE_EXECUTABLE),
                       {QStringLiteral("-simulate"), QStringLiteral("-channel"), host.server.serverName(),
                        QStringLiteral("-id"), QStringLiteral("1"), QStringLiteral("-path"), dir.path(),
                        QStringLiteral("-bgsim"), QStringLiteral(ORV_BENCH_DOCUMENT)});
    QByteArray handshake;
    if (!host.accept(300000) || !host.read(handshake, 12)) {
        std::fprintf(stderr, "the simulation host did not connect\n");
        return 1;
    }
    // The sizes are little-endian 32-bit values at offsets 4 and 8 of the handshake; the first
    // four bytes are not examined here.
    const int inputSize = qFromLittleEndian<qint32>(handshake.constData() + 4);
    const int outputSize = qFromLittleEndian<qint32>(handshake.constData() + 8);
    // With inputSize 8 and outputSize 4, a frame has 4 + 8 = 12 bytes and a reply 1 + 4 + 4 = 9.
    const QByteArray frame = QByteArray(4, '\0') + QByteArray(inputSize, '\x01');
    const int replySize = 1 + outputSize + 4;

    // The ping-pong client is told its sizes on the command line, so it can start only after the
    // host's handshake has given them.
    Peer echo;
    echo.server.listen(serverName("echo"));
    echo.process.start(QStringLiteral(ORV_BENCH_ECHO),
                       {echo.server.serverName(), QString::number(frame.size()), QString::number(replySize)});
    if (!echo.accept(30000)) {
        std::fprintf(stderr, "the ping-pong client did not connect\n");
        return 1;
    }

    const double pingPong = measure(echo, frame, replySize);
    const double link = measure(host, frame, replySize);
    echo.finish();
    host.finish();
    // Checked after both children are finished, so a failure leaves neither running; it also keeps
    // the division by pingPong below from dividing by zero.
    if (pingPong <= 0 || link <= 0) {
        std::fprintf(stderr, "a peer stopped answering\n");
        return 1;
    }
    std::printf("frames of %d bytes, replies of %d bytes, %d steps each\n", int(frame.size()), replySize,
                MeasuredSteps);
    std::printf("raw local-socket ping-pong: %10.0f steps/s\n", pingPong);
    std::printf("Orvane -simulate -bgsim:    %10.0f steps/s (%.2f of the ping-pong; goal >= 0.50)\n", link,
                link / pingPong);
    return 0;
}

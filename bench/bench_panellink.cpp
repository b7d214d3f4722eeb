// Input frames per second that LumetraGUI --simulate serves for a panel of
// 50 input ports, next to a raw local-socket ping-pong with a bare echo
// process exchanging the same sizes in the same run (the input frame out,
// an 8-byte answer back, in lock step). Goal: the designer reaches at least
// half of the raw ping-pong.
//
// The same with --debug, once the warm-up has filled the debug console (50
// lines a frame), next to the designer without the console. Goal: a full
// console keeps at least half of that speed.
//
//   bench_panellink [frames]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

const int HeaderSize = 8;
const int AnswerSize = 8;
const int Rounds = 3;
// Enough to fill the debug console several times over.
const int WarmUpFrames = 1000;

QByteArray word(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(value, bytes.data());
    return bytes;
}

// 20 integer, 20 real and 10 boolean inputs (250 bytes), one output.
QByteArray panelFile(int *inputSize)
{
    QByteArray inputs;
    *inputSize = 0;
    for (int i = 0; i < 50; ++i) {
        const char *type = i < 20 ? "integer-input" : i < 40 ? "real-input" : "boolean-input";
        *inputSize += i < 20 ? 4 : i < 40 ? 8 : 1;
        inputs += QByteArray("    <port name=\"in") + QByteArray::number(i) + "\" type=\"" + type + "\"/>\n";
    }
    return "<gui version=\"1.6\">\n  <inputs>\n" + inputs +
           "  </inputs>\n  <outputs>\n    <port name=\"out\" type=\"integer-output\"/>\n  </outputs>\n"
           "  <frame>\n    <size x=\"200\" y=\"100\"/>\n  </frame>\n</gui>\n";
}

bool readExactly(QLocalSocket *socket, char *data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        if (socket->bytesAvailable() == 0 && !socket->waitForReadyRead(30000))
            return false;
        const qint64 n = socket->read(data + done, size - done);
        if (n < 0)
            return false;
        done += n;
    }
    return true;
}

// The bare peer: reads each frame whole and answers with an empty frame.
int runEcho(const QString &serverName)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(30000))
        return 1;
    QByteArray frame;
    const QByteArray answer = word(3) + word(0);
    char header[HeaderSize];
    while (readExactly(&socket, header, HeaderSize)) {
        frame.resize(int(qFromLittleEndian<quint32>(header + 4)));
        if (!readExactly(&socket, frame.data(), frame.size()))
            break;
        socket.write(answer);
        socket.flush();
    }
    return 0;
}

// Serves one client started by program with arguments; returns frames per
// second of the lock-step exchange, or 0 on failure.
double pingPong(const QString &program, const QStringList &arguments, const QString &serverName,
                const QByteArray &frame, int frames, const QString &settingsFolder)
{
    QLocalServer server;
    QLocalServer::removeServer(serverName);
    if (!server.listen(serverName))
        return 0;
    QProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The panel keeps its window position in the settings: not the user's.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settingsFolder);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), settingsFolder);
    client.setProcessEnvironment(environment);
    client.setProcessChannelMode(QProcess::ForwardedChannels);
    client.start(program, arguments);
    if (!server.waitForNewConnection(60000))
        return 0;
    std::unique_ptr<QLocalSocket> socket(server.nextPendingConnection());
    char answer[AnswerSize];
    auto exchange = [&]() {
        socket->write(frame);
        socket->flush();
        return readExactly(socket.get(), answer, AnswerSize);
    };
    for (int i = 0; i < WarmUpFrames; ++i) {
        if (!exchange())
            return 0;
    }
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < frames; ++i) {
        if (!exchange())
            return 0;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    socket->disconnectFromServer();
    client.waitForFinished(30000);
    return frames / seconds;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments.at(1) == QLatin1String("--echo"))
        return runEcho(arguments.at(2));
    const int frames = arguments.size() > 1 ? arguments.at(1).toInt() : 20000;
    if (frames <= 0) {
        std::fprintf(stderr, "usage: bench_panellink [frames]\n");
        return 2;
    }

    QTemporaryDir folder;
    int inputSize = 0;
    const QString panel = folder.filePath(QStringLiteral("bench-panel.xml"));
    QFile file(panel);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(panelFile(&inputSize)) < 0)
        return 1;
    file.close();
    const QByteArray frame = word(1) + word(quint32(4 + inputSize)) + QByteArray(4 + inputSize, '\1');
    const QString channel = QStringLiteral("bench-panellink-%1").arg(QCoreApplication::applicationPid());

    const QString designerProgram = QStringLiteral(LX_LUMETRAGUI_EXECUTABLE);
    const QStringList designerArguments{"--simulate", panel, "--channel", channel};
    double designer = 0;
    double console = 0;
    double raw = 0;
    for (int round = 0; round < Rounds; ++round) {
        designer = std::max(designer,
                            pingPong(designerProgram, designerArguments, channel, frame, frames, folder.path()));
        console = std::max(console, pingPong(designerProgram, designerArguments + QStringList{"--debug"}, channel,
                                             frame, frames, folder.path()));
        raw = std::max(raw, pingPong(QCoreApplication::applicationFilePath(), {"--echo", channel}, channel, frame,
                                     frames, folder.path()));
    }
    if (designer <= 0 || console <= 0 || raw <= 0) {
        std::fprintf(stderr, "bench_panellink: an exchange failed\n");
        return 1;
    }
    std::printf("input frames of %d bytes, 50 input ports, best of %d rounds of %d frames\n", int(frame.size()),
                Rounds, frames);
    const char *speed = "%-45s %10.0f frames/s\n";
    std::printf(speed, "LumetraGUI --simulate:", designer);
    std::printf(speed, "LumetraGUI --simulate --debug, full console:", console);
    std::printf(speed, "raw local socket:", raw);
    std::printf("ratio to the raw socket: %.2f (goal: at least 0.5)\n", designer / raw);
    std::printf("ratio of the full console: %.2f (goal: at least 0.5)\n", console / designer);
    return 0;
}

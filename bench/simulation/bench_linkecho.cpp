// The baseline peer of bench_simulationlink: a local-socket client that, like
// the simulation host, cuts the stream into frames in its event loop and
// answers each one with a reply of fixed size, without any work in between.
//   bench_linkecho <server> <frame size> <reply size>
#include <QCoreApplication>
#include <QLocalSocket>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: bench_linkecho <server> <frame size> <reply size>\n");
        return 2;
    }
    const int frameSize = args.at(2).toInt();
    const QByteArray reply(args.at(3).toInt(), '\0');
    QLocalSocket socket;
    QObject::connect(&socket, &QLocalSocket::readyRead, [&] {
        QByteArray frame(frameSize, '\0');
        while (socket.bytesAvailable() >= frameSize) {
            socket.read(frame.data(), frameSize);
            socket.write(reply);
        }
    });
    QObject::connect(&socket, &QLocalSocket::disconnected, &app, &QCoreApplication::quit);
    socket.connectToServer(args.at(1));
    if (!socket.waitForConnected(10000))
        return 1;
    return app.exec();
}

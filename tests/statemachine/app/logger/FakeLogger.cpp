// A stand-in for the outside logger program: it writes its arguments, one
// per line, to the file named by ORV_FAKE_LOGGER_REPORT, waits
// ORV_FAKE_LOGGER_DELAY_MS milliseconds, serves the local server named by
// its first argument, and ends at the first stop record (type 2), appending
// "stopped" to the report. It ends by itself after a minute.
#include <QCoreApplication>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QtEndian>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    QFile report(QString::fromLocal8Bit(qgetenv("ORV_FAKE_LOGGER_REPORT")));
    if (!report.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 1;
    for (const QString &argument : arguments)
        report.write(argument.toUtf8() + '\n');
    if (arguments.isEmpty())
        return 1;

    QLocalServer server;
    QObject::connect(&server, &QLocalServer::newConnection, [&] {
        QLocalSocket *socket = server.nextPendingConnection();
        QObject::connect(socket, &QLocalSocket::readyRead, [&, socket] {
            const QByteArray bytes = socket->peek(8);
            if (bytes.size() == 8 && qFromLittleEndian<qint32>(bytes.constData() + 4) == 2) {
                report.write("stopped\n");
                app.quit();
            }
        });
    });
    QTimer::singleShot(qEnvironmentVariableIntValue("ORV_FAKE_LOGGER_DELAY_MS"), [&] {
        QLocalServer::removeServer(arguments.first());
        if (!server.listen(arguments.first()))
            app.exit(1);
    });
    QTimer::singleShot(60000, &app, &QCoreApplication::quit);
    return app.exec();
}

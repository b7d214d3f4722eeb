#ifndef ORV_SIMULATION_LOCALCONNECTIONMANAGER_H
#define ORV_SIMULATION_LOCALCONNECTIONMANAGER_H

#include "simulation/ConnectionParameters.h"
#include "simulation/FrameSplitter.h"

#include <QByteArray>
#include <QLocalSocket>
#include <QObject>
#include <QSharedPointer>
#include <QTimer>

// The client end of the local socket served by a simulation block, at the
// socket path of the channel that the parameters name (localSocketPath). Keeps
// trying every 500 ms until the server is there, cuts the incoming stream into
// frames of a fixed size (or hands on whatever arrived), and can end the
// program when the peer goes away. Knows nothing of the frames' contents.
class LocalConnectionManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int RetryIntervalMs = 500;
    // The most bytes taken from the socket at once.
    static constexpr int MaxReadSize = 64 * 1024 * 1024;

    explicit LocalConnectionManager(QObject *parent = nullptr);

    // Acts only while unconnected: stores the parameters and starts
    // connecting.
    void connectToServer(const ConnectionParameters &parameters);

    // Writes at once; a partial write is reported by error().
    void write(const char *data, int size);
    void write(const QByteArray &bytes);

    // Closes the socket and stops retrying; the parameters stay.
    void close();

    QLocalSocket::LocalSocketState state() const;
    // Where the last connectToServer connects.
    QString socketPath() const { return socketPath_; }

signals:
    void error(QString msg);
    // One whole frame, or in unframed mode everything that was available.
    void newData(QSharedPointer<QByteArray> data);
    void connectionDone();

private slots:
    void tryToConnect();
    void readData();
    void disconnected();
    void error(QLocalSocket::LocalSocketError err);

private:
    void quitProgram();

    QLocalSocket *socket_;
    QTimer retryTimer_;
    QString socketPath_;
    FrameSplitter frames_;
    bool quitOnDisconnect_ = false;
};

Q_DECLARE_METATYPE(QSharedPointer<QByteArray>)

#endif

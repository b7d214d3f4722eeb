/*
 * Connects to a local socket, retries while no server answers and turns the received bytes into
 * newData signals. connectToServer stores the path, frame size and quit flag that later attempts
 * and slots use. From then on the socket's signals drive the work: a refused attempt arms the
 * retry timer, and arriving bytes pass through frames_ on their way out.
 */
#include "simulation/LocalConnectionManager.h"

#include "Common/ApplicationExit.h"

#include "localsocket/LocalSocketPath.h"

LocalConnectionManager::LocalConnectionManager(QObject *parent)
    : QObject(parent)
    , socket_(new QLocalSocket(this))
{
    // Lets newData carry its argument through queued connections, which need a registered type.
    qRegisterMetaType<QSharedPointer<QByteArray>>();
    // Fires once per failed attempt; the next failure arms it again.
    retryTimer_.setSingleShot(true);
    retryTimer_.setInterval(RetryIntervalMs);
    connect(&retryTimer_, &QTimer::timeout, this, &LocalConnectionManager::tryToConnect);
    connect(socket_, &QLocalSocket::readyRead, this, &LocalConnectionManager::readData);
    connect(socket_, &QLocalSocket::connected, this, &LocalConnectionManager::connectionDone);
    connect(socket_, &QLocalSocket::disconnected, this, &LocalConnectionManager::disconnected);
    connect(socket_, &QLocalSocket::errorOccurred, this,
            QOverload<QLocalSocket::LocalSocketError>::of(&LocalConnectionManager::error));
}

void LocalConnectionManager::connectToServer(const ConnectionParameters &parameters)
{
    // While connecting or connected, the stored parameters belong to that link and must not change
    // under it.
    if (socket_->state() != QLocalSocket::UnconnectedState)
        return;
    socketPath_ = localSocketPath(parameters.name);
    frames_.setFrameSize(parameters.bytesToRead);
    // Bytes of an unfinished frame from an earlier link would shift the frames of the new one.
    frames_.clear();
    quitOnDisconnect_ = parameters.quitOnDisconnect;
    tryToConnect();
}

void LocalConnectionManager::write(const char *data, int size)
{
    if (socket_->write(data, size) != size)
        emit error(QStringLiteral("Error during write"));
}

void LocalConnectionManager::write(const QByteArray &bytes)
{
    write(bytes.constData(), bytes.size());
}

void LocalConnectionManager::close()
{
    retryTimer_.stop();
    socket_->close();
    frames_.clear();
}

QLocalSocket::LocalSocketState LocalConnectionManager::state() const
{
    return socket_->state();
}

void LocalConnectionManager::tryToConnect()
{
    socket_->connectToServer(socketPath_, QIODevice::ReadWrite);
}

void LocalConnectionManager::readData()
{
    // A frame goes out only when all its bytes arrived; the rest waits for
    // the next piece. A receiver may close the link: nothing goes out after.
    while (socket_->isOpen() && socket_->bytesAvailable() > 0) {
        // With 100 MiB waiting, the first round reads 64 MiB and the next the remaining 36.
        const int size = static_cast<int>(qMin<qint64>(socket_->bytesAvailable(), MaxReadSize));
        QByteArray piece(size, Qt::Uninitialized);
        if (socket_->read(piece.data(), size) != size) {
            emit error(QStringLiteral("Error during read"));
            return; // never spin on a socket that does not deliver
        }
        frames_.append(piece);
        QByteArray frame;
        // The socket is tested again for each frame, because a receiver of newData may have called
        // close(), which also empties frames_.
        while (socket_->isOpen() && frames_.takeFrame(&frame))
            emit newData(QSharedPointer<QByteArray>::create(frame));
    }
}

void LocalConnectionManager::disconnected()
{
    if (quitOnDisconnect_)
        quitProgram();
}

void LocalConnectionManager::error(QLocalSocket::LocalSocketError err)
{
    // A stale socket file refuses like a server that is not there yet.
    if (err == QLocalSocket::ServerNotFoundError || err == QLocalSocket::ConnectionRefusedError) {
        // No error signal for these two: waiting for the server is the normal case.
        retryTimer_.start();
        return;
    }
    if (err == QLocalSocket::ConnectionError && quitOnDisconnect_)
        quitProgram();
    emit error(tr("%1 [%2]").arg(socket_->errorString()).arg(static_cast<int>(err)));
}

void LocalConnectionManager::quitProgram()
{
    ApplicationExit::quitLater(0);
}

#include "simulation/LocalConnectionManager.h"

#include "Common/ApplicationExit.h"

LocalConnectionManager::LocalConnectionManager(QObject *parent)
    : QObject(parent)
    , socket_(new QLocalSocket(this))
{
    qRegisterMetaType<QSharedPointer<QByteArray>>();
    retryTimer_.setSingleShot(true);
    retryTimer_.setInterval(RetryIntervalMs);
    connect(&retryTimer_, &QTimer::timeout, this, &LocalConnectionManager::tryToConnect);
    connect(socket_, &QLocalSocket::readyRead, this, &LocalConnectionManager::readAllData);
    connect(socket_, &QLocalSocket::connected, this, &LocalConnectionManager::connectionDone);
    connect(socket_, &QLocalSocket::disconnected, this, &LocalConnectionManager::disconnected);
    connect(socket_, &QLocalSocket::errorOccurred, this,
            QOverload<QLocalSocket::LocalSocketError>::of(&LocalConnectionManager::error));
}

void LocalConnectionManager::connectToServer(const ConnectionParameters &parameters)
{
    if (socket_->state() != QLocalSocket::UnconnectedState)
        return;
    serverName_ = parameters.name;
    bytesToRead_ = parameters.bytesToRead;
    quitOnDisconnect_ = parameters.quitOnDisconnect;
    disconnect(socket_, &QLocalSocket::readyRead, this, nullptr);
    if (bytesToRead_ >= 1)
        connect(socket_, &QLocalSocket::readyRead, this, &LocalConnectionManager::readBytesToReadData);
    else
        connect(socket_, &QLocalSocket::readyRead, this, &LocalConnectionManager::readAllData);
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
}

QLocalSocket::LocalSocketState LocalConnectionManager::state() const
{
    return socket_->state();
}

void LocalConnectionManager::tryToConnect()
{
    socket_->connectToServer(serverName_, QIODevice::ReadWrite);
}

void LocalConnectionManager::readAllData()
{
    const qint64 available = socket_->bytesAvailable();
    if (available <= 0)
        return;
    auto data = QSharedPointer<QByteArray>::create(static_cast<int>(available), ' ');
    if (socket_->read(data->data(), available) != available) {
        emit error(QStringLiteral("Error during read"));
        return;
    }
    emit newData(data);
}

void LocalConnectionManager::readBytesToReadData()
{
    // A frame goes out only when all its bytes arrived; the rest waits in the
    // socket for the next readyRead().
    while (socket_->isOpen() && socket_->bytesAvailable() >= bytesToRead_) {
        auto frame = QSharedPointer<QByteArray>::create(bytesToRead_, ' ');
        if (socket_->read(frame->data(), bytesToRead_) != bytesToRead_) {
            emit error(QStringLiteral("Error during read"));
            return; // never spin on a socket that does not deliver
        }
        emit newData(frame);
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

#include "simulation/UdpConnection.h"

#include <QUdpSocket>

UdpConnection::UdpConnection(QObject *parent)
    : QObject(parent),
      receiveSocket_(new QUdpSocket(this)),
      sendSocket_(new QUdpSocket(this))
{
    qRegisterMetaType<QSharedPointer<QByteArray>>();
    qRegisterMetaType<QHostAddress>();
    connect(receiveSocket_, &QUdpSocket::readyRead, this, QOverload<>::of(&UdpConnection::incomingData));
    connect(receiveSocket_, &QUdpSocket::errorOccurred, this,
            QOverload<QAbstractSocket::SocketError>::of(&UdpConnection::error));
    connect(sendSocket_, &QUdpSocket::errorOccurred, this,
            QOverload<QAbstractSocket::SocketError>::of(&UdpConnection::error));
}

UdpConnection::~UdpConnection()
{
    receiveSocket_->close();
}

bool UdpConnection::bind(const QHostAddress &address, quint16 port)
{
    return receiveSocket_->bind(address, port);
}

void UdpConnection::setRemote(const QHostAddress &address, quint16 port)
{
    if (address.isNull()) {
        remoteSet_ = false;
        return;
    }
    remoteAddress_ = address;
    remotePort_ = port;
    remoteSet_ = true;
}

qint64 UdpConnection::send(const QByteArray &data, const QHostAddress &address, quint16 port)
{
    return sendSocket_->writeDatagram(data, address, port);
}

qint64 UdpConnection::send(const char *data, qint64 size, const QHostAddress &address, quint16 port)
{
    return sendSocket_->writeDatagram(data, size, address, port);
}

qint64 UdpConnection::send(const QByteArray &data)
{
    if (!remoteSet_)
        return -1;
    return send(data, remoteAddress_, remotePort_);
}

qint64 UdpConnection::send(const char *data, qint64 size)
{
    if (!remoteSet_)
        return 0;
    return send(data, size, remoteAddress_, remotePort_);
}

quint16 UdpConnection::localPort() const
{
    return receiveSocket_->localPort();
}

void UdpConnection::closeConnection()
{
    receiveSocket_->close();
}

void UdpConnection::incomingData()
{
    // Every waiting datagram, each read whole whatever its size: readyRead
    // is not repeated for datagrams left unread.
    while (receiveSocket_->hasPendingDatagrams()) {
        const qint64 size = receiveSocket_->pendingDatagramSize();
        auto data = QSharedPointer<QByteArray>::create(static_cast<int>(qMax<qint64>(size, 0)), '\0');
        QHostAddress sender;
        quint16 port = 0;
        const qint64 read = receiveSocket_->readDatagram(data->data(), data->size(), &sender, &port);
        if (read <= 0)
            continue;
        data->resize(static_cast<int>(read));
        emit incomingData(data, sender, port);
    }
}

void UdpConnection::error(QAbstractSocket::SocketError err)
{
    emit error(err, receiveSocket_->errorString(), receiveSocket_->localAddress(), receiveSocket_->localPort());
}

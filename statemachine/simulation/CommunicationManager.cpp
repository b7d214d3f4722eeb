/*
 * Sets up a UDP link from address settings and relays its traffic as signals. configure() stores
 * the attribute layout, sets the remote end and binds the local one; incomingData() later needs
 * that layout to swap bytes. Received buffers leave through newData(), and socket errors become
 * one text with the error number in brackets.
 */
#include "simulation/CommunicationManager.h"

#include "simulation/UdpConnection.h"
#include "simulation/UdpDatagram.h"

CommunicationManager::CommunicationManager(QObject *parent) : QObject(parent), connection_(new UdpConnection(this))
{
    connect(connection_, QOverload<QSharedPointer<QByteArray>, QHostAddress, quint16>::of(&UdpConnection::incomingData),
            this, &CommunicationManager::incomingData);
    connect(connection_,
            QOverload<QAbstractSocket::SocketError, QString, QHostAddress, quint16>::of(&UdpConnection::error), this,
            QOverload<QAbstractSocket::SocketError, QString, QHostAddress, quint16>::of(&CommunicationManager::error));
}

bool CommunicationManager::isValid(const UdpSettings &settings)
{
    // QHostAddress parses numeric addresses only and looks up no names, so "localhost" is refused
    // like an empty text.
    return !QHostAddress(settings.localAddress).isNull() && !QHostAddress(settings.remoteAddress).isNull();
}

bool CommunicationManager::configure(const UdpSettings &settings, const AttributeList &layout)
{
    if (!isValid(settings))
        return false;
    // Stored before the bind, so it is kept even when the bind fails.
    layout_ = layout;
    connection_->setRemote(QHostAddress(settings.remoteAddress), settings.remotePort);
    return connection_->bind(QHostAddress(settings.localAddress), settings.localPort);
}

qint64 CommunicationManager::send(const QByteArray &data)
{
    return connection_->send(data);
}

void CommunicationManager::closeConnection()
{
    connection_->closeConnection();
}

void CommunicationManager::incomingData(QSharedPointer<QByteArray> ba, QHostAddress, quint16)
{
    // The swap works in place on the shared buffer, so receivers of newData() see the swapped
    // bytes.
    if (swapBytes_)
        UdpDatagram::swapBytes(ba->data(), ba->size(), layout_);
    emit newData(ba);
}

void CommunicationManager::error(QAbstractSocket::SocketError err, QString errStr, QHostAddress, quint16)
{
    emit error(tr("%1 (%2)").arg(errStr).arg(static_cast<int>(err)));
}

/*
 * Wraps one local socket: records are written straight to it, and socket errors come out again as
 * text through the signal overload of error().
 */
#include "app/logger/LogConnection.h"

LogConnection::LogConnection(QObject *parent)
    : QObject(parent),
      socket_(new QLocalSocket(this))
{
    connect(socket_, &QLocalSocket::errorOccurred, this,
            QOverload<QLocalSocket::LocalSocketError>::of(&LogConnection::error));
}

void LogConnection::connectToLogger(const QString &serverName, QObject *receiver, const char *member)
{
    // Connected before the attempt starts, since the socket may connect within connectToServer()
    // itself.
    if (receiver && member)
        connect(socket_, SIGNAL(connected()), receiver, member);
    socket_->connectToServer(serverName, QIODevice::ReadWrite);
}

bool LogConnection::sendMessage(QSharedPointer<LogMessage> msg)
{
    if (!msg || socket_->state() != QLocalSocket::ConnectedState || msg->type == LogMessage::None)
        return false;
    // The 8 are the two int32 header fields, which length leaves out.
    return msg->writeTo(socket_) == qint64(msg->length) + 8;
}

void LogConnection::error(QLocalSocket::LocalSocketError)
{
    emit error(socket_->errorString());
}

#ifndef ORV_APP_LOGGER_LOGCONNECTION_H
#define ORV_APP_LOGGER_LOGCONNECTION_H

#include "app/logger/LogMessage.h"

#include <QLocalSocket>
#include <QObject>
#include <QSharedPointer>

// A connection to the outside logger's local server that sends it records.
class LogConnection : public QObject
{
    Q_OBJECT
public:
    explicit LogConnection(QObject *parent = nullptr);

    // Connects to the named server; when receiver is given, member (a slot
    // signature as SLOT() writes it) runs once the connection is made.
    void connectToLogger(const QString &serverName, QObject *receiver = nullptr, const char *member = nullptr);

    QLocalSocket *socket() const { return socket_; }

signals:
    void error(QString errStr);

public slots:
    // False, writing nothing, when the connection is not up or the record
    // has type 0; else true when the whole record was written.
    bool sendMessage(QSharedPointer<LogMessage> msg);

private slots:
    void error(QLocalSocket::LocalSocketError);

private:
    QLocalSocket *socket_;
};

#endif

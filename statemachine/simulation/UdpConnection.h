#ifndef ORV_SIMULATION_UDPCONNECTION_H
#define ORV_SIMULATION_UDPCONNECTION_H

#include "simulation/LocalConnectionManager.h" // the shared byte array's metatype

#include <QAbstractSocket>
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QSharedPointer>

class QUdpSocket;

// A datagram link: receives on one bound UDP socket and sends from another,
// to a given peer or to a default one. Every received datagram is handed on
// whole, with its sender.
class UdpConnection : public QObject
{
    Q_OBJECT
public:
    explicit UdpConnection(QObject *parent = nullptr);
    ~UdpConnection() override;

    bool bind(const QHostAddress &address, quint16 port);
    // A null address forgets the default peer.
    void setRemote(const QHostAddress &address, quint16 port);

    qint64 send(const QByteArray &data, const QHostAddress &address, quint16 port);
    qint64 send(const char *data, qint64 size, const QHostAddress &address, quint16 port);
    // To the default peer; fails with -1 when none is set.
    qint64 send(const QByteArray &data);
    // To the default peer; 0 without sending when none is set.
    qint64 send(const char *data, qint64 size);

    quint16 localPort() const;

signals:
    void incomingData(QSharedPointer<QByteArray> data, QHostAddress ip, quint16 port);
    void error(QAbstractSocket::SocketError err, QString errStr, QHostAddress ip, quint16 port);

public slots:
    void closeConnection();

private slots:
    void incomingData();
    void error(QAbstractSocket::SocketError err);

private:
    QUdpSocket *receiveSocket_;
    QUdpSocket *sendSocket_;
    QHostAddress remoteAddress_;
    quint16 remotePort_ = 0;
    bool remoteSet_ = false;
};

Q_DECLARE_METATYPE(QHostAddress)

#endif

#ifndef ORV_SIMULATION_COMMUNICATIONMANAGER_H
#define ORV_SIMULATION_COMMUNICATIONMANAGER_H

#include "Common/AttributeList.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QSharedPointer>
#include <QString>

class UdpConnection;

// Where a UDP link receives and where it sends.
struct UdpSettings
{
    QString localAddress;
    quint16 localPort = 0;
    QString remoteAddress;
    quint16 remotePort = 0;
};

// A UDP link configured from address settings whose datagrams hold the
// entries of an attribute list; received datagrams are published, their
// integers byte-swapped first when asked.
class CommunicationManager : public QObject
{
    Q_OBJECT
public:
    explicit CommunicationManager(QObject *parent = nullptr);

    static bool isValid(const UdpSettings &settings);
    // False, changing nothing, for invalid settings; else the result of the bind.
    bool configure(const UdpSettings &settings, const AttributeList &layout);
    void setSwapBytes(bool swap) { swapBytes_ = swap; }
    qint64 send(const QByteArray &data);
    void closeConnection();
    UdpConnection *connection() const { return connection_; }

signals:
    void newData(QSharedPointer<QByteArray> ba);
    void error(QString message);

private slots:
    void incomingData(QSharedPointer<QByteArray> ba, QHostAddress ip, quint16 port);
    void error(QAbstractSocket::SocketError err, QString errStr, QHostAddress ip, quint16 port);

private:
    UdpConnection *connection_;
    bool swapBytes_ = false;
    AttributeList layout_;
};

#endif

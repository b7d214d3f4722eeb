/*
 * Stands at the server end of a local socket and exchanges little-endian frames with one client.
 * listen() comes first; waitForClient(), which the reads also call, then takes the connection into
 * client_, and sending has no effect before that. The socket's disconnected signal sets
 * clientGone_, which ends waits early and is not reset, so an object serves one connection.
 */
#include "FakeSimulationBlock.h"

#include "WaitFor.h"

#include <QAtomicInt>
#include <QtEndian>

#include <unistd.h>

namespace OrvTest {

FakeSimulationBlock::FakeSimulationBlock() = default;

FakeSimulationBlock::~FakeSimulationBlock()
{
    if (client_)
        client_->abort();
    server_.close();
}

QString FakeSimulationBlock::uniqueName()
{
    static QAtomicInt counter;
    return QStringLiteral("orv-block-%1-%2").arg(getpid()).arg(counter.fetchAndAddRelaxed(1));
}

bool FakeSimulationBlock::listen(const QString &name)
{
    // A socket file left under this name by a process that crashed would make listen() fail, so it
    // is removed first.
    const QString serverName = name.isEmpty() ? uniqueName() : name;
    QLocalServer::removeServer(serverName);
    return server_.listen(serverName);
}

QString FakeSimulationBlock::serverName() const
{
    return server_.serverName();
}

bool FakeSimulationBlock::waitForClient(int timeoutMs)
{
    // A client already taken returns at once, even when it has since disconnected: bytes it sent
    // before can still be read.
    if (!client_ && !waitFor([this] { return server_.hasPendingConnections(); }, timeoutMs))
        return false;
    if (!client_) {
        client_ = server_.nextPendingConnection();
        QObject::connect(client_, &QLocalSocket::disconnected, &server_, [this] { clientGone_ = true; });
    }
    return client_;
}

bool FakeSimulationBlock::hasClient() const
{
    return client_ || server_.hasPendingConnections();
}

QByteArray FakeSimulationBlock::read(int n, int timeoutMs)
{
    if (!waitForClient(timeoutMs))
        return QByteArray();
    // The result of the wait is ignored on purpose: on a timeout or a disconnect the bytes that
    // did arrive are returned. Connecting and reading each get the full timeoutMs, so a call can
    // last twice as long.
    waitFor([this, n] { return !client_ || client_->bytesAvailable() >= n || clientGone_; }, timeoutMs);
    return client_ ? client_->read(n) : QByteArray();
}

FakeSimulationBlock::Handshake FakeSimulationBlock::readHandshake(int timeoutMs)
{
    Handshake handshake;
    handshake.bytes = read(12, timeoutMs);
    handshake.complete = handshake.bytes.size() == 12;
    if (handshake.complete) {
        const char *data = handshake.bytes.constData();
        handshake.mode = qFromLittleEndian<qint32>(data);
        handshake.inputSize = qFromLittleEndian<qint32>(data + 4);
        handshake.outputSize = qFromLittleEndian<qint32>(data + 8);
    }
    return handshake;
}

FakeSimulationBlock::Reply FakeSimulationBlock::readReply(int outputSize, int timeoutMs)
{
    Reply reply;
    // A reply is a status byte, the outputs and a 4-byte event word: with outputSize 8 that is 13
    // bytes, with the events at offset 9.
    const QByteArray bytes = read(1 + outputSize + 4, timeoutMs);
    reply.complete = bytes.size() == 1 + outputSize + 4;
    if (reply.complete) {
        reply.status = bytes.at(0);
        reply.outputs = bytes.mid(1, outputSize);
        reply.events = qFromLittleEndian<quint32>(bytes.constData() + 1 + outputSize);
    }
    return reply;
}

bool FakeSimulationBlock::staysQuiet(int quietMs)
{
    // The wait is for bytes to arrive, so running into its timeout is the good case. Bytes already
    // buffered end it at once.
    waitFor([this] { return client_ && client_->bytesAvailable() > 0; }, quietMs);
    return !client_ || client_->bytesAvailable() == 0;
}

void FakeSimulationBlock::send(const QByteArray &bytes)
{
    if (!client_)
        return;
    client_->write(bytes);
    client_->flush();
}

QByteArray FakeSimulationBlock::inputFrame(qint32 events, const QByteArray &inputs)
{
    return word(events) + inputs;
}

FakeSimulationBlock::Reply FakeSimulationBlock::step(qint32 events, const QByteArray &inputs, int outputSize,
                                                     int timeoutMs)
{
    send(inputFrame(events, inputs));
    return readReply(outputSize, timeoutMs);
}

void FakeSimulationBlock::closeClient()
{
    // Unlike abort() in the destructor, this lets data still waiting to be written go out before
    // the connection closes.
    if (client_)
        client_->disconnectFromServer();
}

bool FakeSimulationBlock::waitForClientGone(int timeoutMs, QByteArray *unread)
{
    if (!waitForClient(timeoutMs))
        return false;
    return waitFor([this, unread] {
        // Drain whatever the client still sends; only the end counts, unless
        // the caller keeps it.
        const QByteArray bytes = client_ ? client_->readAll() : QByteArray();
        if (unread)
            unread->append(bytes);
        // Tested after the drain above, so bytes that came in together with the disconnect still
        // reach unread.
        return clientGone_;
    }, timeoutMs);
}

QByteArray FakeSimulationBlock::countingBytes(int size, char seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(seed + i);
    return bytes;
}

QByteArray FakeSimulationBlock::word(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(value, bytes.data());
    return bytes;
}

} // namespace OrvTest

/*
 * Encodes and decodes the link's frames by hand over the local socket of a fake simulation block.
 */
#include "PanelLinkPeer.h"

#include <QtEndian>

namespace LxTest {

QByteArray PanelLinkPeer::word(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(value, bytes.data());
    return bytes;
}

QByteArray PanelLinkPeer::frame(quint32 type, const QByteArray &payload)
{
    // The length counts the payload alone, not the 8 bytes of type and length.
    return word(type) + word(quint32(payload.size())) + payload;
}

QByteArray PanelLinkPeer::inputFrame(const QByteArray &inputs)
{
    // The skipped word counts as payload: 7 input bytes make a length of 11 and a frame of 19
    // bytes.
    return frame(1, word(0xA5A5A5A5u) + inputs);
}

PanelLinkPeer::Reply PanelLinkPeer::readReply(int timeoutMs)
{
    Reply reply;
    const QByteArray header = block_.read(8, timeoutMs);
    if (header.size() != 8)
        return reply;
    reply.type = qFromLittleEndian<quint32>(header.constData());
    const quint32 length = qFromLittleEndian<quint32>(header.constData() + 4);
    // An empty payload is not read for, and the timeout applies to header and payload separately.
    reply.payload = length ? block_.read(int(length), timeoutMs) : QByteArray();
    reply.complete = reply.payload.size() == int(length);
    return reply;
}

PanelLinkPeer::Reply PanelLinkPeer::exchange(quint32 type, const QByteArray &payload, int timeoutMs)
{
    send(type, payload);
    return readReply(timeoutMs);
}

} // namespace LxTest

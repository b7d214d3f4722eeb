/*
 * Cuts a byte stream into frames and builds frames for sending: a little-endian type, a
 * little-endian payload length, then the payload. append() takes bytes as they arrive, and next()
 * hands out one frame per call until it returns NeedMore. In between, consumed_ marks how far the
 * buffer has been used, so the remaining bytes need not move for each frame.
 */
#include "link/LinkFrame.h"

#include <QtEndian>

namespace PanelLink {

void FrameReader::append(const char *data, qint64 size)
{
    if (size <= 0)
        return;
    // Drop what was handed out before the buffer grows.
    if (consumed_ > 0) {
        buffer_.remove(0, consumed_);
        consumed_ = 0;
    }
    buffer_.append(data, int(size));
}

FrameReader::Status FrameReader::next(Frame *frame)
{
    const qint64 available = pendingBytes();
    if (available < HeaderSize)
        return NeedMore;
    const char *header = buffer_.constData() + consumed_;
    const quint32 length = qFromLittleEndian<quint32>(header + 4);
    if (length > MaxPayloadSize) {
        // Nothing is consumed, so a further call meets the same header again.
        refusedLength_ = length;
        return InvalidHeader;
    }
    // In 64 bits: the length may come close to the 32-bit limit.
    const qint64 frameSize = qint64(HeaderSize) + length;
    if (frameSize > available)
        return NeedMore;
    frame->type = qFromLittleEndian<quint32>(header);
    // A copy, so the payload stays valid when the buffer changes.
    frame->payload = QByteArray(header + HeaderSize, int(length));
    consumed_ += int(frameSize);
    if (consumed_ == buffer_.size()) {
        buffer_.clear();
        consumed_ = 0;
    }
    return FrameReady;
}

QByteArray encodeFrame(quint32 type, const QByteArray &payload)
{
    QByteArray frame(HeaderSize + payload.size(), Qt::Uninitialized);
    qToLittleEndian<quint32>(type, frame.data());
    qToLittleEndian<quint32>(quint32(payload.size()), frame.data() + 4);
    std::copy(payload.cbegin(), payload.cend(), frame.begin() + HeaderSize);
    return frame;
}

} // namespace PanelLink

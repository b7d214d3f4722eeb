#ifndef DESIGNER_LINK_LINKFRAME_H
#define DESIGNER_LINK_LINKFRAME_H

#include <QByteArray>
#include <QtGlobal>

// The frames of the panel's simulation link, the same in both directions: a
// message type and a payload length (unsigned 32-bit little-endian words)
// followed by the payload, frame after frame without padding.
namespace PanelLink {

enum MessageType : quint32 {
    InputFrame = 1,    // simulation to panel: a word to skip, then the inputs
    OutputRequest = 2, // simulation to panel: asks for the outputs
    InputAck = 3,      // panel to simulation: the inputs are applied
    OutputFrame = 4,   // panel to simulation: the outputs, then a word 0
    ErrorReport = 5,   // panel to simulation: an error text; the link closes
    QuitNotice = 6     // panel to simulation: the user closed the panel
};

const int HeaderSize = 8;
// Larger payloads are refused: no panel's exchange comes near this size.
const quint32 MaxPayloadSize = 16 * 1024 * 1024;
// An input or output frame carries one word besides the ports of its
// direction, which so take at most the rest of a payload.
const int PortsWordSize = 4;
const quint32 MaxPortBytes = MaxPayloadSize - PortsWordSize;

struct Frame
{
    quint32 type = 0;
    QByteArray payload;
};

// Cuts a byte stream into frames, whatever pieces the bytes arrive in. Knows
// nothing of sockets: it is fed bytes and hands out complete frames.
class FrameReader
{
public:
    enum Status {
        NeedMore,     // no complete frame is buffered
        FrameReady,   // the next frame was taken off the buffer
        InvalidHeader // the next header announces a payload above the limit
    };

    void append(const char *data, qint64 size);
    void append(const QByteArray &bytes) { append(bytes.constData(), bytes.size()); }

    // After InvalidHeader the stream cannot be resynchronised; the reader
    // keeps answering InvalidHeader.
    Status next(Frame *frame);
    // The payload length of the header that InvalidHeader refused.
    quint32 refusedLength() const { return refusedLength_; }

    // Bytes received and not yet handed out as frames.
    qint64 pendingBytes() const { return buffer_.size() - consumed_; }

private:
    QByteArray buffer_;
    int consumed_ = 0;
    quint32 refusedLength_ = 0;
};

QByteArray encodeFrame(quint32 type, const QByteArray &payload);

} // namespace PanelLink

#endif

#ifndef ORV_SIMULATION_FRAMESPLITTER_H
#define ORV_SIMULATION_FRAMESPLITTER_H

#include <QByteArray>

// Cuts a byte stream that arrives in pieces of any size into frames of one
// fixed size. Bytes of an unfinished frame wait for the next piece.
class FrameSplitter
{
public:
    // frameSize of 0 or less: every piece is handed on whole, as it came.
    explicit FrameSplitter(int frameSize = 0);

    void setFrameSize(int frameSize);
    int frameSize() const { return frameSize_; }

    void append(const char *data, int size);
    void append(const QByteArray &bytes) { append(bytes.constData(), bytes.size()); }

    // Moves the next whole frame into frame; false when none is complete.
    bool takeFrame(QByteArray *frame);

    // Bytes received and not yet taken.
    int pending() const { return buffer_.size() - start_; }
    void clear();

private:
    QByteArray buffer_;
    int start_ = 0; // first byte not yet taken
    int frameSize_ = 0;
};

#endif

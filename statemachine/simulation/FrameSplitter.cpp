#include "simulation/FrameSplitter.h"

FrameSplitter::FrameSplitter(int frameSize)
    : frameSize_(frameSize)
{
}

void FrameSplitter::setFrameSize(int frameSize)
{
    frameSize_ = frameSize;
}

void FrameSplitter::append(const char *data, int size)
{
    if (size <= 0)
        return;
    // Taken frames are dropped before the buffer grows, so it never holds
    // more than one unfinished frame and the new piece.
    if (start_ > 0) {
        buffer_.remove(0, start_);
        start_ = 0;
    }
    buffer_.append(data, size);
}

bool FrameSplitter::takeFrame(QByteArray *frame)
{
    const int available = pending();
    if (available <= 0 || (frameSize_ > 0 && available < frameSize_))
        return false;
    const int size = frameSize_ > 0 ? frameSize_ : available;
    *frame = buffer_.mid(start_, size);
    start_ += size;
    if (start_ == buffer_.size())
        clear();
    return true;
}

void FrameSplitter::clear()
{
    buffer_.clear();
    start_ = 0;
}

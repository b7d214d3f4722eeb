/*
 * Computes how many bytes a data list takes in a frame, converts single words and takes an input
 * frame apart.
 */
#include "simulation/LinkFormat.h"

#include "Common/AttributeList.h"

#include <QtEndian>

namespace LinkFormat {

qint64 dataSize(const AttributeList &list)
{
    qint64 total = 0;
    for (int i = 0; i < list.size(); ++i) {
        const AttributeData &entry = list.at(i);
        if (entry.elementSize < 0 || entry.multiplicity < 0)
            return -1;
        // Both factors are below 2^31: the product fits in 64 bits.
        total += qint64(entry.elementSize) * entry.multiplicity;
        // Tested after each entry, so total is at most MaxDataSize before the next product is
        // added and cannot overflow.
        if (total > MaxDataSize)
            return -1;
    }
    return total;
}

void writeWord(char *target, qint32 value)
{
    qToLittleEndian<qint32>(value, target);
}

qint32 readWord(const char *source)
{
    return qFromLittleEndian<qint32>(source);
}

bool readInputFrame(const QByteArray &frame, int inputSize, InputFrame *input)
{
    // With inputSize 8 a frame must have 4 + 8 = 12 bytes.
    if (inputSize < 0 || qint64(frame.size()) != qint64(EventWordSize) + inputSize)
        return false;
    input->events = readWord(frame.constData());
    // Points into frame's buffer: valid only while frame lives unchanged.
    input->data = frame.constData() + EventWordSize;
    return true;
}

} // namespace LinkFormat

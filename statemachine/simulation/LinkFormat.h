#ifndef ORV_SIMULATION_LINKFORMAT_H
#define ORV_SIMULATION_LINKFORMAT_H

#include <QByteArray>
#include <QtGlobal>

class AttributeList;

// The byte format of the link to a simulation block. Words are 32-bit
// little-endian; the frame sizes follow from the handshake and the data model.
namespace LinkFormat {

constexpr int HandshakeSize = 12;
constexpr int EventWordSize = 4;
constexpr int StatusSize = 1;
constexpr char Filler = 0x20;
constexpr char StatusContinue = 0x00;
constexpr char StatusStop = 0x01;

// The most data bytes one direction of a frame may carry.
constexpr qint64 MaxDataSize = 16 * 1024 * 1024;

// First word of a handshake: a run, or why the host could not start one.
enum Mode : int {
    Run = 0,
    ArgumentsFailure = 2,
    DocumentFailure = 3,
    GenerationFailure = 4,
    BuildFailure = 5,
    LibraryFailure = 6
};

// Bytes that the entries of list take in a frame (element size times
// multiplicity, summed); -1 when an entry has a negative size or the sum
// passes MaxDataSize.
qint64 dataSize(const AttributeList &list);

void writeWord(char *target, qint32 value);
qint32 readWord(const char *source);

// A frame from the block: the input event word, then the machine's inputs.
struct InputFrame
{
    qint32 events = 0;
    const char *data = nullptr; // inside the frame read; inputSize bytes
};

// False unless frame is exactly one event word and inputSize bytes.
bool readInputFrame(const QByteArray &frame, int inputSize, InputFrame *input);

} // namespace LinkFormat

#endif

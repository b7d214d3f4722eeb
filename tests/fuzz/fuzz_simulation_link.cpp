// The frames a simulation block sends to Orvane: the byte stream cut into
// frames of the size the data model gives, each read as an event word and
// the machine's inputs, and the inputs decoded for display in both byte
// orders.
//
// Input: one byte n (entries, at most 8), n times a type byte and a 16-bit
// multiplicity (the data model's inputs), one byte bounding the piece sizes
// the stream arrives in, then the stream.

#include "FuzzSupport.h"

#include "simulation/FrameSplitter.h"
#include "simulation/LinkFormat.h"

#include "Common/AttributeList.h"
#include "Common/AttributeValueTable.h"
#include "Common/ByteOrder.h"


namespace {

constexpr int MaxEntries = 8;

void decodeInputs(const AttributeList &inputs, const LinkFormat::InputFrame &frame, int inputSize, int order)
{
    AttributeValueTable table(inputs);
    table.setByteOrder(order);
    table.decode(frame.data, inputSize);
    for (int i = 0; i < inputs.size(); ++i)
        for (const TypedValue &value : table.values(i))
            value.toString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using OrvFuzz::takeNumber;
    AttributeList inputs;
    const int entries = static_cast<int>(takeNumber(data, size, 1) % (MaxEntries + 1));
    for (int i = 0; i < entries; ++i) {
        const int type = static_cast<int>(takeNumber(data, size, 1) % 9); // 7 and 8 are no type
        const int multiplicity = static_cast<int16_t>(takeNumber(data, size, 2));
        inputs.add(multiplicity, type, "in" + std::to_string(i));
    }
    const size_t maxPiece = takeNumber(data, size, 1) + 1;

    // The manager refuses a data model whose frame would be out of range.
    const qint64 inputSize = LinkFormat::dataSize(inputs);
    if (inputSize < 0)
        return 0;
    FrameSplitter frames(static_cast<int>(inputSize) + LinkFormat::EventWordSize);

    size_t taken = 0;
    size_t offset = 0;
    OrvFuzz::PieceSizes pieces(size, maxPiece);
    while (offset < size) {
        const size_t piece = pieces.next(offset);
        frames.append(reinterpret_cast<const char *>(data) + offset, static_cast<int>(piece));
        offset += piece;
        QByteArray frame;
        while (frames.takeFrame(&frame)) {
            LinkFormat::InputFrame input;
            if (!LinkFormat::readInputFrame(frame, static_cast<int>(inputSize), &input))
                OrvFuzz::fail("a whole frame is not an input frame", std::to_string(frame.size()));
            decodeInputs(inputs, input, static_cast<int>(inputSize), HostByteOrder);
            decodeInputs(inputs, input, static_cast<int>(inputSize), HostByteOrder == 0 ? 1 : 0);
            taken += static_cast<size_t>(frame.size());
        }
    }
    if (taken + static_cast<size_t>(frames.pending()) != size)
        OrvFuzz::fail("the splitter lost bytes", std::to_string(taken) + " of " + std::to_string(size));
    return 0;
}

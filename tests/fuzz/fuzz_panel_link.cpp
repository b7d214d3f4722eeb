// The frames a simulation sends to a panel that LumetraGUI plays: the byte
// stream cut into frames whatever pieces it arrives in, input frames handed
// to the panel's ports and output requests answered from them.
//
// Input: one byte n (ports, at most 8), n times a type byte and a length byte
// (the length of a string input), one byte bounding the piece sizes the
// stream arrives in, then the stream.

#include "PanelFuzzSupport.h"

#include "link/LinkFrame.h"
#include "link/PanelExchange.h"

#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/StringInputPort.h"

#include <QtEndian>

#include <iterator>
#include <memory>

namespace {

constexpr int MaxPorts = 8;
const char *const PortTypes[] = {"integer-input", "real-input", "boolean-input", "string-input",
                                 "integer-output", "real-output", "boolean-output"};

std::unique_ptr<GUI> panelFrom(const uint8_t *&data, size_t &size)
{
    using OrvFuzz::takeNumber;
    std::unique_ptr<GUI> gui(new GUI(QString()));
    const int ports = static_cast<int>(takeNumber(data, size, 1) % (MaxPorts + 1));
    for (int i = 0; i < ports; ++i) {
        const char *type = PortTypes[takeNumber(data, size, 1) % std::size(PortTypes)];
        const int length = static_cast<int>(takeNumber(data, size, 1));
        Port *port = gui->addPort(QString::fromLatin1(type));
        if (!port)
            OrvFuzz::fail("a port type is not registered", type);
        if (StringInputPort *text = qobject_cast<StringInputPort *>(port))
            text->setLength(length);
    }
    return gui;
}

// Serves one frame as the panel's link does and checks the answer.
void serve(GUI *gui, const PanelLink::Frame &frame)
{
    if (frame.type == PanelLink::InputFrame) {
        QString error;
        const bool fits = frame.payload.size() - 4 >= gui->inputPortsList()->totalByteSize();
        if (PanelLink::applyInputFrame(gui, frame.payload, &error) != fits)
            OrvFuzz::fail("an input frame is taken against its size", std::to_string(frame.payload.size()));
        if (!fits && error.isEmpty())
            OrvFuzz::fail("a refused input frame has no message", std::to_string(frame.payload.size()));
    } else if (frame.type == PanelLink::OutputRequest) {
        const QByteArray outputs = PanelLink::outputFramePayload(gui);
        const int expected = gui->outputPortsList()->totalByteSize() + 4;
        if (outputs.size() != expected || qFromLittleEndian<quint32>(outputs.constData() + expected - 4) != 0)
            OrvFuzz::fail("an output frame is not the outputs and a word 0", std::to_string(outputs.size()));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    OrvFuzz::startPanelLibrary();
    const std::unique_ptr<GUI> gui = panelFrom(data, size);
    const size_t maxPiece = OrvFuzz::takeNumber(data, size, 1) + 1;

    PanelLink::FrameReader reader;
    size_t taken = 0;
    size_t offset = 0;
    OrvFuzz::PieceSizes pieces(size, maxPiece);
    bool broken = false;
    while (offset < size && !broken) {
        const size_t piece = pieces.next(offset);
        reader.append(reinterpret_cast<const char *>(data) + offset, static_cast<qint64>(piece));
        offset += piece;
        PanelLink::Frame frame;
        PanelLink::FrameReader::Status status;
        while ((status = reader.next(&frame)) == PanelLink::FrameReader::FrameReady) {
            // The frame is the stream's next bytes, as the peer encoded them.
            const QByteArray encoded = PanelLink::encodeFrame(frame.type, frame.payload);
            if (taken + static_cast<size_t>(encoded.size()) > size
                || encoded != QByteArray::fromRawData(reinterpret_cast<const char *>(data) + taken, encoded.size()))
                OrvFuzz::fail("a frame is not the bytes it came from", std::to_string(taken));
            taken += static_cast<size_t>(encoded.size());
            serve(gui.get(), frame);
        }
        broken = status == PanelLink::FrameReader::InvalidHeader;
    }
    PanelLink::Frame after;
    if (broken && reader.next(&after) != PanelLink::FrameReader::InvalidHeader)
        OrvFuzz::fail("the reader follows a stream past an invalid header", std::to_string(taken));
    if (taken + static_cast<size_t>(reader.pendingBytes()) != offset)
        OrvFuzz::fail("the reader lost bytes", std::to_string(taken) + " of " + std::to_string(offset));
    OrvFuzz::flushDeletions();
    return 0;
}

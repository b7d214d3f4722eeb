// The datagrams of the UDP link: a layout of entries, then one datagram whose
// integers are byte-swapped in place by that layout. The swap must stay
// inside the datagram, and swapping twice must give the datagram back.
//
// Input: one byte n (entries, at most 8), n times a type byte, an element
// size byte and a 16-bit multiplicity, then the datagram.

#include "FuzzSupport.h"

#include "simulation/UdpDatagram.h"

#include "Common/AttributeList.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int MaxEntries = 8;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using OrvFuzz::takeNumber;
    AttributeList layout;
    const int entries = static_cast<int>(takeNumber(data, size, 1) % (MaxEntries + 1));
    for (int i = 0; i < entries; ++i) {
        const int type = static_cast<int>(takeNumber(data, size, 1) % 9);
        const int elementSize = static_cast<int8_t>(takeNumber(data, size, 1));
        const int multiplicity = static_cast<int16_t>(takeNumber(data, size, 2));
        layout.add(multiplicity, type, "");
        const_cast<AttributeData &>(layout.at(i)).elementSize = elementSize;
    }
    // An exact-size copy, so that the address sanitizer sees any byte past it.
    std::vector<char> datagram(data, data + size);
    char *bytes = datagram.empty() ? nullptr : datagram.data();
    UdpDatagram::swapBytes(bytes, static_cast<int>(datagram.size()), layout);
    UdpDatagram::swapBytes(bytes, static_cast<int>(datagram.size()), layout);
    if (size > 0 && std::memcmp(datagram.data(), data, size) != 0)
        std::abort();
    return 0;
}

#include "simulation/UdpDatagram.h"

#include "Common/AttributeList.h"

#include <algorithm>

namespace UdpDatagram {

void swapBytes(char *data, int size, const AttributeList &layout)
{
    long long offset = 0;
    for (int i = 0; i < layout.size(); ++i) {
        const AttributeData &entry = layout.at(i);
        if (entry.type == 7)
            continue;
        int width = 0;
        if (entry.type == 1 || entry.type == 4)
            width = 2;
        else if (entry.type == 2 || entry.type == 5)
            width = 4;
        for (int n = 0; n < entry.multiplicity; ++n) {
            // An element size below what the type needs, or one that runs
            // past the datagram, ends the conversion.
            if (entry.elementSize <= 0 || entry.elementSize < width || offset + entry.elementSize > size)
                return;
            if (width > 0)
                std::reverse(data + offset, data + offset + width);
            offset += entry.elementSize;
            if (offset >= size)
                return;
        }
    }
}

} // namespace UdpDatagram

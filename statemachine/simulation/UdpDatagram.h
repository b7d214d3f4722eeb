#ifndef ORV_SIMULATION_UDPDATAGRAM_H
#define ORV_SIMULATION_UDPDATAGRAM_H

class AttributeList;

// The content of one datagram of the UDP link: the entries of a data-model
// attribute list, in order, each multiplicity elements of its element size,
// with no header and no filler.
namespace UdpDatagram {

// Reverses the bytes of every 16-bit and 32-bit integer element of the
// layout in place (type codes 1, 4 and 2, 5); other types stay as they are
// and undefined entries (type 7) take no room. Stops at the first element
// that does not fit in the size bytes, so nothing past the end is touched.
void swapBytes(char *data, int size, const AttributeList &layout);

} // namespace UdpDatagram

#endif

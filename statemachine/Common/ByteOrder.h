#ifndef ORV_COMMON_BYTEORDER_H
#define ORV_COMMON_BYTEORDER_H

// Byte-order code of this host. Buffers of the same code decode without
// swapping bytes.
inline constexpr int HostByteOrder = 1;

#endif

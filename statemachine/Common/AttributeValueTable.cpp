/*
 * Turns a raw buffer into rows of typed values by walking the inherited entry list with a running
 * offset. The byte order is read during decode, so setByteOrder must come before it and does not
 * change rows already made. The constructor that takes a buffer decodes in host order.
 */
#include "Common/AttributeValueTable.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Copying through a byte array allows a buffer position that is not aligned for T.
template <typename T>
T readValue(const char *buffer, bool swapBytes)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, buffer, sizeof(T));
    if (swapBytes)
        std::reverse(bytes, bytes + sizeof(T));
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

} // namespace

AttributeValueTable::AttributeValueTable(const AttributeList &list)
    : AttributeList(list)
{
}

AttributeValueTable::AttributeValueTable(const char *buffer, int size, const AttributeList &list)
    : AttributeValueTable(list)
{
    decode(buffer, size);
}

void AttributeValueTable::setByteOrder(int order)
{
    byteOrder_ = order;
    swapBytes_ = order != HostByteOrder;
}

void AttributeValueTable::decode(const char *buffer, int size)
{
    rows_.clear();
    if (!buffer)
        return;
    // 64 bits keep the sum of offset and element size from overflowing an int.
    int64_t offset = 0;
    for (int i = 0; i < this->size(); ++i) {
        const AttributeData &entry = at(i);
        const int readSize = AttributeData::elementSizeOf(entry.type);
        std::vector<TypedValue> row;
        // Undefined types and empty entries take no bytes.
        if (readSize > 0) {
            for (int k = 0; k < entry.multiplicity; ++k) {
                // With 6 bytes and two 4-byte elements, the first fits (0 + 4) and the second does
                // not (4 + 4 = 8), so the entry gets no row and decoding ends.
                if (offset + readSize > size)
                    return; // a partial row is dropped
                row.push_back(readElement(buffer + offset, entry.type));
                offset += entry.elementSize;
            }
        }
        // Entries without bytes still add an empty row, which keeps row numbers equal to entry
        // indexes.
        rows_.push_back(std::move(row));
    }
}

TypedValue AttributeValueTable::readElement(const char *buffer, int type) const
{
    switch (type) {
    case 0: return TypedValue(readValue<int8_t>(buffer, false));
    case 1: return TypedValue(readValue<int16_t>(buffer, swapBytes_));
    case 2: return TypedValue(readValue<int32_t>(buffer, swapBytes_));
    case 3: return TypedValue(readValue<uint8_t>(buffer, false));
    case 4: return TypedValue(readValue<uint16_t>(buffer, swapBytes_));
    case 5: return TypedValue(readValue<uint32_t>(buffer, swapBytes_));
    // Code 6 lands here; decode has already skipped codes without a size.
    default: return TypedValue(readValue<double>(buffer, swapBytes_));
    }
}

const std::vector<TypedValue> &AttributeValueTable::values(int index) const
{
    if (index < 0 || index >= int(rows_.size()))
        return emptyRow_;
    return rows_[index];
}

#ifndef ORV_COMMON_ATTRIBUTEVALUETABLE_H
#define ORV_COMMON_ATTRIBUTEVALUETABLE_H

#include "Common/AttributeList.h"
#include "Common/ByteOrder.h"
#include "Common/TypedValue.h"

#include <vector>

// Decodes a raw simulation buffer, laid out in data-model order, into one
// row of typed values per entry of the list part. The caller assigns the
// list part (the data model's list of one section) before decoding.
class AttributeValueTable : public AttributeList
{
public:
    AttributeValueTable() = default;
    explicit AttributeValueTable(const AttributeList &list);
    AttributeValueTable(const char *buffer, int size, const AttributeList &list);

    // Buffers of another order than the host's have their numbers reversed.
    void setByteOrder(int order);
    int byteOrder() const { return byteOrder_; }

    // Rebuilds the rows. Rows stop at the first entry that the buffer cannot
    // fully supply; nothing is read past size.
    void decode(const char *buffer, int size);

    // The row of entry index; an empty row for an index without one.
    const std::vector<TypedValue> &values(int index) const;

private:
    // Reads one element of type at buffer.
    TypedValue readElement(const char *buffer, int type) const;

    std::vector<std::vector<TypedValue>> rows_;
    std::vector<TypedValue> emptyRow_; // stays empty
    int byteOrder_ = HostByteOrder;
    bool swapBytes_ = false;
};

#endif

#ifndef LXGUI_COMMON_DATADESC_H
#define LXGUI_COMMON_DATADESC_H

// Data type codes of simulation block ports.
enum DataType {
    DT_INVALID = 0,
    DT_REAL = 1,
    DT_COMPLEX = 2,
    DT_INT32 = 3,
    DT_INT16 = 4,
    DT_INT8 = 5,
    DT_UINT32 = 6,
    DT_UINT16 = 7,
    DT_UINT8 = 8
};

// What a port carries: a number of elements of one data type.
class DataDesc
{
public:
    DataDesc(DataType type = DT_INVALID, int size = 1) : type(type), size(size) {}

    bool operator==(const DataDesc &other) const { return type == other.type && size == other.size; }
    bool operator!=(const DataDesc &other) const { return !(*this == other); }

    DataType type;
    int size;
};

#endif

#ifndef ORV_COMMON_ATTRIBUTEDATA_H
#define ORV_COMMON_ATTRIBUTEDATA_H

#include <string>

// One input, output, local variable or event of a data model.
struct AttributeData
{
    int type = 7;         // data-type code (OrvTypes), 7 undefined
    int elementSize = 0;  // bytes of one element
    int multiplicity = 0; // 1 for a scalar, n for an array of n
    std::string alias;    // the name

    // Bytes of one element of a type code; 0 for an undefined code.
    static int elementSizeOf(int type);
};

#endif

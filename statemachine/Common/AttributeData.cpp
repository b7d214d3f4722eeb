/*
 * Gives the byte width of a type code; a width of 0 marks a code without data.
 */
#include "Common/AttributeData.h"

int AttributeData::elementSizeOf(int type)
{
    switch (type) {
    case 0: case 3:
        return 1;
    case 1: case 4:
        return 2;
    case 2: case 5:
        return 4;
    case 6:
        return 8;
    default:
        return 0;
    }
}

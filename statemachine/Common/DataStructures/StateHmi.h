#ifndef ORV_COMMON_DATASTRUCTURES_STATEHMI_H
#define ORV_COMMON_DATASTRUCTURES_STATEHMI_H

#include <string>

// Drawing data of a state, in scene units; x and y are the centre.
struct StateHmi
{
    double width = 0.0;
    double height = 0.0;
    double radius = 0.0;
    double x = 0.0;
    double y = 0.0;
    std::string fontFamily; // 8-bit text
    int fontSize = 0;       // points
};

// Size of a super state's frame while its content is shown.
struct SuperStateHmi
{
    double width = 0.0;
    double height = 0.0;
};

#endif

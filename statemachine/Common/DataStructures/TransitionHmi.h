#ifndef ORV_COMMON_DATASTRUCTURES_TRANSITIONHMI_H
#define ORV_COMMON_DATASTRUCTURES_TRANSITIONHMI_H

#include <QPointF>

#include <string>

// Drawing data of a transition, in scene coordinates.
struct TransitionHmi
{
    QPointF startPoint;
    QPointF controlPoint;
    QPointF endPoint;
    QPointF priorityPoint;
    QPointF actionPoint;
    QPointF guardPoint;
    std::string fontFamily; // 8-bit text
    int fontSize = 0;       // points
    bool visible = false;   // labels shown
};

#endif

#ifndef ORV_GRAPHICOBJECTS_GRAPHICREGULARSTATE_H
#define ORV_GRAPHICOBJECTS_GRAPHICREGULARSTATE_H

#include "GraphicObjects/GraphicState.h"

// A regular state, drawn as a rounded rectangle with its name and actions.
class GraphicRegularState : public GraphicState
{
public:
    GraphicRegularState(StateData *data, FsmManager *manager, History *history, QGraphicsScene *scene);
    ~GraphicRegularState() override;

};

#endif

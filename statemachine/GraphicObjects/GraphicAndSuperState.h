#ifndef ORV_GRAPHICOBJECTS_GRAPHICANDSUPERSTATE_H
#define ORV_GRAPHICOBJECTS_GRAPHICANDSUPERSTATE_H

#include "GraphicObjects/GraphicSuperState.h"

// An AND super state, whose content is its concurrent regions.
class GraphicAndSuperState : public GraphicSuperState
{
public:
    GraphicAndSuperState(StateData *data, FsmManager *manager, History *history, QGraphicsScene *scene);
    ~GraphicAndSuperState() override;

    // Lays out the regions that remain after the region with the priority
    // was removed, as children of cmd applied at once.
    void removeRegion(int priority, CompositeCommand *cmd);
};

#endif

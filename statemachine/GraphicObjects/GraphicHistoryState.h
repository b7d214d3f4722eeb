/*
 * Switches off what the base state does for outgoing transitions, resizing and edited preferences
 * by overriding it with empty bodies, while incoming transitions keep the base behaviour.
 */
#ifndef ORV_GRAPHICOBJECTS_GRAPHICHISTORYSTATE_H
#define ORV_GRAPHICOBJECTS_GRAPHICHISTORYSTATE_H

#include "GraphicObjects/GraphicState.h"

// A history state: a circle of fixed size where transitions may only end.
class GraphicHistoryState : public GraphicState
{
public:
    GraphicHistoryState(StateData *data, FsmManager *manager, History *history, QGraphicsScene *scene);
    ~GraphicHistoryState() override;

    int outgoingTransitionsCount() const override { return 0; }
    // Dropping the transition keeps outgoingTransitions_ empty, so base loops over it do nothing.
    void addOutgoingTransition(GraphicTransition *) override {}
    void removeOutgoingTransition(int) override {}
    void resize(int, double, double) override {}
    void applyStateData(const StateData *) override {}
    void releaseOutgoingPriority(int, CompositeCommand *) override {}
    void shiftOutgoingPriorities(int, int, CompositeCommand *) override {}
};

#endif

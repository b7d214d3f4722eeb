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
    void addOutgoingTransition(GraphicTransition *) override {}
    void removeOutgoingTransition(int) override {}
    void resize(int, double, double) override {}
    void applyStateData(const StateData *) override {}
    void releaseOutgoingPriority(int, CompositeCommand *) override {}
    void shiftOutgoingPriorities(int, int, CompositeCommand *) override {}
    // A history item keeps its selectable flag while the diagram is locked:
    // it reports no gesture anyway.
    void disableSelection() override { selectable_ = false; }
    void enableSelection() override { selectable_ = true; }
};

#endif

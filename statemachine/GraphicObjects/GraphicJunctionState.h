#ifndef ORV_GRAPHICOBJECTS_GRAPHICJUNCTIONSTATE_H
#define ORV_GRAPHICOBJECTS_GRAPHICJUNCTIONSTATE_H

#include "GraphicObjects/GraphicState.h"

// A junction: a small circle whose transition ends sit on the circle,
// pointing towards each transition's middle point.
class GraphicJunctionState : public GraphicState
{
public:
    GraphicJunctionState(StateData *data, FsmManager *manager, History *history, QGraphicsScene *scene);
    ~GraphicJunctionState() override;

    void resize(int, double, double) override {}
    void applyStateData(const StateData *) override {}
    QPointF attachPoint(const QPointF &p, GraphicTransition *transition, bool isEnd) override;
    void attachIncomingTransition(GraphicTransition *transition) override;
    void attachOutgoingTransition(GraphicTransition *transition) override;
    void moveTransitionEnds(const QPointF &offset, bool all) override;

    // The offset from the centre to the circle towards b, or towards a when
    // b lies within the circle.
    QPointF anchorOffset(const QPointF &a, const QPointF &b) const;
};

#endif

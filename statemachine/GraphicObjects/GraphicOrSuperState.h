#ifndef ORV_GRAPHICOBJECTS_GRAPHICORSUPERSTATE_H
#define ORV_GRAPHICOBJECTS_GRAPHICORSUPERSTATE_H

#include "GraphicObjects/GraphicSuperState.h"

#include <QRectF>

// An OR super state, whose opened frame keeps its content inside.
class GraphicOrSuperState : public GraphicSuperState
{
public:
    GraphicOrSuperState(StateData *data, FsmManager *manager, History *history, QGraphicsScene *scene);
    ~GraphicOrSuperState() override;

    // The top-left corner at which a scene rectangle lies inside the frame.
    QPointF constrainedPosition(const QRectF &rect) const;
    bool hasFrameIncomingTransition(int transitionId) const;
    bool hasFrameOutgoingTransition(int transitionId) const;
};

#endif

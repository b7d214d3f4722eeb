#include "GraphicObjects/GraphicOrSuperState.h"

#include "GraphicItems/ExternalStateItem.h"

GraphicOrSuperState::GraphicOrSuperState(StateData *data, FsmManager *manager, History *history,
                                         QGraphicsScene *scene)
    : GraphicSuperState(data, manager, history, scene)
{
}

GraphicOrSuperState::~GraphicOrSuperState()
{
    delete frameItem_;
}

QPointF GraphicOrSuperState::constrainedPosition(const QRectF &rect) const
{
    // The frame that bounds the content is not drawn yet: nothing constrains.
    return rect.topLeft();
}

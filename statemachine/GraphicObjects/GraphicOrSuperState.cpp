/*
 * Ties an OR super state to its frame item, which it creates, deletes and asks for positions
 * inside the frame. It also answers by id whether a transition is attached to the frame, using the
 * frame's own transition lists.
 */
#include "GraphicObjects/GraphicOrSuperState.h"

#include "Common/DataStructures/SuperStateData.h"
#include "GraphicItems/ExternalOrStateItem.h"
#include "GraphicObjects/GraphicTransition.h"

#include <algorithm>

namespace {

bool holds(const std::vector<GraphicTransition *> &list, int transitionId)
{
    // A linear search by id; an empty list gives false.
    return std::any_of(list.begin(), list.end(),
                       [transitionId](const GraphicTransition *t) { return t->getId() == transitionId; });
}

} // namespace

GraphicOrSuperState::GraphicOrSuperState(StateData *data, FsmManager *manager, History *history,
                                         QGraphicsScene *scene)
    : GraphicSuperState(data, manager, history, scene)
{
    frameItem_ = new ExternalOrStateItem(static_cast<SuperStateData *>(data), this, nullptr);
}

GraphicOrSuperState::~GraphicOrSuperState()
{
    delete frameItem_;
}

QPointF GraphicOrSuperState::constrainedPosition(const QRectF &rect) const
{
    // The cast relies on the constructor having stored an ExternalOrStateItem in frameItem_.
    return static_cast<const ExternalOrStateItem *>(frameItem_)->keepInside(rect);
}

bool GraphicOrSuperState::hasFrameIncomingTransition(int transitionId) const
{
    return holds(frameIncomingTransitions_, transitionId);
}

bool GraphicOrSuperState::hasFrameOutgoingTransition(int transitionId) const
{
    return holds(frameOutgoingTransitions_, transitionId);
}

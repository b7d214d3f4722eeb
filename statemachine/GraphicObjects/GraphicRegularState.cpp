/*
 * Creates the item of a regular state and has the base class place it; the destructor deletes the
 * item.
 */
#include "GraphicObjects/GraphicRegularState.h"

#include "GraphicItems/RegularStateItem.h"

GraphicRegularState::GraphicRegularState(StateData *data, FsmManager *manager, History *history,
                                         QGraphicsScene *scene)
    : GraphicState(data, manager, history, scene)
{
    setUpItem(new RegularStateItem(data, this, nullptr));
}

GraphicRegularState::~GraphicRegularState()
{
    delete item_;
}

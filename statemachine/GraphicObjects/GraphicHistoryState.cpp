/*
 * Creates the item of a history state and passes it to the base class for placing; the destructor
 * deletes it.
 */
#include "GraphicObjects/GraphicHistoryState.h"

#include "GraphicItems/HistoryStateItem.h"

GraphicHistoryState::GraphicHistoryState(StateData *data, FsmManager *manager, History *history,
                                         QGraphicsScene *scene)
    : GraphicState(data, manager, history, scene)
{
    setUpItem(new HistoryStateItem(data, this, nullptr));
}

GraphicHistoryState::~GraphicHistoryState()
{
    delete item_;
}

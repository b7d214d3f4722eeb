#include "GraphicObjects/GraphicAndSuperState.h"

#include "GraphicItems/ExternalStateItem.h"

GraphicAndSuperState::GraphicAndSuperState(StateData *data, FsmManager *manager, History *history,
                                           QGraphicsScene *scene)
    : GraphicSuperState(data, manager, history, scene)
{
}

GraphicAndSuperState::~GraphicAndSuperState()
{
    delete frameItem_;
}

void GraphicAndSuperState::removeRegion(int, CompositeCommand *)
{
    // The regions lay themselves out with the concurrent-region code.
}

#include "GraphicObjects/GraphicSuperState.h"

#include "Common/DataStructures/StateData.h"
#include "Common/EditorPreferences.h"
#include "GraphicItems/ExternalStateItem.h"
#include "GraphicItems/SuperStateItem.h"
#include "editor/EditorCommon.h"
#include "editor/FsmManager.h"
#include "editor/History.h"
#include "editor/NavigationCommands.h"

#include <QGraphicsScene>

GraphicSuperState::GraphicSuperState(StateData *data, FsmManager *manager, History *history, QGraphicsScene *scene)
    : GraphicState(data, manager, history, scene)
{
    setUpItem(new SuperStateItem(data, this, nullptr));
}

GraphicSuperState::~GraphicSuperState()
{
    delete item_;
}

bool GraphicSuperState::isShownOpen() const
{
    return manager_->getOpenSuperStateId() == id();
}

void GraphicSuperState::onItemEvent(int event, const QVariant &value)
{
    if (event != ItemEvent_Open) {
        GraphicState::onItemEvent(event, value);
        return;
    }
    // The double click has opened nothing yet: record, then open.
    auto *command = new OpenSuperStateCommand(manager_);
    command->setSuperStateId(id());
    history_->push(command);
    manager_->openSuperState(id());
}

void GraphicSuperState::removeFrameFromScene()
{
    if (!frameItem_)
        return;
    frameItem_->setSelected(false);
    scene_->removeItem(frameItem_);
}

void GraphicSuperState::addFrameToScene()
{
    if (!frameItem_)
        return;
    scene_->addItem(frameItem_);
    frameItem_->setPos(0, 0);
    fitSceneToFrame();
}

void GraphicSuperState::fitSceneToFrame()
{
    const double m = EditorPreferences::instance()->frameOffset_;
    const QRectF frame = frameItem_->boundingRect();
    scene_->setSceneRect(0, 0, frame.width() + m, frame.height() + m);
}

/*
 * Keeps two faces of one super state, the closed box and the frame around its content, and sends
 * each operation to the face that matches the open level. Nearly all routing goes through
 * isShownOpen(), which picks item_ or frameItem_ and the matching pair of transition lists. Both
 * faces draw from the same data_, so changes to size or properties write the data first and then
 * push it into the frame. The scene rectangle is fitted to the frame only while isShown() holds.
 * The subclass has to supply frameItem_ before these methods run, since they use it without a null
 * check.
 */
#include "GraphicObjects/GraphicSuperState.h"

#include "Common/Assert.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/EditorPreferences.h"
#include "GraphicItems/BorderBand.h"
#include "GraphicItems/ExternalStateItem.h"
#include "GraphicItems/SuperStateItem.h"
#include "GraphicObjects/GraphicTransition.h"
#include "GraphicItems/EditorCommon.h"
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
    // Only the closed item is deleted here; the frame is made by the subclass and is left alone.
    delete item_;
}

bool GraphicSuperState::isShownOpen() const
{
    // Compared by id, while isShown() compares the object itself, so the two can give different
    // answers.
    return manager_->getOpenSuperStateId() == id();
}

bool GraphicSuperState::isShown() const
{
    return manager_->getOpenSuperState() == this;
}

StateItem *GraphicSuperState::currentItem() const
{
    return isShownOpen() ? frameItem_ : item_;
}

std::vector<GraphicTransition *> &GraphicSuperState::currentIncomingTransitions()
{
    return isShownOpen() ? frameIncomingTransitions_ : incomingTransitions_;
}

std::vector<GraphicTransition *> &GraphicSuperState::currentOutgoingTransitions()
{
    return isShownOpen() ? frameOutgoingTransitions_ : outgoingTransitions_;
}

const std::vector<GraphicTransition *> &GraphicSuperState::currentOutgoingTransitions() const
{
    return isShownOpen() ? frameOutgoingTransitions_ : outgoingTransitions_;
}

double GraphicSuperState::frameWidth() const
{
    // The frame's size is kept apart from the closed box's geometry. The cast is unchecked, so the
    // data given to the constructor must be a SuperStateData.
    return static_cast<const SuperStateData *>(data_)->superHmi().width;
}

double GraphicSuperState::frameHeight() const
{
    return static_cast<const SuperStateData *>(data_)->superHmi().height;
}

int GraphicSuperState::outgoingTransitionsCount() const
{
    return int(currentOutgoingTransitions().size());
}

void GraphicSuperState::setError(bool error)
{
    // Both faces get the mark whichever level is open, so it is still there after the user opens
    // or leaves the super state.
    item_->setError(error);
    frameItem_->setError(error);
}

void GraphicSuperState::setCurrent(bool current)
{
    item_->setCurrent(current);
    frameItem_->setCurrent(current);
}

// The ends keep the places they come with: the gestures put them onto the
// outline before they connect, and a restored end must come back exactly.
void GraphicSuperState::addIncomingTransition(GraphicTransition *transition)
{
    // The highlight set by ItemEvent_HighlightOn ends once the transition connects; it sits on the
    // same face as the list that receives the transition.
    currentItem()->setCurrent(false);
    currentIncomingTransitions().push_back(transition);
}

void GraphicSuperState::addOutgoingTransition(GraphicTransition *transition)
{
    currentItem()->setCurrent(false);
    currentOutgoingTransitions().push_back(transition);
}

void GraphicSuperState::removeIncomingTransition(int transitionId)
{
    // Only the list of the open level is searched, so the same level must be open as when the
    // transition was added.
    removeTransition(currentIncomingTransitions(), transitionId);
}

void GraphicSuperState::removeOutgoingTransition(int transitionId)
{
    removeTransition(currentOutgoingTransitions(), transitionId);
}

void GraphicSuperState::detachTransitions()
{
    // Both pairs of lists are handled regardless of the open level. The transitions lose their
    // pointers to this state, but the frame lists keep their entries.
    GraphicState::detachTransitions();
    for (GraphicTransition *t : frameIncomingTransitions_)
        t->setTargetState(nullptr);
    for (GraphicTransition *t : frameOutgoingTransitions_)
        t->setSourceState(nullptr);
}

QPointF GraphicSuperState::attachPoint(const QPointF &p, GraphicTransition *, bool)
{
    return currentItem()->adjustPosition(p);
}

void GraphicSuperState::resize(int resizeType, double dw, double dh)
{
    if (!isShownOpen()) {
        GraphicState::resize(resizeType, dw, dh);
        return;
    }
    // The frame's top left corner is fixed, so this is the one grip it can be resized by.
    ORV_ASSERT(resizeType == ResizePoint_BottomRight);
    resizing_ = true;
    // The ends on the frame follow it; their new places are saved, so that a
    // later drag or undo starts from where they are.
    for (GraphicTransition *t : frameOutgoingTransitions_) {
        // The ends must move before the frame gets its new size, because scaledFramePoint takes
        // the frame's present width and height as the old ones. With width 400 and dw 50 it maps
        // from 400 to 450; after the update it would wrongly map from 450 to 500.
        t->setStartPoint(frameItem_->mapToScene(scaledFramePoint(t->startPoint(), dw, dh)));
        t->saveItemPosition(TransitionItem_StartPoint);
    }
    for (GraphicTransition *t : frameIncomingTransitions_) {
        t->setEndPoint(frameItem_->mapToScene(scaledFramePoint(t->endPoint(), dw, dh)));
        t->saveItemPosition(TransitionItem_EndPoint);
    }
    auto *superData = static_cast<SuperStateData *>(data_);
    // The item still has its old size here, so 400 wide with dw 50 is stored as 450. The item
    // itself changes only with setStateData below.
    superData->superHmi().width = frameItem_->width() + dw;
    superData->superHmi().height = frameItem_->height() + dh;
    frameItem_->setStateData(superData);
    if (isShown())
        fitSceneToFrame();
    resizing_ = false;
}

QPointF GraphicSuperState::scaledFramePoint(const QPointF &s, double dw, double dh) const
{
    const double m = EditorPreferences::instance()->frameOffset_;
    const double w = frameItem_->width();
    const double h = frameItem_->height();
    // Both rectangles start at (m, m), so only the right and bottom sides differ. With m 10, w 200
    // and dw 50, the x range 10 to 210 becomes 10 to 260. The input is in scene coordinates and
    // the result in the frame's own, which is why resize maps it back.
    return placeEndOnResize(frameItem_->mapFromScene(s), QRectF(m, m, w, h), QRectF(m, m, w + dw, h + dh),
                            CentreLine::Stays);
}

void GraphicSuperState::applyStateData(const StateData *values)
{
    GraphicState::applyStateData(values);
    // The frame is refreshed from data_, not from values, so this has to come after the base call.
    frameItem_->setStateData(static_cast<const SuperStateData *>(data_));
}

void GraphicSuperState::setGeometry(const StateGeometry &geometry)
{
    GraphicState::setGeometry(geometry);
    frameItem_->setStateData(static_cast<const SuperStateData *>(data_));
    if (isShown())
        fitSceneToFrame();
}

void GraphicSuperState::fitSceneRect()
{
    // An open super state that is not on the canvas leaves the scene rectangle alone, as the scene
    // then shows something else.
    if (!isShownOpen())
        GraphicState::fitSceneRect();
    else if (isShown())
        fitSceneToFrame();
}

void GraphicSuperState::onItemEvent(int event, const QVariant &value)
{
    switch (event) {
    case ItemEvent_HighlightOn:
        currentItem()->setCurrent(true);
        return;
    case ItemEvent_HighlightOff:
        currentItem()->setCurrent(false);
        return;
    case ItemEvent_Open: {
        // The double click has opened nothing yet: record, then open.
        auto *command = new OpenSuperStateCommand(manager_);
        command->setSuperStateId(id());
        history_->push(command);
        manager_->openSuperState(id());
        return;
    }
    default:
        GraphicState::onItemEvent(event, value);
        return;
    }
}

void GraphicSuperState::releaseOutgoingPriority(int transitionId, CompositeCommand *cmd)
{
    // Only the open level's list takes part, so priorities on the closed box and on the frame are
    // handled as separate sets.
    releasePriority(currentOutgoingTransitions(), transitionId, cmd);
}

void GraphicSuperState::shiftOutgoingPriorities(int from, int to, CompositeCommand *cmd)
{
    shiftPriorities(currentOutgoingTransitions(), from, to, cmd);
}

void GraphicSuperState::removeFrameFromScene()
{
    if (!frameItem_->scene())
        return;
    // A QGraphicsItem keeps its selected flag when it leaves a scene, so without this the frame
    // would come back selected.
    frameItem_->setSelected(false);
    scene_->removeItem(frameItem_);
}

void GraphicSuperState::addFrameToScene()
{
    scene_->addItem(frameItem_);
    frameItem_->setPos(0, 0);
    fitSceneToFrame();
}

void GraphicSuperState::fitSceneToFrame()
{
    const double m = EditorPreferences::instance()->frameOffset_;
    const QRectF frame = frameItem_->boundingRect();
    // Sets the rectangle outright, so it also shrinks with the frame. A bounding size of 420 by
    // 320 with m 20 gives 440 by 340.
    scene_->setSceneRect(0, 0, frame.width() + m, frame.height() + m);
}

/*
 * Builds and holds the graphic counterpart of a state machine's model tree. Loading reads a new
 * tree, empties the old document and then walks the new one level by level, creating states before
 * the transitions that join them. Two positions are tracked separately: the actual level, on which
 * operations work, and the navigation stack, which tells what is shown. The id maps span all
 * levels, so lookups and free ids do not depend on either position.
 */
#include "editor/FsmManager.h"

#include "Common/Assert.h"
#include "Common/EditorPreferences.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "Common/Xml/XmlDataManager.h"
#include "GraphicObjects/GraphicAndSuperState.h"
#include "GraphicObjects/GraphicHistoryState.h"
#include "GraphicObjects/GraphicJunctionState.h"
#include "GraphicObjects/GraphicOrSuperState.h"
#include "GraphicObjects/GraphicRegularState.h"
#include "GraphicObjects/GraphicTransition.h"
#include "GraphicItems/EditorResources.h"
#include "editor/ClipboardCommands.h"
#include "editor/History.h"

#include <QFile>
#include <QGraphicsScene>

#include <memory>
#include <vector>

namespace {

// The smallest key from 1 upward that the ascending map does not hold.
template <typename Map>
int firstFreeKey(const Map &map)
{
    // Walks the keys while they run on without a gap: 1, 2, 4 gives 3, and 2, 3 gives 1. Starting
    // at lower_bound(1) passes over zero and negative keys.
    int candidate = 1;
    for (auto it = map.lower_bound(1); it != map.end() && it->first == candidate; ++it)
        ++candidate;
    return candidate;
}

std::string pathName(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

FsmManager::FsmManager(History *history, QGraphicsScene *scene, QObject *parent)
    : QObject(parent),
      history_(history),
      scene_(scene),
      topState_(nullptr),
      topStateMachine_(new StateMachineData),
      actualStateMachine_(nullptr)
{
    initEditorResources();
    topState_ = new TopStateData(topStateMachine_,
                                 EditorPreferences::instance()->machineName_.toLatin1().toStdString());
    topState_->setType(StateData::SuperOr);
    topState_->setId(InvalidStateId);
    actualStateMachine_ = topStateMachine_;
    // The clipboard comes last because its constructor asks this object for the owner of the
    // actual level, which must be set by then.
    clipboard_ = std::make_unique<PasteCommand>(this);
}

FsmManager::~FsmManager()
{
    // The graphic objects were built on the model's data, so they go before the tree does.
    deleteGraphicObjects();
    delete topState_;
}

bool FsmManager::load(const QString &path, bool *converted, QString *error)
{
    std::string message;
    TopStateData *loaded = XmlDataManager::load(&message, pathName(path), converted);
    // Nothing of the open document has been touched up to here, so a failed read can simply
    // return.
    if (!loaded) {
        if (error)
            *error = QString::fromStdString(message);
        return false;
    }
    // clear() works through topStateMachine_, so it must run while the old tree still exists. It
    // also removes the graphic objects before the data they refer to is deleted.
    clear();
    delete topState_;
    topState_ = loaded;
    topStateMachine_ = loaded->stateMachine();
    actualStateMachine_ = topStateMachine_;
    // While this is set, adjustToOpenSuperState() returns positions unchanged, so building the
    // levels does not push states into their super state's frame.
    keepStoredPositions_ = true;
    const bool built = buildLevel(topStateMachine_);
    keepStoredPositions_ = false;
    return built;
}

bool FsmManager::save(const QString &path, QString *error) const
{
    std::string message;
    const bool saved = XmlDataManager::save(&message, topState_, pathName(path));
    if (!saved && error)
        *error = QString::fromStdString(message);
    return saved;
}

void FsmManager::clear()
{
    // The actual level may lie inside a super state that is about to be removed, so it returns to
    // the top before the content goes.
    actualStateMachine_ = topStateMachine_;
    deleteGraphicObjects();
    topStateMachine_->clear();
    history_->clear();
    while (!openSuperStates_.isEmpty())
        openSuperStates_.pop();
    emit openSuperStates_.SI_EnableNavigationArrow(false);
}

void FsmManager::deleteGraphicObjects()
{
    // Initial states have null entries here, on which delete does nothing.
    for (auto &entry : states_)
        delete entry.second;
    states_.clear();
    for (auto &entry : transitions_)
        delete entry.second;
    transitions_.clear();
}

int FsmManager::firstFreeStateId() const
{
    return firstFreeKey(states_);
}

int FsmManager::firstFreeTransitionId() const
{
    return firstFreeKey(transitions_);
}

DataModel *FsmManager::dataModel() const
{
    return topState_->dataModel();
}

void FsmManager::setDataModel(DataModel *model)
{
    topState_->setDataModel(model);
}

ExternalFiles *FsmManager::externalFiles() const
{
    return topState_->externalFiles();
}

void FsmManager::setExternalFiles(ExternalFiles *files)
{
    topState_->setExternalFiles(files);
}

GraphicState *FsmManager::getGraphicState(int id) const
{
    const auto it = states_.find(id);
    return it == states_.end() ? nullptr : it->second;
}

GraphicTransition *FsmManager::getGraphicTransition(int id) const
{
    const auto it = transitions_.find(id);
    return it == transitions_.end() ? nullptr : it->second;
}

int FsmManager::getStateType(int id) const
{
    // Initial states have no graphic object: ask the model.
    const auto it = states_.find(id);
    // buildLevel() makes no entry for the top state, so asking for its id also ends here and gives
    // the OR type.
    if (it == states_.end())
        return StateData::SuperOr;
    if (it->second)
        return it->second->stateData()->type();
    return StateData::Initial;
}

int FsmManager::getOpenSuperStateId() const
{
    return actualStateMachine_->owner()->id().rawValue();
}

int FsmManager::getOpenSuperStateType() const
{
    return actualStateMachine_->owner()->type();
}

// Follows the navigation stack rather than the actual level, so the answer stays the same while a
// composite command switches the actual level.
GraphicState *FsmManager::getOpenSuperState() const
{
    if (openSuperStates_.isEmpty() || openSuperStates_.top() == -1)
        return nullptr;
    const auto it = states_.find(openSuperStates_.top());
    ORV_ASSERT(states_.find(openSuperStates_.top())!=states_.end());
    return it->second;
}

QPointF FsmManager::adjustToOpenSuperState(const QRectF &rect) const
{
    const SuperStateData *owner = actualStateMachine_->owner();
    // Positions stay as they are during a build, at the top level and inside an AND super state;
    // the content of an OR super state is held to its frame.
    if (keepStoredPositions_ || owner == topState_ || owner->type() != StateData::SuperOr)
        return rect.topLeft();
    const auto it = states_.find(owner->id().rawValue());
    ORV_ASSERT(it!=states_.end() && it->second!=0);
    // The cast relies on createGraphicState(), which makes a GraphicOrSuperState for this type.
    return static_cast<const GraphicOrSuperState *>(it->second)->constrainedPosition(rect);
}

int FsmManager::shownLevelOwnerId() const
{
    return openSuperStates_.isEmpty() ? -1 : openSuperStates_.top();
}

GraphicState *FsmManager::createGraphicState(StateData *data)
{
    switch (data->type()) {
    case StateData::Regular:
        return new GraphicRegularState(data, this, history_, scene_);
    case StateData::History:
        return new GraphicHistoryState(data, this, history_, scene_);
    case StateData::Junction:
        return new GraphicJunctionState(data, this, history_, scene_);
    case StateData::SuperOr:
        return new GraphicOrSuperState(data, this, history_, scene_);
    case StateData::SuperAnd:
        return new GraphicAndSuperState(data, this, history_, scene_);
    default:
        return nullptr;
    }
}

void FsmManager::placeInScene(GraphicState *state, int levelOwnerId)
{
    // With super state 5 shown, an item whose level belongs to 5 stays in the scene, while one of
    // level 7 or of the top level, -1, is taken out.
    if (shownLevelOwnerId() != levelOwnerId)
        state->removeFromScene();
}

void FsmManager::placeInScene(GraphicTransition *transition, int levelOwnerId)
{
    if (shownLevelOwnerId() != levelOwnerId)
        transition->removeFromScene();
}

// Calls itself for each super state, so the objects of nested levels exist before the transitions
// of the enclosing level are connected. The level's own states also come first, since a transition
// end is attached by looking up its state's graphic object.
bool FsmManager::buildLevel(StateMachineData *level)
{
    actualStateMachine_ = level;
    const int ownerId = level->owner()->id().rawValue();

    std::vector<StateData *> states;
    level->getStates(states);
    for (StateData *data : states) {
        const int id = data->id().value();
        if (data->type() == StateData::Initial) {
            // The null entry keeps the id occupied, so firstFreeStateId() does not hand it out
            // again.
            states_[id] = nullptr;
            continue;
        }
        GraphicState *state = createGraphicState(data);
        if (!state)
            continue;
        states_[id] = state;
        placeInScene(state, ownerId);
        if (data->isSuperState()) {
            buildLevel(static_cast<SuperStateData *>(data)->stateMachine());
            // The nested call leaves the actual level pointing at the inner content; the remaining
            // states and the transitions belong to this one.
            actualStateMachine_ = level;
        }
    }

    std::vector<TransitionData *> transitions;
    level->getTransitions(transitions);
    for (TransitionData *data : transitions) {
        const bool initial = data->source() && data->source()->type() == StateData::Initial;
        auto *transition = new GraphicTransition(data, this, history_, scene_, initial, false);
        transitions_[data->id().value()] = transition;
        placeInScene(transition, ownerId);
        if (data->source()) {
            // Each end is recorded on both sides, in the transition and in the state's list. For a
            // transition from initial state 1 to regular state 2, the lookup of 1 gives null, so
            // the source stays unattached and just state 2 is connected.
            if (GraphicState *source = getGraphicState(data->source()->id().rawValue())) {
                transition->setSourceState(source);
                source->addOutgoingTransition(transition);
            }
        }
        if (data->destination()) {
            if (GraphicState *target = getGraphicState(data->destination()->id().rawValue())) {
                transition->setTargetState(target);
                target->addIncomingTransition(transition);
            }
        }
    }
    return true;
}

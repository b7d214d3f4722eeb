/*
 * Keeps the regions of an AND super state in columns and their priorities without gaps. Each
 * change of the set or order asks the frame item for the column centres, then appends moves,
 * preference changes and, when the number of regions changes, a frame resize to the caller's
 * composite. The regions are read from the nested state machine of data_ at the moment of the
 * call, so timing matters: adding runs before the new region is in the data, removing after the
 * old one has left it. Priorities are written to the data at once, while positions are left to the
 * appended commands.
 */
#include "GraphicObjects/GraphicAndSuperState.h"

#include "Common/Assert.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/EditorPreferences.h"
#include "GraphicItems/ExternalAndStateItem.h"
#include "GraphicItems/EditorCommon.h"
#include "editor/StateCommands.h"

#include <memory>

GraphicAndSuperState::GraphicAndSuperState(StateData *data, FsmManager *manager, History *history,
                                           QGraphicsScene *scene)
    : GraphicSuperState(data, manager, history, scene)
{
    // The cast is unchecked, so data must really be a SuperStateData. The frame belongs to this
    // object and is deleted in the destructor.
    frameItem_ = new ExternalAndStateItem(static_cast<SuperStateData *>(data), this, nullptr);
}

GraphicAndSuperState::~GraphicAndSuperState()
{
    delete frameItem_;
}

void GraphicAndSuperState::getRegions(std::vector<StateData *> &regions) const
{
    static_cast<SuperStateData *>(data_)->stateMachine()->getStates(regions);
}

StateData *GraphicAndSuperState::findRegion(const StateId &id) const
{
    return static_cast<SuperStateData *>(data_)->stateMachine()->findState(id);
}

int GraphicAndSuperState::regionCount() const
{
    // Counted afresh on each call, so the result follows regions that were inserted or removed in
    // between.
    std::vector<StateData *> regions;
    getRegions(regions);
    return int(regions.size());
}

AddStateCommand *GraphicAndSuperState::createRegionCommand(int id, int type, int priority, const QPointF &position)
{
    const EditorPreferences *preferences = EditorPreferences::instance();
    auto *command = new AddStateCommand(manager_);
    AddStateCommand::StateRecord &record = command->state();
    record.id = id;
    record.type = type;
    record.name = "State_" + std::to_string(id);
    record.priority = priority;
    record.width = 2 * preferences->minStateWidth_;
    record.height = 2 * preferences->minStateHeight_;
    record.radius = preferences->minStateWidth_ / 9;
    record.x = position.x();
    record.y = position.y();
    // Only super states have a frame of their own. It starts at 8 times the minimum size, four
    // times the 2 x minimum given to the region itself.
    if (type == StateData::SuperOr || type == StateData::SuperAnd) {
        record.superStateWidth = 8 * preferences->minStateWidth_;
        record.superStateHeight = 8 * preferences->minStateHeight_;
    }
    return command;
}

std::map<int, QPointF> GraphicAndSuperState::layOut(int n, CompositeCommand *cmd)
{
    std::map<int, QPointF> centres;
    double width = 0.0;
    // Fills centres with one entry per priority and width with what n regions need. With a frame
    // 600 wide and a need of 900, the resize below carries +300; a negative difference shrinks the
    // frame.
    static_cast<const ExternalAndStateItem *>(frameItem_)->regionCentres(n, centres, width);
    // Also without a change: the frame grows and shrinks at its right side.
    cmd->addCommand(createResizeCommand(ResizePoint_BottomRight, width - frameWidth(), 0.0));
    return centres;
}

void GraphicAndSuperState::moveToColumn(const StateData *region, const QPointF &centre, CompositeCommand *cmd)
{
    // Only x is aligned, so a region keeps its vertical place in the column.
    const double dx = centre.x() - region->hmi().x;
    if (dx == 0.0)
        return;
    auto *move = new MoveStateCommand(manager_);
    move->setMove(region->id().value(), QPointF(dx, 0.0));
    cmd->addCommand(move);
}

void GraphicAndSuperState::addRegion(int id, int type, CompositeCommand *cmd)
{
    // The new region is not in the data yet, hence the + 1. The same n becomes its priority and so
    // selects the rightmost column.
    const int n = regionCount() + 1;
    const std::map<int, QPointF> newPos = layOut(n, cmd);
    std::vector<StateData *> regions;
    getRegions(regions);
    for (const StateData *data : regions) {
        ORV_ASSERT(newPos.find(data->priority().value())!=newPos.end());
        moveToColumn(data, newPos.at(data->priority().value()), cmd);
    }
    cmd->addCommand(createRegionCommand(id, type, n, newPos.at(n)));
}

void GraphicAndSuperState::removeRegion(int priority, CompositeCommand *cmd)
{
    ORV_ASSERT(priority!=StatePriority::Invalid);
    // No correction of the count here, because the removed region has already left the data.
    const std::map<int, QPointF> centres = layOut(regionCount(), cmd);
    std::vector<StateData *> regions;
    getRegions(regions);
    for (StateData *region : regions) {
        StatePriority p = region->priority();
        // Removing 2 from 1, 2, 3, 4 leaves 1, 3, 4, which become 1, 2, 3. The old values have to
        // be recorded before setPriority and the new ones after it.
        if (p.value() > priority) {
            auto *preferences = new StatePreferencesCommand(manager_);
            preferences->setOldPreferences(region);
            region->setPriority(--p);
            preferences->setNewPreferences(region);
            cmd->addCommand(preferences);
        }
        // Looked up after the renumbering, so the region goes to the column of its new priority;
        // at() throws if that priority has no column.
        moveToColumn(region, centres.at(region->priority().value()), cmd);
    }
}

void GraphicAndSuperState::changeRegionPriority(const StateData *values, CompositeCommand *cmd)
{
    const StateId id = values->id();
    const StateData *edited = findRegion(id);
    ORV_ASSERT(edited!=0);
    // Read before the loop, which overwrites the priority of the edited region.
    const int from = edited->priority().value();
    const int to = values->priority().value();
    std::map<int, QPointF> centres;
    double width = 0.0;
    // The number of regions stays the same, so only the centres are used and no resize is
    // appended.
    static_cast<const ExternalAndStateItem *>(frameItem_)->regionCentres(regionCount(), centres, width);

    std::vector<StateData *> regions;
    getRegions(regions);
    for (StateData *region : regions) {
        // Held by a unique_ptr because a region outside the shifted range needs no command; it is
        // then freed at the end of the pass.
        auto preferences = std::make_unique<StatePreferencesCommand>(manager_);
        preferences->setOldPreferences(region);
        StatePriority p = region->priority();
        if (region->id() == id) {
            region->setPriority(values->priority());
            // Taken from values and not from the region, so the command also carries the other
            // edited fields, of which only the priority is set here.
            preferences->setNewPreferences(values);
            cmd->addCommand(preferences.release());
        } else if ((to < from && to <= p.value() && p.value() < from)
                   || (to > from && from < p.value() && p.value() <= to)) {
            // Moving 4 to 2 turns 2, 3 into 3, 4; moving 1 to 3 turns 2, 3 into 1, 2. With equal
            // values neither range matches and no other region changes.
            region->setPriority(to < from ? ++p : --p);
            preferences->setNewPreferences(region);
            cmd->addCommand(preferences.release());
        }
        moveToColumn(region, centres.at(region->priority().value()), cmd);
    }
}

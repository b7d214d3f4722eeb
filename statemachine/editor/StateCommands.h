#ifndef ORV_EDITOR_STATECOMMANDS_H
#define ORV_EDITOR_STATECOMMANDS_H

#include "Common/AttributeList.h"
#include "editor/Command.h"

#include <QPointF>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class StateData;
class TransitionData;

// The ids of a state's incoming or outgoing transitions, ascending (the
// model keeps them in pointer order).
std::vector<int> ascendingTransitionIds(const std::set<TransitionData *> &transitions);

// A state moved by an offset. Once recorded, position is where the move
// leaves the state: a replay gives back exactly that place.
struct StateMove
{
    int id = -1;
    QPointF offset;
    std::optional<QPointF> position;
};

// What a resize changes of a state: its centre and size, and the size of a
// super state's frame.
struct StateGeometry
{
    QPointF position;
    double width = 0.0;
    double height = 0.0;
    double frameWidth = 0.0;
    double frameHeight = 0.0;
};

// A state resized from one corner: change.x() is the change of width,
// change.y() that of height.
struct StateResize
{
    int id = -1;
    int corner = -1; // a ResizePoint
    QPointF change;
};

// Creates a state from a record of plain values.
class AddStateCommand : public Command
{
public:
    struct StateRecord
    {
        StateRecord();
        // All the values of a state's data.
        explicit StateRecord(const StateData *data);

        int id = -1;
        int type = 0;
        std::string name;
        std::string entryAction;
        std::string exitAction;
        std::string whileAction;
        int priority = -1;
        double width = 0.0;
        double height = 0.0;
        double radius = 0.0;
        double x = 0.0;
        double y = 0.0;
        std::string fontFamily; // the preferences' state font
        int fontSize = 0;
        double superStateWidth = 0.0;
        double superStateHeight = 0.0;
        AttributeList localVariables; // of a super state
    };

    explicit AddStateCommand(FsmManager *manager);
    AddStateCommand(const AddStateCommand &other) = default;

    StateRecord &state() { return state_; }
    const StateRecord &state() const { return state_; }

    void execute() override;
    void unexecute() override;

private:
    StateRecord state_;
};

// Removes a state; undo rebuilds it from a snapshot and reattaches the
// recorded transition ends. The content of a super state and the priorities
// of the transitions are restored by the commands around it.
class RemoveStateCommand : public Command
{
public:
    // The values of the state and the ids of its transitions.
    struct StateRecord : AddStateCommand::StateRecord
    {
        StateRecord() = default;
        explicit StateRecord(const StateData *data);

        std::vector<int> incomingTransitions; // ascending ids
        std::vector<int> outgoingTransitions;
    };

    explicit RemoveStateCommand(FsmManager *manager);

    // Takes the snapshot; call before the first execute.
    void setState(const StateData *data);
    const StateRecord &state() const { return state_; }

    void execute() override;
    void unexecute() override;

private:
    StateRecord state_;
};

// Moves a state by an offset; undo moves it back. The first execute records
// where the state was and where it went, unless the builder gave both (a
// drag that moved it already); every replay puts it exactly there.
class MoveStateCommand : public Command
{
public:
    explicit MoveStateCommand(FsmManager *manager);

    void setMove(int id, const QPointF &offset);
    void setPositions(const QPointF &before, const QPointF &after);
    const StateMove &stateMove() const { return move_; }

    void execute() override;
    void unexecute() override;

private:
    StateMove move_;
    std::optional<QPointF> before_;
};

// Resizes a state from a corner. The first execute resizes it, the ends on
// its border or frame following, and records its geometry before and after
// and the line points it moved, unless the builder gave both geometries (a
// mouse resize has resized it already, and its step records the lines).
// Undo and redo set exactly the recorded values and recompute nothing, so
// that neither the view nor the pointer matters.
class ResizeStateCommand : public Command
{
public:
    explicit ResizeStateCommand(FsmManager *manager);
    ~ResizeStateCommand() override;

    StateResize &stateResize() { return resize_; }
    const StateResize &stateResize() const { return resize_; }
    void setGeometries(const StateGeometry &before, const StateGeometry &after);

    void execute() override;
    void unexecute() override;

private:
    StateResize resize_;
    std::optional<StateGeometry> before_;
    std::optional<StateGeometry> after_;
    std::unique_ptr<CompositeCommand> lineMoves_; // null when no point moved
};

// Swaps between two complete sets of a state's editable values: name,
// actions, priority, size and font change together.
class StatePreferencesCommand : public Command
{
public:
    struct StateRecord
    {
        StateRecord();
        // The values of a state's data.
        explicit StateRecord(const StateData *data);

        int id = -1;
        std::string name;
        std::string entryAction;
        std::string exitAction;
        std::string whileAction;
        int priority = -1;
        double width = 0.0;
        double height = 0.0;
        std::string fontFamily;
        int fontSize = 0;
    };

    explicit StatePreferencesCommand(FsmManager *manager);

    void setOldPreferences(const StateData *data);
    void setNewPreferences(const StateData *data);
    const StateRecord &oldPreferences() const { return before_; }
    const StateRecord &newPreferences() const { return after_; }

    void execute() override;
    void unexecute() override;

private:
    StateRecord before_;
    StateRecord after_;
};

// A state replaced by one of another type with the same id: the old
// content removed, the state removed and added anew, its transitions
// connected again. Undone last first.
class ChangeStateTypeCommand : public CompositeCommand
{
public:
    explicit ChangeStateTypeCommand(FsmManager *manager)
        : CompositeCommand(manager, QStringLiteral("Change state type"))
    {
    }
};

// The moves of one drag or one alignment as one step, undone last first.
class MoveItemsCommand : public CompositeCommand
{
public:
    explicit MoveItemsCommand(FsmManager *manager);
};

#endif

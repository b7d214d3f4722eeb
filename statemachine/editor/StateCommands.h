#ifndef ORV_EDITOR_STATECOMMANDS_H
#define ORV_EDITOR_STATECOMMANDS_H

#include "Common/AttributeList.h"
#include "editor/Command.h"

#include <QPointF>

#include <set>
#include <string>
#include <vector>

class StateData;
class TransitionData;

// The ids of a state's incoming or outgoing transitions, ascending (the
// model keeps them in pointer order).
std::vector<int> ascendingTransitionIds(const std::set<TransitionData *> &transitions);

// A state moved by an offset.
struct StateMove
{
    int id = -1;
    QPointF offset;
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

// Moves a state by an offset; undo moves it back.
class MoveStateCommand : public Command
{
public:
    explicit MoveStateCommand(FsmManager *manager);

    void setMove(int id, const QPointF &offset);
    const StateMove &stateMove() const { return move_; }

    void execute() override;
    void unexecute() override;

private:
    StateMove move_;
};

// Resizes a state from a corner; undo resizes back from the same corner.
class ResizeStateCommand : public Command
{
public:
    explicit ResizeStateCommand(FsmManager *manager);

    StateResize &stateResize() { return resize_; }
    const StateResize &stateResize() const { return resize_; }

    void execute() override;
    void unexecute() override;

private:
    StateResize resize_;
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

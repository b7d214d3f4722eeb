#ifndef ORV_EDITOR_TRANSITIONCOMMANDS_H
#define ORV_EDITOR_TRANSITIONCOMMANDS_H

#include "editor/Command.h"
#include "GraphicItems/EditorCommon.h"
#include "editor/StateCommands.h"

#include <QPointF>

#include <optional>
#include <string>

class TransitionData;

// One item of a transition (a TransitionItemKind) moved between two scene
// positions.
struct TransitionItemMove
{
    int transitionId = -1;
    int item = 0;
    QPointF oldPosition;
    QPointF newPosition;
};

// The values the transition dialog edits.
struct TransitionPreferences
{
    TransitionPreferences();
    // The values of a transition's data.
    explicit TransitionPreferences(const TransitionData *data);

    int id = -1;
    std::string events;
    std::string guard;
    std::string action;
    int priority = -1;
    std::string fontFamily; // the preferences' transition font
    int fontSize = 0;
    bool labelsVisible = false;
};

// One end of a transition (TransitionItem_StartPoint for the source,
// TransitionItem_EndPoint for the target) and a state.
struct TransitionConnection
{
    int transitionId = -1;
    int end = TransitionItem_StartPoint;
    int stateId = -1;
};

// The three points of a whole transition before and after a move.
struct TransitionMove
{
    int transitionId = -1;
    QPointF oldStartPoint;
    QPointF oldControlPoint;
    QPointF oldEndPoint;
    QPointF newStartPoint;
    QPointF newControlPoint;
    QPointF newEndPoint;
};

// A whole transition as plain values: texts, ends by state id, drawing.
struct TransitionRecord
{
    TransitionRecord();
    // The values and ends of a transition's data.
    explicit TransitionRecord(const TransitionData *data);

    int id = -1;
    std::string events;
    std::string guard;
    std::string action;
    int priority = -1;
    int sourceId = -1; // -1: not connected
    int targetId = -1;
    bool initial = false; // the source is an initial state
    QPointF startPoint;
    QPointF controlPoint;
    QPointF endPoint;
    QPointF priorityPoint;
    QPointF actionPoint;
    QPointF guardPoint;
    std::string fontFamily; // the preferences' transition font
    int fontSize = 0;
    bool labelsVisible = false;
    // The values of an initial transition's initial state; without them it
    // is made as a new one, at the start point.
    std::optional<AddStateCommand::StateRecord> initialState;
};

// Builds a transition from its record and connects its ends; undo removes
// it (with its initial state, for an initial transition).
class AddTransitionCommand : public Command
{
public:
    explicit AddTransitionCommand(FsmManager *manager);
    AddTransitionCommand(const AddTransitionCommand &other) = default;

    TransitionRecord &transition() { return transition_; }
    const TransitionRecord &transition() const { return transition_; }

    void execute() override;
    void unexecute() override;

private:
    TransitionRecord transition_;
};

// Removes a transition; undo rebuilds it from its snapshot with its ends
// (and its initial state). Priorities are restored by the commands around it.
class RemoveTransitionCommand : public Command
{
public:
    explicit RemoveTransitionCommand(FsmManager *manager);

    // Takes the snapshot; call before the first execute.
    void setTransition(const TransitionData *data);
    const TransitionRecord &transition() const { return transition_; }

    void execute() override;
    void unexecute() override;

private:
    TransitionRecord transition_;
};

// A command on one end of a transition and a state.
class TransitionEndCommand : public Command
{
public:
    TransitionConnection &connection() { return connection_; }
    const TransitionConnection &connection() const { return connection_; }

protected:
    TransitionEndCommand(FsmManager *manager, const QString &text);
    // Attaches or detaches the recorded end; other ends change nothing.
    void connectEnd();
    void disconnectEnd();

    TransitionConnection connection_;
};

// Attaches one end of a transition to a state; undo detaches that end from
// whatever state holds it then.
class ConnectTransitionCommand : public TransitionEndCommand
{
public:
    explicit ConnectTransitionCommand(FsmManager *manager);

    void execute() override;
    void unexecute() override;
};

// Detaches one end of a transition; undo attaches it to the recorded state.
class DisconnectTransitionCommand : public TransitionEndCommand
{
public:
    explicit DisconnectTransitionCommand(FsmManager *manager);

    void execute() override;
    void unexecute() override;
};

class MoveTransitionItemCommand : public Command
{
public:
    explicit MoveTransitionItemCommand(FsmManager *manager);

    TransitionItemMove &itemMove() { return move_; }
    const TransitionItemMove &itemMove() const { return move_; }

    void execute() override;
    void unexecute() override;

private:
    QString detail() const;

    TransitionItemMove move_;
};

// A whole transition dragged: its start, control and end point; undo moves
// the end back first.
class MoveTransitionCommand : public CompositeCommand
{
public:
    explicit MoveTransitionCommand(FsmManager *manager);

    // Appends the moves of the three points.
    void setPositions(const TransitionMove &move);
};

// Applies the after values; undo applies the before values.
class TransitionPreferencesCommand : public Command
{
public:
    explicit TransitionPreferencesCommand(FsmManager *manager);

    void setOldPreferences(const TransitionData *data);
    void setNewPreferences(const TransitionData *data);
    const TransitionPreferences &oldPreferences() const { return before_; }
    const TransitionPreferences &newPreferences() const { return after_; }

    void execute() override;
    void unexecute() override;

private:
    TransitionPreferences before_;
    TransitionPreferences after_;
};

#endif

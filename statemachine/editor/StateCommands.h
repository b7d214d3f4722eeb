#ifndef ORV_EDITOR_STATECOMMANDS_H
#define ORV_EDITOR_STATECOMMANDS_H

#include "editor/Command.h"

#include <QPointF>

#include <string>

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

#endif

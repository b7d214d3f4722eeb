/*
 * Keeps executed commands in a deque and moves index_ back and forth over them. undo runs the
 * command at index_ and then steps back, redo steps forward and then runs, and push drops the
 * undone tail before it appends. Listeners follow through SI_History, which reports what has
 * become available and whether the document was modified. The history owns its commands and
 * deletes them.
 */
#include "editor/History.h"

#include "editor/Command.h"

History::History(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<HistoryAction>("HistoryAction");
    clear();
}

History::~History()
{
    for (Command *command : commands_)
        delete command;
}

void History::push(Command *command)
{
    deleteCommandsAfterIndex();
    commands_.push_back(command);
    // The 151st command pushes out the oldest one, which can then no longer be undone. index_ is
    // set after this, so it ends at 149.
    if (int(commands_.size()) > MaxCommands) {
        delete commands_.front();
        commands_.pop_front();
    }
    index_ = int(commands_.size()) - 1;

    emit SI_History(HistoryAction_UndoAvailable);
    emit SI_History(HistoryAction_RedoUnavailable);
    if (command->modifiesDocument())
        emit SI_History(HistoryAction_Modified);
}

void History::undo()
{
    if (index_ < 0)
        return;
    Command *command = commands_.at(std::size_t(index_));
    command->unexecute();
    --index_;
    if (index_ < 0)
        emit SI_History(HistoryAction_UndoUnavailable);
    emit SI_History(HistoryAction_RedoAvailable);
    if (command->modifiesDocument())
        emit SI_History(HistoryAction_Modified);
}

void History::redo()
{
    if (!canRedo())
        return;
    ++index_;
    Command *command = commands_.at(std::size_t(index_));
    command->execute();
    if (!canRedo())
        emit SI_History(HistoryAction_RedoUnavailable);
    emit SI_History(HistoryAction_UndoAvailable);
    if (command->modifiesDocument())
        emit SI_History(HistoryAction_Modified);
}

void History::clear()
{
    index_ = -1;
    for (Command *command : commands_)
        delete command;
    commands_.clear();
    emit SI_History(HistoryAction_UndoUnavailable);
    emit SI_History(HistoryAction_RedoUnavailable);
}

void History::deleteCommandsAfterIndex()
{
    // With five commands and index_ at 1, the commands 4, 3 and 2 are deleted. With index_ at -1
    // all of them go.
    while (int(commands_.size()) - 1 > index_) {
        delete commands_.back();
        commands_.pop_back();
    }
}

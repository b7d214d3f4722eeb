#ifndef ORV_EDITOR_HISTORY_H
#define ORV_EDITOR_HISTORY_H

#include "GraphicItems/EditorCommon.h"

#include <QObject>

#include <deque>

class Command;

// The undo history of one editor window: at most MaxCommands commands, the
// oldest dropped first. Commands 0 to index_ are executed, the rest undone.
class History : public QObject
{
    Q_OBJECT
public:
    static const int MaxCommands = 150;

    explicit History(QObject *parent = nullptr);
    ~History() override;

    // Stores a command that has already been applied; never executes it.
    // Takes ownership; the commands that could be redone are deleted.
    void push(Command *command);
    void undo();
    void redo();
    void clear();

    bool canUndo() const { return index_ >= 0; }
    bool canRedo() const { return index_ < int(commands_.size()) - 1; }
    int count() const { return int(commands_.size()); }
    int index() const { return index_; }
    const Command *command(int i) const { return commands_.at(std::size_t(i)); }

signals:
    void SI_History(HistoryAction action);

private:
    void deleteCommandsAfterIndex();

    std::deque<Command *> commands_;
    int index_ = -1;
};

#endif

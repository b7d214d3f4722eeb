#ifndef ORV_EDITOR_COMMAND_H
#define ORV_EDITOR_COMMAND_H

#include <QString>

#include <vector>

class FsmManager;

// One undoable edit. The builder fills the command's record, executes it once
// and pushes it onto the History, which never executes on push. Commands keep
// ids and value records, never pointers to states or transitions, so that a
// redo finds objects that other commands re-created.
class Command
{
public:
    Command(FsmManager *manager, const QString &text, bool modifiesDocument = true);
    virtual ~Command();
    Command(const Command &) = default;
    Command &operator=(const Command &) = delete;

    virtual void execute() = 0;
    virtual void unexecute() = 0;

    const QString &text() const { return text_; }
    bool modifiesDocument() const { return modifiesDocument_; }
    FsmManager *manager() const { return manager_; }

protected:
    // The debug trace written before a command acts: "Execute: " or
    // "Unexecute: ", the text, then detail (" 12", " (Transition 3)" ...).
    void traceExecute(const QString &detail) const;
    void traceUnexecute(const QString &detail) const;
    // " " + id, the detail of most commands.
    static QString idDetail(int id);

    FsmManager *manager_;
    QString text_;
    bool modifiesDocument_;
};

// Commands executed as one step. Owns its children; unexecutes them last
// first unless told otherwise.
class CompositeCommand : public Command
{
public:
    explicit CompositeCommand(FsmManager *manager, const QString &text = QString(), bool reverseOnUnexecute = true);
    ~CompositeCommand() override;
    CompositeCommand(const CompositeCommand &) = delete; // the children are owned

    void execute() override;
    void unexecute() override;

    // Takes ownership.
    void addCommand(Command *command);
    bool isEmpty() const { return commands_.empty(); }
    int count() const { return int(commands_.size()); }
    Command *command(int index) const { return commands_.at(std::size_t(index)); }

protected:
    std::vector<Command *> commands_;
    bool reverseOnUnexecute_;
};

#endif

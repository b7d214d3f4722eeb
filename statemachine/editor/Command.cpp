/*
 * Holds what undoable edits share, their text and trace lines, and runs groups of them as one
 * step. A composite passes execute and unexecute on to its children, which may be composites
 * themselves, and brackets their trace lines with BEGIN and END.
 */
#include "editor/Command.h"

#include "Common/Logger.h"

namespace {

void trace(const QString &line)
{
    Logger::instance()->debug(line.toStdString());
}

} // namespace

Command::Command(FsmManager *manager, const QString &text, bool modifiesDocument)
    : manager_(manager), text_(text), modifiesDocument_(modifiesDocument)
{
}

Command::~Command() = default;

void Command::traceExecute(const QString &detail) const
{
    trace(QLatin1String("Execute: ") + text_ + detail);
}

void Command::traceUnexecute(const QString &detail) const
{
    trace(QLatin1String("Unexecute: ") + text_ + detail);
}

QString Command::idDetail(int id)
{
    return QLatin1Char(' ') + QString::number(id);
}

CompositeCommand::CompositeCommand(FsmManager *manager, const QString &text, bool reverseOnUnexecute)
    : Command(manager, text), reverseOnUnexecute_(reverseOnUnexecute)
{
}

CompositeCommand::~CompositeCommand()
{
    for (Command *command : commands_)
        delete command;
}

void CompositeCommand::execute()
{
    trace(QLatin1String("BEGIN Composite Execute: ") + text_);
    for (Command *command : commands_)
        command->execute();
    trace(QStringLiteral("END Composite Execute"));
}

void CompositeCommand::unexecute()
{
    trace(QLatin1String("BEGIN Composite Unexecute: ") + text_);
    // Children A, B, C are normally undone as C, B, A, so that each finds the document as it left
    // it. With the flag false they are undone as A, B, C.
    if (reverseOnUnexecute_) {
        for (auto it = commands_.rbegin(); it != commands_.rend(); ++it)
            (*it)->unexecute();
    } else {
        for (Command *command : commands_)
            command->unexecute();
    }
    trace(QStringLiteral("END Composite Unexecute"));
}

// The composite's destructor deletes the command, so it must not be deleted elsewhere or added to
// a second composite.
void CompositeCommand::addCommand(Command *command)
{
    commands_.push_back(command);
}

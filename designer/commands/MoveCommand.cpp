/*
 * Moves an object along its list, with one routine for both undo and redo that reverses its own
 * step count after each run.
 */
#include "commands/MoveCommand.h"

#include "types/Resources.h"

#include "GUI/GUI.h"

#include <QCoreApplication>

MoveCommand *MoveCommand::create(GUI *gui, TypedObject *object, int steps)
{
    const ObjectRef ref = gui->refFromObject(object);
    const int target = ref.index() + steps;
    // From index 1, -2 steps would lead to -1, so no command is made.
    if (!ref || target < 0 || target >= gui->objectsCount(ref.kind()))
        return nullptr;
    return new MoveCommand(gui, object, steps);
}

MoveCommand::MoveCommand(GUI *gui, TypedObject *object, int steps) : TypedObjectCommand(gui, object), steps_(steps)
{
    setText(QCoreApplication::translate("MoveCommand", "Move %1 %2")
                .arg(Resources::instance()->label(object),
                     steps > 0 ? QStringLiteral("down") : QStringLiteral("up")));
}

void MoveCommand::execute()
{
    TypedObject *target = object();
    if (!target)
        return;
    int done = 0;
    for (int i = 0; i < qAbs(steps_); ++i) {
        if (steps_ < 0 && gui_->moveObjectUp(target))
            ++done;
        else if (steps_ > 0 && gui_->moveObjectDown(target))
            --done;
    }
    // Two successful moves up leave 2, so the next call moves down twice.
    steps_ = done;
    // The index has changed, so the reference is renewed for the next lookup.
    ref_ = gui_->refFromObject(target);
}

#include "commands/PropertyCommand.h"

#include "commands/SetPropertyCommand.h"
#include "panelfile/FrameFit.h"

#include "Elements/Element.h"
#include "GUI/Frame.h"

#include <QUndoCommand>

#include <memory>

namespace PropertyCommand {

namespace {

// The element moves and shrinks only (FrameFit), so its new place lies
// inside the frame before and after: the element's own clamps never act.
// Elements go first and the frame last, so that undo gives the frame its
// size back before the elements their places.
QUndoCommand *frameSizeCommand(GUI *gui, Frame *frame, const Coord2D &size, QStringList *notes)
{
    auto command = std::make_unique<QUndoCommand>(SetPropertyCommand::describe("size", frame));
    const QList<Element *> elements = frame->elements();
    for (int i = 0; i < elements.size(); ++i) {
        Element *element = elements.at(i);
        const FrameFit::Placement before = FrameFit::placementOf(element);
        const FrameFit::Placement after = FrameFit::fitted(before, size);
        if (after == before)
            continue;
        SetPropertyCommand::create(gui, element, "position", QVariant::fromValue(after.position), command.get());
        SetPropertyCommand::create(gui, element, "size", QVariant::fromValue(after.size), command.get());
        if (notes)
            *notes << FrameFit::note(i + 1, element->name(), QString(), before, after) + QLatin1Char('.');
    }
    if (command->childCount() == 0)
        return SetPropertyCommand::create(gui, frame, "size", QVariant::fromValue(size));
    SetPropertyCommand::create(gui, frame, "size", QVariant::fromValue(size), command.get());
    return command.release();
}

} // namespace

QUndoCommand *create(GUI *gui, TypedObject *object, const char *property, const QVariant &value, QStringList *notes)
{
    auto *frame = qobject_cast<Frame *>(object);
    if (frame && qstrcmp(property, "size") == 0 && value.userType() == Coord2D::MetaType)
        return frameSizeCommand(gui, frame, value.value<Coord2D>(), notes);
    return SetPropertyCommand::create(gui, object, property, value);
}

} // namespace PropertyCommand

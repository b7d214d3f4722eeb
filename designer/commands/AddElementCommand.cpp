/*
 * Creates a new element on each redo and drops the frame's last element on undo. That is the right
 * one because the undo stack has reverted later changes first.
 */
#include "commands/AddElementCommand.h"

#include "types/Resources.h"

#include "Elements/Element.h"
#include "GUI/Frame.h"

#include <QCoreApplication>

AddElementCommand::AddElementCommand(Frame *frame, const QString &type, const QRect &geometry)
    : frame_(frame), type_(type), geometry_(geometry)
{
    setText(QCoreApplication::translate("AddElementCommand", "Add %1").arg(Resources::instance()->displayName(type)));
}

void AddElementCommand::redo()
{
    Element *element = Element::createElement(type_);
    // Remembered for undo, which would otherwise remove an element that this command did not add.
    added_ = element != nullptr;
    if (!element)
        return;
    // Defaults come first so that the given geometry overrides them.
    Resources::instance()->applyDefaults(element);
    // Placed while in no frame yet, so that nothing clamps the drop rectangle.
    if (geometry_.isValid()) {
        element->setPosition(Coord2D(geometry_.topLeft()));
        element->setSize(Coord2D(geometry_.size()));
    }
    frame_->addElement(element);
}

void AddElementCommand::undo()
{
    if (added_ && !frame_->elements().isEmpty())
        frame_->removeElement(frame_->elements().last());
    added_ = false;
}

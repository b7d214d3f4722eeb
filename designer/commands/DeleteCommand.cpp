/*
 * Deletes an object in a way that can be reversed. redo saves the object as XML, notes which
 * element properties name it if it is a port, and then removes it. undo rebuilds it from the XML,
 * moves it back to its old index and writes the noted references again.
 */
#include "commands/DeleteCommand.h"

#include "panelfile/GUIReader.h"
#include "panelfile/GUIWriter.h"
#include "types/Resources.h"

#include "panelfile/PropertyValue.h"

#include "Common/PortRef.h"
#include "Common/TypedObject.h"
#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "Ports/Port.h"
#include "GUI/GUI.h"

#include <QCoreApplication>

DeleteCommand::DeleteCommand(GUI *gui, TypedObject *object) : TypedObjectCommand(gui, object)
{
    setText(QCoreApplication::translate("DeleteCommand", "Delete %1").arg(Resources::instance()->label(object)));
}

void DeleteCommand::redo()
{
    TypedObject *target = object();
    if (!target)
        return;
    GUIWriter writer{QDomDocument()};
    // QDomDocument copies share their content, so xml_ is the same document in which the writer
    // creates its nodes.
    xml_ = writer.document();
    xml_.appendChild(writer.serializeObject(target));
    // The elements lose their binding when the port goes.
    bindings_ = bindingsTo(qobject_cast<Port *>(target));
    // Removal comes last because both the XML and the bindings are read from the live object.
    gui_->removeObject(target);
}

void DeleteCommand::undo()
{
    auto *restored = qobject_cast<TypedObject *>(deserializeObject(xml_.documentElement(), gui_));
    if (!restored)
        return;
    // Each step moves the object one place forward: restored at index 4 and deleted from index 1,
    // it takes three moves.
    for (int i = gui_->refFromObject(restored).index(); i > ref_.index(); --i)
        gui_->moveObjectUp(restored);
    for (const Binding &binding : bindings_) {
        if (Element *element = gui_->frame()->elements().value(binding.element)) {
            const QVariant ref = restored->property("name").toString();
            // The name is wrapped in the reference type that the property itself holds, chosen by
            // the same kind that bindingsTo matched.
            binding.property.write(element, propertyValueKind(binding.property) == PropertyValueKind::InputPortRef
                                                ? QVariant::fromValue(InputPortRef(ref.toString()))
                                                : QVariant::fromValue(OutputPortRef(ref.toString())));
        }
    }
    // The next redo saves the object afresh, so the old form is not needed.
    xml_ = QDomDocument();
}

QList<DeleteCommand::Binding> DeleteCommand::bindingsTo(Port *port) const
{
    QList<Binding> bindings;
    if (!port)
        return bindings;
    // Only references of the port's own direction are compared, so a port of the other direction
    // with the same name keeps its bindings out of the list.
    const PropertyValueKind kind = port->isInput() ? PropertyValueKind::InputPortRef : PropertyValueKind::OutputPortRef;
    const QList<Element *> elements = gui_->frame()->elements();
    // The index is recorded rather than the pointer, since undoing and redoing other commands can
    // replace the element object.
    for (int i = 0; i < elements.size(); ++i) {
        for (const QMetaProperty &property : elements.at(i)->propertiesList()) {
            if (propertyValueKind(property) != kind)
                continue;
            const QVariant value = property.read(elements.at(i));
            const QString name = kind == PropertyValueKind::InputPortRef ? value.value<InputPortRef>().name()
                                                                         : value.value<OutputPortRef>().name();
            if (name == port->name())
                bindings << Binding{i, property};
        }
    }
    return bindings;
}

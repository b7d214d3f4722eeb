/*
 * Finds port bindings that look valid but transport no values. An element class names, in a class
 * info entry under the property's name, the value types it takes; a port class names its own under
 * "valueType", and canCarry() compares the two. carriesNothing() serves a single property, and
 * bindingsCarryingNothing() runs it over a whole panel.
 */
#include "types/PortBindings.h"

#include "panelfile/PropertyValue.h"

#include "Common/PortRef.h"
#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/Port.h"

#include <QCoreApplication>

namespace {

QByteArray classInfo(const QMetaObject *metaObject, const char *name)
{
    const int index = metaObject->indexOfClassInfo(name);
    return index < 0 ? QByteArray() : QByteArray(metaObject->classInfo(index).value());
}

// The port that a port-reference property names in the element's panel;
// null when it names none.
const Port *boundPort(TypedObject *object, const QMetaProperty &property)
{
    // Only an element leads to a panel whose ports can be searched; other objects give null.
    const auto *element = qobject_cast<Element *>(object);
    const GUI *gui = element ? element->gui() : nullptr;
    if (!gui)
        return nullptr;
    const QVariant value = property.read(object);
    switch (propertyValueKind(property)) {
    case PropertyValueKind::InputPortRef:
        return gui->inputPortsList()->findPort(value.value<InputPortRef>().name());
    case PropertyValueKind::OutputPortRef:
        return gui->outputPortsList()->findPort(value.value<OutputPortRef>().name());
    default:
        return nullptr;
    }
}

} // namespace

namespace PortBindings {

bool canCarry(const QMetaObject *elementClass, const char *property, const Port *port)
{
    const QByteArray carried = classInfo(elementClass, property);
    // Splitting at spaces compares whole type names, so a name that is merely part of a longer one
    // does not match. A property without an entry carries nothing.
    return !carried.isEmpty() && carried.split(' ').contains(classInfo(port->metaObject(), "valueType"));
}

bool carriesNothing(TypedObject *object, const QMetaProperty &property)
{
    const Port *port = boundPort(object, property);
    // An unbound property, or one naming a port that is not in the panel, is not reported.
    return port && !canCarry(object->metaObject(), property.name(), port);
}

QString carriesNothingText()
{
    return QCoreApplication::translate("PortBindings",
                                       "The element cannot carry values of this port's type: the binding carries nothing.");
}

QStringList bindingsCarryingNothing(GUI *gui)
{
    QStringList lines;
    for (Element *element : gui->frame()->elements()) {
        for (const QMetaProperty &property : element->propertiesList()) {
            if (!carriesNothing(element, property))
                continue;
            // Not null here, since carriesNothing() has found the same port.
            const Port *port = boundPort(element, property);
            // All four texts go into one arg() call, so a "%1" inside an element's or port's name
            // is not replaced in turn.
            lines << QCoreApplication::translate("PortBindings",
                                                 "Element \"%1\": %2 is bound to the %3 port \"%4\" and carries nothing.")
                         .arg(element->name(), QString::fromLatin1(property.name()), port->type(), port->name());
        }
    }
    return lines;
}

} // namespace PortBindings

#ifndef DESIGNER_TYPES_PORTBINDINGS_H
#define DESIGNER_TYPES_PORTBINDINGS_H

#include <QMetaProperty>
#include <QStringList>

class GUI;
class Port;
class TypedObject;

// Which ports an element's port-reference property can carry values of: an
// element reacts only to the value types its class names for the property,
// so a binding to a port of another type carries nothing, silently.
namespace PortBindings {

// Whether the property of elements of that class carries the port's values.
bool canCarry(const QMetaObject *elementClass, const char *property, const Port *port);

// True for a port-reference property bound to a port that it cannot carry.
bool carriesNothing(TypedObject *object, const QMetaProperty &property);

// The tool tip of such a binding.
QString carriesNothingText();

// One line per binding of the panel that carries nothing, naming element,
// property and port.
QStringList bindingsCarryingNothing(GUI *gui);

} // namespace PortBindings

#endif

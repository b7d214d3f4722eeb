/*
 * Compares property values held in QVariant, restores fonts from text and tells input port classes
 * from others. Comparison first requires equal type ids, then picks the matching operator== by the
 * registered MetaType ids.
 */
#include "Common/CustomTypes.h"

#include "Ports/InputPort.h"
#include "Ports/OutputPort.h"

namespace {

template<typename T>
bool valuesEqual(const QVariant &a, const QVariant &b)
{
    return a.value<T>() == b.value<T>();
}

} // namespace

bool CustomTypes::variantEqual(const QVariant &a, const QVariant &b)
{
    const int type = a.userType();
    if (type != b.userType())
        return false;
    // Built-in types are left to QVariant; a new property type needs its own branch below, or its
    // values never compare equal.
    if (type < QMetaType::User)
        return a == b;
    if (type == Coord2D::MetaType)
        return valuesEqual<Coord2D>(a, b);
    if (type == InputPortRef::MetaType)
        return valuesEqual<InputPortRef>(a, b);
    if (type == OutputPortRef::MetaType)
        return valuesEqual<OutputPortRef>(a, b);
    if (type == ImagePath::MetaType)
        return valuesEqual<ImagePath>(a, b);
    return false;
}

QFont CustomTypes::FontFromString(const QString &description)
{
    QFont font;
    font.fromString(description);
    return font;
}

bool CustomTypes::isInputPortType(const Type &type)
{
    // Walks up the base classes until one of the two port classes decides; a null meta object
    // gives false.
    for (const QMetaObject *mo = type.metaObject; mo; mo = mo->superClass()) {
        if (mo == &InputPort::staticMetaObject)
            return true;
        if (mo == &OutputPort::staticMetaObject)
            return false;
    }
    return false;
}

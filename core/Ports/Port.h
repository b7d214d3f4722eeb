#ifndef LXGUI_PORTS_PORT_H
#define LXGUI_PORTS_PORT_H

#include "Common/DataDesc.h"
#include "Common/Type.h"
#include "Common/TypedObject.h"

#include <QList>
#include <QMap>

// Base of the typed ports through which a panel exchanges values with the
// outside. A port occupies byteSize() bytes of its list's exchange buffer.
// Holds the port type registry and the port factory. Each concrete port
// names the type of the values it signals or takes in a "valueType" class
// info.
class Port : public TypedObject
{
    Q_OBJECT
    Q_PROPERTY(Type type READ portType STORED true DESIGNABLE true SCRIPTABLE true)

public:
    int byteSize() const { return byteSize_; }

    // The registry entry of this port's type; empty when not registered.
    Type portType() const;

    virtual bool isInput() const = 0;
    virtual DataDesc dataDesc() const = 0;

    static QList<Type> portTypes();
    // Null when the type name is not registered.
    static Port *createPort(const QString &type, const QString &name, QObject *parent);

protected:
    Port(const QString &name, int byteSize, QObject *parent);

    // Also makes the port's list compute its total size again.
    void setByteSize(int byteSize);

    static Type _registerType(const Type &type);

private:
    int byteSize_;

    static QMap<QString, Type> portTypesRegistry;
};

#endif

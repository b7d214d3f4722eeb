#ifndef LXGUI_COMMON_PORTREF_H
#define LXGUI_COMMON_PORTREF_H

#include <QMetaType>
#include <QString>

// A reference to a port of the same panel by its name; an empty name
// references no port.
class PortRef
{
public:
    const QString &name() const { return name_; }
    void setName(const QString &name) { name_ = name; }

    bool isNull() const { return name_.isEmpty(); }
    explicit operator bool() const { return !isNull(); }
    bool operator!() const { return isNull(); }

protected:
    explicit PortRef(const QString &name) : name_(name) {}
    bool sameName(const PortRef &other) const { return name_ == other.name_; }

private:
    QString name_;
};

// The value of an element's binding to an input port.
class InputPortRef : public PortRef
{
public:
    InputPortRef(const QString &name = QString()) : PortRef(name) {}
    bool operator==(const InputPortRef &other) const { return sameName(other); }
    bool operator!=(const InputPortRef &other) const { return !sameName(other); }

    static int MetaType;
};

// The value of an element's binding to an output port.
class OutputPortRef : public PortRef
{
public:
    OutputPortRef(const QString &name = QString()) : PortRef(name) {}
    bool operator==(const OutputPortRef &other) const { return sameName(other); }
    bool operator!=(const OutputPortRef &other) const { return !sameName(other); }

    static int MetaType;
};

Q_DECLARE_METATYPE(InputPortRef)
Q_DECLARE_METATYPE(OutputPortRef)

#endif

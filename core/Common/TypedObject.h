#ifndef LXGUI_COMMON_TYPEDOBJECT_H
#define LXGUI_COMMON_TYPEDOBJECT_H

#include <QList>
#include <QMetaProperty>
#include <QObject>
#include <QString>

// Base of every named, typed panel object (the frame, the elements, the
// ports). The name is the panel's own and independent of objectName; the type
// is the name under which the object's class is registered.
class TypedObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged STORED true DESIGNABLE true SCRIPTABLE true)

public:
    TypedObject(const QString &name, QObject *parent);

    const QString &name() const { return name_; }
    // Emits nameChanged on every call, also when the name is unchanged.
    void setName(const QString &name);

    virtual QString type() const = 0;

    // The properties the designer shows and saves, in index order, without
    // objectName.
    QList<QMetaProperty> propertiesList() const;
    static QList<QMetaProperty> propertiesList(const QMetaObject *mo);
    // Whether the designer lets the user set the property now: one that only
    // matters while another has some value (a plot's y range on a manual
    // scale) is shown but not editable otherwise.
    virtual bool isPropertyDesignable(const QMetaProperty &property) const;

signals:
    void nameChanged(const QString &name);

private:
    QString name_;
};

#endif

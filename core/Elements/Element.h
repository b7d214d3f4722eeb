#ifndef LXGUI_ELEMENTS_ELEMENT_H
#define LXGUI_ELEMENTS_ELEMENT_H

#include "Common/Coord2D.h"
#include "Common/ImagePath.h"
#include "Common/PortRef.h"
#include "Common/Resource.h"
#include "Common/Type.h"
#include "Common/TypedObject.h"

#include <QDir>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QWidget>

class Frame;
class GUI;
class InputPort;
class OutputPort;

// Base of the panel elements. Owns the element's widget, keeps its position
// and size inside the frame, finds the panel through the frame, and binds the
// element's port-reference properties to the panel's ports by name. Holds the
// element type registry and the element factory.
//
// An element is created, added to a frame and only then given its properties:
// port references and panel-relative images resolve only inside a frame.
//
// A port reference reacts only to ports of the value types that its element
// connects: each element names them in a class info under the property's
// name ("int", "bool", "double", "QString", blank-separated), to be matched
// with the ports' "valueType" class info.
class Element : public TypedObject
{
    Q_OBJECT
    Q_PROPERTY(Coord2D position READ position WRITE setPosition NOTIFY positionChanged STORED true DESIGNABLE true SCRIPTABLE true)
    Q_PROPERTY(Coord2D size READ size WRITE setSize NOTIFY sizeChanged STORED true DESIGNABLE true SCRIPTABLE true)

public:
    ~Element() override;

    const Coord2D &position() const { return position_; }
    const Coord2D &size() const { return size_; }
    // Inside a frame the position is clamped so that the element stays in it.
    void setPosition(const Coord2D &position);
    // Inside a frame the size is cut to what fits right of and below the position.
    void setSize(const Coord2D &size);
    // The largest position and size that keep the element inside its frame
    // (a position is never below 0); without a frame, those of an int.
    Coord2D largestPosition() const;
    Coord2D largestSize() const;

    Frame *frame() const;
    GUI *gui() const;

    // The element's widget; the frame moves it into its window.
    QWidget *widget() const { return widget_; }

    static QList<Type> elementTypes();
    // A new element without parent or frame; null for an unregistered type.
    static Element *createElement(const QString &type);

signals:
    void positionChanged(const Coord2D &position);
    void sizeChanged(const Coord2D &size);

protected:
    // Takes the widget, created without a parent by the concrete class.
    explicit Element(QWidget *widget);

    // The panel's resources folder; outside a frame the working directory.
    QDir resourcesPath() const;
    Resource<QPixmap> pixmapResource(const ImagePath &path) const;
    Resource<QImage> imageResource(const ImagePath &path) const;

    InputPortRef inputPortToRef(const QPointer<InputPort> &port) const;
    OutputPortRef outputPortToRef(const QPointer<OutputPort> &port) const;
    // Drops the old binding's connection, binds port to the input port of that
    // name (null outside a panel or when none has it) and connects the port's
    // signal to this element's slot when both are given; null signal and slot
    // only bind, the element then connects itself.
    void setInputPortFromRef(QPointer<InputPort> &port, const InputPortRef &ref, const char *signal, const char *slot);
    // The same for an output port: this element's signal to the port's slot.
    void setOutputPortFromRef(QPointer<OutputPort> &port, const OutputPortRef &ref, const char *signal, const char *slot);

    static Type _registerType(const Type &type);

private:
    QPointer<QWidget> widget_;
    Coord2D position_;
    Coord2D size_;

    static QMap<QString, Type> elementTypesRegistry;
};

#endif

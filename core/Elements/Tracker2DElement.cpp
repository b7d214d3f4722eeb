/*
 * Places a marker where the user presses the mouse and reports the position. The event filter
 * handles both press and paint: a press runs through setX and setY, which store, request a repaint
 * and emit, and the paint draws from the stored fields. Property writes to the position take the
 * same path and so emit as well.
 */
#include "Elements/Tracker2DElement.h"

#include "Elements/MarkerPainter.h"

#include <QMouseEvent>
#include <QWidget>

Tracker2DElement::Tracker2DElement()
    : Element(new QWidget)
{
    widget()->installEventFilter(this);
}

Type Tracker2DElement::registerType()
{
    return _registerType(Type(QStringLiteral("tracker-2d"), &staticMetaObject));
}

QString Tracker2DElement::type() const
{
    return QStringLiteral("tracker-2d");
}

OutputPortRef Tracker2DElement::xOutputPort() const
{
    return outputPortToRef(xOutputPort_);
}

void Tracker2DElement::setXOutputPort(const OutputPortRef &ref)
{
    setOutputPortFromRef(xOutputPort_, ref, SIGNAL(xChanged(int)), SLOT(updateValue(int)));
}

OutputPortRef Tracker2DElement::yOutputPort() const
{
    return outputPortToRef(yOutputPort_);
}

void Tracker2DElement::setYOutputPort(const OutputPortRef &ref)
{
    setOutputPortFromRef(yOutputPort_, ref, SIGNAL(yChanged(int)), SLOT(updateValue(int)));
}

void Tracker2DElement::setMarkerImagePath(const ImagePath &path)
{
    if (path == markerImage_.path())
        return;
    markerImage_ = imageResource(path);
    widget()->update();
}

void Tracker2DElement::setBackgroundColor(const QColor &color)
{
    backgroundColor_ = color;
    widget()->update();
}

void Tracker2DElement::setX(int x)
{
    // A press that changes only y stops here, so no xChanged is sent for it.
    if (x == x_)
        return;
    x_ = x;
    widget()->update();
    emit xChanged(x);
}

void Tracker2DElement::setY(int y)
{
    if (y == y_)
        return;
    y_ = y;
    widget()->update();
    emit yChanged(y);
}

bool Tracker2DElement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != widget())
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        MarkerPainter::paint(widget(), backgroundColor_, markerImage_.data(), x_, y_);
        return true;
    case QEvent::MouseButtonPress: {
        const QPoint position = static_cast<QMouseEvent *>(event)->pos();
        setX(position.x());
        // When a press moves both, xChanged has gone out before this call, so its direct receivers
        // still find the old y.
        setY(position.y());
        // Unlike the paint, the press is passed on to the widget's own handling.
        return false;
    }
    default:
        return false;
    }
}

/*
 * Draws a marker at a position fed by two integer inputs. Each port value goes to its setter,
 * which stores it and requests a repaint. The paint event then reaches the event filter, which
 * draws background and marker from the stored fields.
 */
#include "Elements/Plotter2DElement.h"

#include "Elements/MarkerPainter.h"

#include <QEvent>
#include <QWidget>

Plotter2DElement::Plotter2DElement()
    : Element(new QWidget)
{
    widget()->installEventFilter(this);
}

Type Plotter2DElement::registerType()
{
    return _registerType(Type(QStringLiteral("plotter-2d"), &staticMetaObject));
}

QString Plotter2DElement::type() const
{
    return QStringLiteral("plotter-2d");
}

InputPortRef Plotter2DElement::xInputPort() const
{
    return inputPortToRef(xInputPort_);
}

void Plotter2DElement::setXInputPort(const InputPortRef &ref)
{
    // The macros pass signatures as text matched at run time, so renaming setX would break this
    // binding without a compile error.
    setInputPortFromRef(xInputPort_, ref, SIGNAL(valueChanged(int)), SLOT(setX(int)));
}

InputPortRef Plotter2DElement::yInputPort() const
{
    return inputPortToRef(yInputPort_);
}

void Plotter2DElement::setYInputPort(const InputPortRef &ref)
{
    setInputPortFromRef(yInputPort_, ref, SIGNAL(valueChanged(int)), SLOT(setY(int)));
}

void Plotter2DElement::setMarkerImagePath(const ImagePath &path)
{
    if (path == markerImage_.path())
        return;
    markerImage_ = imageResource(path);
    widget()->update();
}

void Plotter2DElement::setBackgroundColor(const QColor &color)
{
    backgroundColor_ = color;
    widget()->update();
}

void Plotter2DElement::setX(int x)
{
    if (x == x_)
        return;
    x_ = x;
    // This only queues a paint, so an x and a y that arrive together normally cost one redraw.
    widget()->update();
}

void Plotter2DElement::setY(int y)
{
    if (y == y_)
        return;
    y_ = y;
    widget()->update();
}

bool Plotter2DElement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != widget() || event->type() != QEvent::Paint)
        return false;
    MarkerPainter::paint(widget(), backgroundColor_, markerImage_.data(), x_, y_);
    // True ends the event here, so the plain widget's own paint handling does not run.
    return true;
}

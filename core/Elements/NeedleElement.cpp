/*
 * Draws an image rotated about a pivot on a plain widget. Changes to the image, a pivot or the
 * angle are stored and schedule a repaint; the event filter catches the resulting paint event and
 * draws from the stored values.
 */
#include "Elements/NeedleElement.h"

#include <QEvent>
#include <QPainter>
#include <QTransform>
#include <QWidget>

NeedleElement::NeedleElement()
    : Element(new QWidget)
{
    widget()->installEventFilter(this);
}

Type NeedleElement::registerType()
{
    return _registerType(Type(QStringLiteral("needle"), &staticMetaObject));
}

QString NeedleElement::type() const
{
    return QStringLiteral("needle");
}

InputPortRef NeedleElement::inputPort() const
{
    return inputPortToRef(inputPort_);
}

void NeedleElement::setInputPort(const InputPortRef &ref)
{
    setInputPortFromRef(inputPort_, ref, SIGNAL(valueChanged(qreal)), SLOT(setValue(qreal)));
}

void NeedleElement::setNeedleImagePath(const ImagePath &path)
{
    if (path == needleImage_.path())
        return;
    needleImage_ = imageResource(path);
    widget()->update();
}

void NeedleElement::setImagePivotPoint(const Coord2D &point)
{
    if (point == imagePivotPoint_)
        return;
    imagePivotPoint_ = point;
    widget()->update();
}

void NeedleElement::setElementPivotPoint(const Coord2D &point)
{
    if (point == elementPivotPoint_)
        return;
    elementPivotPoint_ = point;
    widget()->update();
}

void NeedleElement::setValue(qreal value)
{
    if (value == rotationDegrees_)
        return;
    rotationDegrees_ = value;
    widget()->update();
}

bool NeedleElement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != widget() || event->type() != QEvent::Paint)
        return false;
    paint();
    return true;
}

void NeedleElement::paint()
{
    QPainter painter(widget());
    QTransform transform;
    // Qt applies the later call to the points first, so the image turns about its own pivot and is
    // then moved to the element's pivot. With image pivot (5, 40), element pivot (50, 50) and
    // value 90, image point (5, 0) lands at (10, 50).
    transform.translate(elementPivotPoint_.x(), elementPivotPoint_.y());
    // Positive angles turn clockwise in Qt's downward y axis, hence the minus sign.
    transform.rotate(-rotationDegrees_);
    painter.setTransform(transform);
    // In reals: the negation of the lowest int is no int.
    painter.drawImage(QPointF(-qreal(imagePivotPoint_.x()), -qreal(imagePivotPoint_.y())), needleImage_.data());
}

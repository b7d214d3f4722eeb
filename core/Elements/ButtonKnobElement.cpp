/*
 * Turns mouse input on a QLabel into a pressed state and a running rotation, and draws the
 * matching picture turned by that angle. A press stores the vector from the centre to the mouse;
 * each move measures the angle from the stored vector to the new one, adds it to rotationDegrees_
 * and makes the new vector the next starting point. The rotation stays when the button is
 * released, so the next press continues from it.
 */
#include "Elements/ButtonKnobElement.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTransform>

#include <cmath>

namespace {

const double kDegreesPerRadian = 57.2957795;
// Smaller steps are accumulated until they pass this angle.
const double kMinimumStepDegrees = 0.1;

} // namespace

ButtonKnobElement::ButtonKnobElement()
    : Element(new QLabel)
{
    // The turned picture's bounding box changes with the angle (a 40 by 40 image at 45 degrees
    // needs about 57 by 57), and centring keeps the knob in place.
    label()->setAlignment(Qt::AlignCenter);
    label()->installEventFilter(this);
}

Type ButtonKnobElement::registerType()
{
    return _registerType(Type(QStringLiteral("buttonknob"), &staticMetaObject));
}

QString ButtonKnobElement::type() const
{
    return QStringLiteral("buttonknob");
}

QLabel *ButtonKnobElement::label() const
{
    return static_cast<QLabel *>(widget());
}

OutputPortRef ButtonKnobElement::outputPort() const
{
    return outputPortToRef(outputPort_);
}

void ButtonKnobElement::setOutputPort(const OutputPortRef &ref)
{
    setOutputPortFromRef(outputPort_, ref, SIGNAL(toggled(bool)), SLOT(updateValue(bool)));
}

OutputPortRef ButtonKnobElement::rotationOutputPort() const
{
    return outputPortToRef(rotationOutputPort_);
}

void ButtonKnobElement::setRotationOutputPort(const OutputPortRef &ref)
{
    // SIGNAL and SLOT make plain strings, so the compiler does not notice when rotationChanged
    // gets another signature.
    setOutputPortFromRef(rotationOutputPort_, ref, SIGNAL(rotationChanged(qreal)),
                         SLOT(updateValue(qreal)));
}

void ButtonKnobElement::setPressedImagePath(const ImagePath &path)
{
    if (path == pressedImage_.path())
        return;
    pressedImage_ = pixmapResource(path);
    redraw();
}

void ButtonKnobElement::setReleasedImagePath(const ImagePath &path)
{
    if (path == releasedImage_.path())
        return;
    releasedImage_ = pixmapResource(path);
    redraw();
}

void ButtonKnobElement::redraw()
{
    const QPixmap &image = pressed_ ? pressedImage_.data() : releasedImage_.data();
    const double halfWidth = image.width() / 2;
    const double halfHeight = image.height() / 2;
    QTransform transform;
    transform.translate(halfWidth, halfHeight);
    // Qt turns clockwise on screen for positive angles, hence the minus sign. The stored image is
    // turned by the total angle each time, so drawing losses do not add up.
    transform.rotate(-rotationDegrees_);
    transform.translate(-halfWidth, -halfHeight);
    label()->setPixmap(image.transformed(transform, Qt::FastTransformation));
}

QPointF ButtonKnobElement::vectorFromCentre(const QPointF &position) const
{
    // The y axis is flipped to point up, which makes counter-clockwise positive: in a widget of
    // 100 by 60, the position (80, 10) gives (30, 20).
    return QPointF(position.x() - size().width() / 2.0, size().height() / 2.0 - position.y());
}

qreal ButtonKnobElement::angleBetween(const QPointF &a, const QPointF &b)
{
    const double n = std::hypot(a.x(), a.y()) * std::hypot(b.x(), b.y());
    // Keeps a vector at or near the centre, which has no usable direction, from causing a division
    // by zero.
    if (n < 1.0)
        return 0.0;
    // The cross product over the lengths is the sine: (10, 0) to (0, 10) gives 100 / 100 = 1, so
    // 90 degrees. The bound stops rounding from passing 1, where asin gives no number.
    const double sine = qBound(-1.0, (a.x() * b.y() - a.y() * b.x()) / n, 1.0);
    return std::asin(sine) * kDegreesPerRadian;
}

bool ButtonKnobElement::eventFilter(QObject *watched, QEvent *event)
{
    // widget(), not label(): the filter still sees the events of a label
    // that is being destroyed, which is no QLabel any more.
    if (watched != widget())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        pressed_ = true;
        currentVector_ = vectorFromCentre(static_cast<QMouseEvent *>(event)->localPos());
        redraw();
        emit toggled(true);
        return true;
    case QEvent::MouseButtonRelease:
        pressed_ = false;
        redraw();
        emit toggled(false);
        return true;
    case QEvent::MouseMove: {
        const QPointF v = vectorFromCentre(static_cast<QMouseEvent *>(event)->localPos());
        const qreal angle = angleBetween(currentVector_, v);
        // currentVector_ stays as it is after a smaller step, so two moves of 0.06 degrees are
        // measured together as 0.12 and then count.
        if (std::fabs(angle) > kMinimumStepDegrees) {
            rotationDegrees_ += angle;
            currentVector_ = v;
            redraw();
            emit rotationChanged(rotationDegrees_);
        }
        return true;
    }
    default:
        return false;
    }
}

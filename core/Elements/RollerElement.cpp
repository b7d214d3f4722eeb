#include "Elements/RollerElement.h"

#include <qwt_wheel.h>

RollerElement::RollerElement()
    : AbstractSliderElement(new QwtWheel)
{
    setupProperties();
    connect(wheel(), &QwtWheel::valueChanged, this, qOverload<double>(&RollerElement::updateValue));
}

Type RollerElement::registerType()
{
    return _registerType(Type(QStringLiteral("roller"), &staticMetaObject));
}

QString RollerElement::type() const
{
    return QStringLiteral("roller");
}

QwtWheel *RollerElement::wheel() const
{
    return static_cast<QwtWheel *>(widget());
}

void RollerElement::setWheelRange(double minimum, double maximum)
{
    // One step of 1.0 and one step per page: the wheel only takes whole
    // numbers.
    wheel()->setRange(minimum, maximum);
    wheel()->setSingleStep(1.0);
    wheel()->setPageStepCount(1);
}

void RollerElement::widgetSetValue(int value)
{
    wheel()->setValue(value);
}

int RollerElement::widgetValue() const
{
    return int(wheel()->value());
}

void RollerElement::widgetSetMinimum(int minimum)
{
    setWheelRange(minimum, qMax(minimum, int(wheel()->maximum())));
}

void RollerElement::widgetSetMaximum(int maximum)
{
    setWheelRange(qMin(maximum, int(wheel()->minimum())), maximum);
}

void RollerElement::widgetSetOrientation(Qt::Orientation orientation)
{
    wheel()->setOrientation(orientation);
}

void RollerElement::updateValue(double value)
{
    AbstractSliderElement::updateValue(int(value));
}

#include "Elements/RollerElement.h"

#include <qwt_wheel.h>

#include <limits>

// The wheel rounds its steps from its minimum through an int.
RollerElement::RollerElement()
    : AbstractSliderElement(new QwtWheel, std::numeric_limits<int>::max())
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

void RollerElement::widgetSetValue(int value)
{
    wheel()->setValue(value);
}

void RollerElement::widgetSetRange(int minimum, int maximum)
{
    // One step of 1.0 and one step per page: the wheel only takes whole
    // numbers.
    wheel()->setRange(minimum, maximum);
    wheel()->setSingleStep(1.0);
    wheel()->setPageStepCount(1);
}

void RollerElement::widgetSetOrientation(Qt::Orientation orientation)
{
    wheel()->setOrientation(orientation);
}

void RollerElement::updateValue(double value)
{
    AbstractSliderElement::updateValue(int(value));
}

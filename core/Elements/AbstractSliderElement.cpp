#include "Elements/AbstractSliderElement.h"

AbstractSliderElement::AbstractSliderElement(QWidget *widget)
    : Element(widget)
{
}

OutputPortRef AbstractSliderElement::outputPort() const
{
    return outputPortToRef(outputPort_);
}

void AbstractSliderElement::setOutputPort(const OutputPortRef &ref)
{
    setOutputPortFromRef(outputPort_, ref, SIGNAL(valueChanged(int)), SLOT(updateValue(int)));
}

void AbstractSliderElement::setVertical(bool vertical)
{
    const Qt::Orientation orientation = vertical ? Qt::Vertical : Qt::Horizontal;
    if (orientation == orientation_)
        return;
    orientation_ = orientation;
    widgetSetOrientation(orientation);
    emit verticalChanged(vertical);
}

void AbstractSliderElement::setMinimum(int minimum)
{
    if (minimum == minimum_)
        return;
    minimum_ = minimum;
    widgetSetMinimum(minimum);
    emit minimumChanged(minimum_);
}

void AbstractSliderElement::setMaximum(int maximum)
{
    if (maximum == maximum_)
        return;
    maximum_ = maximum;
    widgetSetMaximum(maximum);
    emit maximumChanged(maximum_);
}

void AbstractSliderElement::setValue(int value)
{
    if (value == value_)
        return;
    // The widget limits the value to its range: it reports a value that it
    // changed through updateValue, not one that it kept as it was.
    value_ = value;
    widgetSetValue(value);
    value_ = widgetValue();
    emit valueChanged(value_);
}

void AbstractSliderElement::setupProperties()
{
    widgetSetMinimum(minimum_);
    widgetSetMaximum(maximum_);
    widgetSetValue(value_);
    widgetSetOrientation(orientation_);
}

void AbstractSliderElement::updateValue(int value)
{
    if (value == value_)
        return;
    value_ = value;
    emit valueChanged(value);
}

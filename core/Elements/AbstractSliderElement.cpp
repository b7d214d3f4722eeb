/*
 * Holds an integer value, its bounds and an orientation, and keeps a slider-like widget in step
 * with them. The setters for value and bounds store the new state, drive the widget with its
 * signals blocked, and then emit. A user's move comes the other way through updateValue, which
 * stores and emits but leaves the widget alone, as it already stands there.
 */
#include "Elements/AbstractSliderElement.h"

#include <QSignalBlocker>

AbstractSliderElement::AbstractSliderElement(QWidget *widget, int widestRange)
    : Element(widget), range_(widestRange)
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
    applyRange();
    emit minimumChanged(minimum_);
}

void AbstractSliderElement::setMaximum(int maximum)
{
    if (maximum == maximum_)
        return;
    maximum_ = maximum;
    applyRange();
    emit maximumChanged(maximum_);
}

void AbstractSliderElement::setValue(int value)
{
    if (value == value_)
        return;
    // Limited to the range: the element reports the value it kept.
    value_ = range_.bounded(value);
    showValue();
    emit valueChanged(value_);
}

// The widgetSet functions are pure virtual here, so this class's own constructor cannot make these
// calls.
void AbstractSliderElement::setupProperties()
{
    applyRange();
    widgetSetOrientation(orientation_);
}

void AbstractSliderElement::applyRange()
{
    range_.setBounds(minimum_, maximum_);
    {
        const QSignalBlocker blocker(widget());
        widgetSetRange(range_.widgetMinimum(), range_.widgetMaximum());
    }
    // With a range of 0 to 100 and a value of 80, setMaximum(50) keeps 50 and emits
    // valueChanged(50) before maximumChanged(50).
    const int kept = range_.bounded(value_);
    const bool moved = kept != value_;
    value_ = kept;
    showValue();
    if (moved)
        emit valueChanged(value_);
}

void AbstractSliderElement::showValue()
{
    // Unblocked, the widget could report its nearest step to updateValue, which would then replace
    // the exact value_.
    const QSignalBlocker blocker(widget());
    widgetSetValue(range_.toWidget(value_));
}

void AbstractSliderElement::updateValue(int widgetValue)
{
    const int value = range_.fromWidget(widgetValue);
    if (value == value_)
        return;
    value_ = value;
    emit valueChanged(value);
}

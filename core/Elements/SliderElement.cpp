#include "Elements/SliderElement.h"

#include <QSlider>

namespace {

// Qt places a slider's handle in unsigned int arithmetic, exact while twice
// the range times the track's length stays below 2^32: 65535 steps on a
// track of up to 32767 pixels, twice the longest a panel file holds.
const int kWidestSliderRange = 65535;

} // namespace

SliderElement::SliderElement()
    : AbstractSliderElement(new QSlider, kWidestSliderRange)
{
    setupProperties();
    connect(slider(), &QSlider::valueChanged, this, &SliderElement::updateValue);
}

Type SliderElement::registerType()
{
    return _registerType(Type(QStringLiteral("slider"), &staticMetaObject));
}

QString SliderElement::type() const
{
    return QStringLiteral("slider");
}

QSlider *SliderElement::slider() const
{
    return static_cast<QSlider *>(widget());
}

void SliderElement::widgetSetValue(int value)
{
    slider()->setValue(value);
}

void SliderElement::widgetSetRange(int minimum, int maximum)
{
    slider()->setRange(minimum, maximum);
}

void SliderElement::widgetSetOrientation(Qt::Orientation orientation)
{
    slider()->setOrientation(orientation);
}

#include "Elements/SliderElement.h"

#include <QSlider>

SliderElement::SliderElement()
    : AbstractSliderElement(new QSlider)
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

int SliderElement::widgetValue() const
{
    return slider()->value();
}

void SliderElement::widgetSetMinimum(int minimum)
{
    slider()->setMinimum(minimum);
}

void SliderElement::widgetSetMaximum(int maximum)
{
    slider()->setMaximum(maximum);
}

void SliderElement::widgetSetOrientation(Qt::Orientation orientation)
{
    slider()->setOrientation(orientation);
}

/*
 * Couples a QSpinBox with an element value announced through valueChanged. User edits come in
 * through updateValue, while setValue writes to the box and reads back what the box accepted. Both
 * compare with value_ first, which stops a change from echoing.
 */
#include "Elements/SpinBoxElement.h"

#include "Elements/WidgetColors.h"

#include <QSpinBox>

SpinBoxElement::SpinBoxElement()
    : Element(new QSpinBox)
{
    // Range and value are set before the connect below, so this setup does not reach updateValue.
    spinBox()->setMinimum(minimum_);
    spinBox()->setMaximum(maximum_);
    spinBox()->setValue(value_);
    connect(spinBox(), qOverload<int>(&QSpinBox::valueChanged), this, &SpinBoxElement::updateValue);
}

Type SpinBoxElement::registerType()
{
    return _registerType(Type(QStringLiteral("spinbox"), &staticMetaObject));
}

QString SpinBoxElement::type() const
{
    return QStringLiteral("spinbox");
}

QSpinBox *SpinBoxElement::spinBox() const
{
    return static_cast<QSpinBox *>(widget());
}

OutputPortRef SpinBoxElement::outputPort() const
{
    return outputPortToRef(outputPort_);
}

void SpinBoxElement::setOutputPort(const OutputPortRef &ref)
{
    setOutputPortFromRef(outputPort_, ref, SIGNAL(valueChanged(int)), SLOT(updateValue(int)));
}

void SpinBoxElement::setMinimum(int minimum)
{
    if (minimum == minimum_)
        return;
    minimum_ = minimum;
    // If the new minimum lies above the current value, Qt raises the value, and updateValue
    // reports that before minimumChanged goes out.
    spinBox()->setMinimum(minimum);
    emit minimumChanged(minimum_);
}

void SpinBoxElement::setMaximum(int maximum)
{
    if (maximum == maximum_)
        return;
    maximum_ = maximum;
    spinBox()->setMaximum(maximum);
    emit maximumChanged(maximum_);
}

void SpinBoxElement::setValue(int value)
{
    if (value == value_)
        return;
    // The spin box limits the value to its range: it reports a value that it
    // changed through updateValue, not one that it kept as it was.
    value_ = value;
    // With the range 0 to 1 and the box at 1, setValue(5) leaves the box unchanged and silent; the
    // next line brings value_ back from 5 to 1.
    spinBox()->setValue(value);
    value_ = spinBox()->value();
    emit valueChanged(value_);
}

void SpinBoxElement::setFont(const QFont &font)
{
    font_ = font;
    spinBox()->setFont(font);
}

void SpinBoxElement::setTextColor(const QColor &color)
{
    textColor_ = color;
    WidgetColors::setRoleColor(spinBox(), QPalette::Text, color);
}

void SpinBoxElement::setBackgroundColor(const QColor &color)
{
    backgroundColor_ = color;
    WidgetColors::setBackground(spinBox(), QPalette::Base, color);
}

void SpinBoxElement::updateValue(int value)
{
    if (value == value_)
        return;
    value_ = value;
    emit valueChanged(value);
}

/*
 * Wraps a QPushButton and reports its down state as a bool signal. The button's pressed and
 * released signals both run buttonToggled, which reads the state from the button and emits toggled
 * for the output port.
 */
#include "Elements/ButtonWidgetElement.h"

#include <QPushButton>

ButtonWidgetElement::ButtonWidgetElement()
    : Element(new QPushButton)
{
    connect(button(), &QPushButton::pressed, this, &ButtonWidgetElement::buttonToggled);
    connect(button(), &QPushButton::released, this, &ButtonWidgetElement::buttonToggled);
}

Type ButtonWidgetElement::registerType()
{
    return _registerType(Type(QStringLiteral("button-widget"), &staticMetaObject));
}

QString ButtonWidgetElement::type() const
{
    return QStringLiteral("button-widget");
}

QPushButton *ButtonWidgetElement::button() const
{
    return static_cast<QPushButton *>(widget());
}

OutputPortRef ButtonWidgetElement::outputPort() const
{
    return outputPortToRef(outputPort_);
}

void ButtonWidgetElement::setOutputPort(const OutputPortRef &ref)
{
    setOutputPortFromRef(outputPort_, ref, SIGNAL(toggled(bool)), SLOT(updateValue(bool)));
}

void ButtonWidgetElement::setText(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    // text_ is already updated here, so a slot on textChanged reads the new text.
    button()->setText(text);
    emit textChanged(text);
}

void ButtonWidgetElement::buttonToggled()
{
    // QPushButton changes its down state before it signals, so this gives true for pressed and
    // false for released, also when the mouse is dragged off the held button.
    emit toggled(button()->isDown());
}

/*
 * Colours a label through its palette background according to a boolean. Port signals, the initial
 * state and a changed active colour go through setValue(), which does not store the value it
 * shows.
 */
#include "Elements/PanelElement.h"

#include "Elements/WidgetColors.h"

#include <QLabel>

PanelElement::PanelElement()
    : Element(new QLabel)
{
}

Type PanelElement::registerType()
{
    return _registerType(Type(QStringLiteral("panel"), &staticMetaObject));
}

QString PanelElement::type() const
{
    return QStringLiteral("panel");
}

QLabel *PanelElement::label() const
{
    return static_cast<QLabel *>(widget());
}

InputPortRef PanelElement::inputPort() const
{
    return inputPortToRef(inputPort_);
}

void PanelElement::setInputPort(const InputPortRef &ref)
{
    setInputPortFromRef(inputPort_, ref, SIGNAL(valueChanged(bool)), SLOT(setValue(bool)));
}

void PanelElement::setActiveColor(const QColor &color)
{
    if (color == activeColor_)
        return;
    activeColor_ = color;
    // Shows the initial state again, not the last value received from the port.
    setValue(initialState_);
}

void PanelElement::setInactiveColor(const QColor &color)
{
    // Shown with the next value only.
    if (color == inactiveColor_)
        return;
    inactiveColor_ = color;
}

void PanelElement::setInitialState(bool state)
{
    initialState_ = state;
    setValue(state);
}

void PanelElement::setValue(bool value)
{
    const QColor &color = value ? activeColor_ : inactiveColor_;
    // A label does not paint its palette background unless told to; with an invalid colour the
    // filling is switched off, so what lies behind it shows through.
    label()->setAutoFillBackground(color.isValid());
    WidgetColors::setRoleColor(label(), label()->backgroundRole(), color);
}

/*
 * Picks one of four pictures for a QLabel from two independent flags: pressed_, set by the mouse,
 * and state_, set by the input port or the initial state. Both paths end in setValue, which stores
 * the LED state and redraws. Only mouse events emit toggled; an input value changes the picture
 * and nothing else, so the LED shows what the input says and not what the user pressed.
 */
#include "Elements/ButtonLedElement.h"

#include <QEvent>
#include <QLabel>

ButtonLedElement::ButtonLedElement()
    : Element(new QLabel)
{
    label()->installEventFilter(this);
}

Type ButtonLedElement::registerType()
{
    return _registerType(Type(QStringLiteral("buttonled"), &staticMetaObject));
}

QString ButtonLedElement::type() const
{
    return QStringLiteral("buttonled");
}

QLabel *ButtonLedElement::label() const
{
    return static_cast<QLabel *>(widget());
}

InputPortRef ButtonLedElement::inputPort() const
{
    return inputPortToRef(inputPort_);
}

void ButtonLedElement::setInputPort(const InputPortRef &ref)
{
    setInputPortFromRef(inputPort_, ref, SIGNAL(valueChanged(bool)), SLOT(setValue(bool)));
}

OutputPortRef ButtonLedElement::outputPort() const
{
    return outputPortToRef(outputPort_);
}

void ButtonLedElement::setOutputPort(const OutputPortRef &ref)
{
    setOutputPortFromRef(outputPort_, ref, SIGNAL(toggled(bool)), SLOT(updateValue(bool)));
}

void ButtonLedElement::setActivePressedImagePath(const ImagePath &path)
{
    setImage(activePressedImage_, path);
}

void ButtonLedElement::setInactivePressedImagePath(const ImagePath &path)
{
    setImage(inactivePressedImage_, path);
}

void ButtonLedElement::setActiveReleasedImagePath(const ImagePath &path)
{
    setImage(activeReleasedImage_, path);
}

void ButtonLedElement::setInactiveReleasedImagePath(const ImagePath &path)
{
    setImage(inactiveReleasedImage_, path);
}

void ButtonLedElement::setImage(Resource<QPixmap> &image, const ImagePath &path)
{
    if (path == image.path())
        return;
    image = pixmapResource(path);
    // A new picture also puts the LED back to its initial state, until the input brings the next
    // value.
    setValue(initialState_);
}

void ButtonLedElement::setInitialState(bool state)
{
    initialState_ = state;
    setValue(state);
}

void ButtonLedElement::setValue(bool value)
{
    state_ = value;
    // While the button is held, a value of false picks inactivePressedImage_; after the release
    // the same value picks inactiveReleasedImage_.
    const Resource<QPixmap> &image = pressed_ ? (value ? activePressedImage_ : inactivePressedImage_)
                                              : (value ? activeReleasedImage_ : inactiveReleasedImage_);
    label()->setPixmap(image.data());
}

bool ButtonLedElement::eventFilter(QObject *watched, QEvent *event)
{
    // widget(), not label(): the filter still sees the events of a label
    // that is being destroyed, which is no QLabel any more.
    if (watched != widget())
        return false;
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        pressed_ = event->type() == QEvent::MouseButtonPress;
        // pressed_ must be set before this call, which chooses the picture by it. Passing state_
        // back leaves the LED as it was.
        setValue(state_);
        emit toggled(pressed_);
        return true;
    }
    return false;
}

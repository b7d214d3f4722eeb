/*
 * Shows one of two pictures in a QLabel and turns mouse presses on it into a bool signal. The
 * element filters its own label's events: a press or release sets pressed_, changes the picture
 * and then emits toggled, the signal that setOutputPort names for the port. Setting a path loads
 * the picture and redraws at once, so the label follows both the state and the paths.
 */
#include "Elements/ButtonImageElement.h"

#include <QEvent>
#include <QLabel>

ButtonImageElement::ButtonImageElement()
    : Element(new QLabel)
{
    label()->installEventFilter(this);
}

Type ButtonImageElement::registerType()
{
    return _registerType(Type(QStringLiteral("button-image"), &staticMetaObject));
}

QString ButtonImageElement::type() const
{
    return QStringLiteral("button-image");
}

QLabel *ButtonImageElement::label() const
{
    return static_cast<QLabel *>(widget());
}

OutputPortRef ButtonImageElement::outputPort() const
{
    return outputPortToRef(outputPort_);
}

void ButtonImageElement::setOutputPort(const OutputPortRef &ref)
{
    setOutputPortFromRef(outputPort_, ref, SIGNAL(toggled(bool)), SLOT(updateValue(bool)));
}

void ButtonImageElement::setPressedImagePath(const ImagePath &path)
{
    // An unchanged path returns here, so the file is not read again.
    if (path == pressedImage_.path())
        return;
    pressedImage_ = pixmapResource(path);
    showState();
}

void ButtonImageElement::setReleasedImagePath(const ImagePath &path)
{
    if (path == releasedImage_.path())
        return;
    releasedImage_ = pixmapResource(path);
    showState();
}

void ButtonImageElement::showState()
{
    label()->setPixmap(pressed_ ? pressedImage_.data() : releasedImage_.data());
}

bool ButtonImageElement::eventFilter(QObject *watched, QEvent *event)
{
    // widget(), not label(): the filter still sees the events of a label
    // that is being destroyed, which is no QLabel any more.
    if (watched != widget())
        return false;
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        pressed_ = event->type() == QEvent::MouseButtonPress;
        showState();
        emit toggled(pressed_);
        // True ends the event here, so the label does not handle it as well.
        return true;
    }
    return false;
}

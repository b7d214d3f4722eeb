/*
 * Switches a label between two pixmaps. Port signals and the property setters meet in setValue(),
 * which keeps no record of the value shown; only the initial state is stored.
 */
#include "Elements/ImageElement.h"

#include <QLabel>

ImageElement::ImageElement()
    : Element(new QLabel)
{
}

Type ImageElement::registerType()
{
    return _registerType(Type(QStringLiteral("image"), &staticMetaObject));
}

QString ImageElement::type() const
{
    return QStringLiteral("image");
}

QLabel *ImageElement::label() const
{
    return static_cast<QLabel *>(widget());
}

InputPortRef ImageElement::inputPort() const
{
    return inputPortToRef(inputPort_);
}

void ImageElement::setInputPort(const InputPortRef &ref)
{
    setInputPortFromRef(inputPort_, ref, SIGNAL(valueChanged(bool)), SLOT(setValue(bool)));
}

void ImageElement::setActiveImagePath(const ImagePath &path)
{
    activeImage_ = pixmapResource(path);
    // Applies the initial state again, so a state received from the port meanwhile is replaced on
    // screen until the next signal.
    setValue(initialState_);
}

void ImageElement::setInactiveImagePath(const ImagePath &path)
{
    inactiveImage_ = pixmapResource(path);
    setValue(initialState_);
}

void ImageElement::setInitialState(bool state)
{
    initialState_ = state;
    setValue(state);
}

void ImageElement::setValue(bool value)
{
    label()->setPixmap(value ? activeImage_.data() : inactiveImage_.data());
}

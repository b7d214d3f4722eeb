/*
 * Turns mouse presses on a label into an on/off state with one picture for each. The event filter
 * flips the state, swaps the pixmap and then emits toggled. That signal is the one named when the
 * output port is bound.
 */
#include "Elements/SwitchElement.h"

#include <QEvent>
#include <QLabel>

SwitchElement::SwitchElement()
    : Element(new QLabel)
{
    label()->installEventFilter(this);
}

Type SwitchElement::registerType()
{
    return _registerType(Type(QStringLiteral("switch"), &staticMetaObject));
}

QString SwitchElement::type() const
{
    return QStringLiteral("switch");
}

QLabel *SwitchElement::label() const
{
    return static_cast<QLabel *>(widget());
}

OutputPortRef SwitchElement::outputPort() const
{
    return outputPortToRef(outputPort_);
}

void SwitchElement::setOutputPort(const OutputPortRef &ref)
{
    setOutputPortFromRef(outputPort_, ref, SIGNAL(toggled(bool)), SLOT(updateValue(bool)));
}

void SwitchElement::setOnImagePath(const ImagePath &path)
{
    if (path == onImage_.path())
        return;
    onImage_ = pixmapResource(path);
    showState();
}

void SwitchElement::setOffImagePath(const ImagePath &path)
{
    if (path == offImage_.path())
        return;
    offImage_ = pixmapResource(path);
    showState();
}

void SwitchElement::showState()
{
    // Runs after an image change too, so a new image for the present state appears at once.
    label()->setPixmap(on_ ? onImage_.data() : offImage_.data());
}

bool SwitchElement::eventFilter(QObject *watched, QEvent *event)
{
    // widget(), not label(): the filter still sees the events of a label
    // that is being destroyed, which is no QLabel any more.
    if (watched != widget())
        return false;
    // Qt sends the second press of a quick pair as a double click; without this test that press
    // would not toggle.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        on_ = !on_;
        showState();
        emit toggled(on_);
        return true;
    }
    return false;
}

/*
 * Declares a button whose output and LED are separate: toggled reports the mouse, while setValue
 * takes the LED state from the input port. Nothing here links the two, so a program that wants the
 * LED to follow the button has to send the value back through the input. Each picture is stored
 * with its path, from which the path getters answer.
 */
#ifndef LXGUI_ELEMENTS_BUTTONLEDELEMENT_H
#define LXGUI_ELEMENTS_BUTTONLEDELEMENT_H

#include "Elements/Element.h"

#include <QPixmap>
#include <QPointer>

class QLabel;

// A button with a built-in LED: reports true to a boolean output while held
// down and shows one of four images by (pressed, LED state from the input).
class ButtonLedElement : public Element
{
    Q_OBJECT
    Q_CLASSINFO("inputPort", "bool")
    Q_CLASSINFO("outputPort", "bool")
    Q_PROPERTY(InputPortRef inputPort READ inputPort WRITE setInputPort)
    Q_PROPERTY(OutputPortRef outputPort READ outputPort WRITE setOutputPort)
    Q_PROPERTY(ImagePath activePressedImagePath READ activePressedImagePath WRITE setActivePressedImagePath)
    Q_PROPERTY(ImagePath inactivePressedImagePath READ inactivePressedImagePath WRITE setInactivePressedImagePath)
    Q_PROPERTY(ImagePath activeReleasedImagePath READ activeReleasedImagePath WRITE setActiveReleasedImagePath)
    Q_PROPERTY(ImagePath inactiveReleasedImagePath READ inactiveReleasedImagePath WRITE setInactiveReleasedImagePath)
    Q_PROPERTY(bool initialState READ initialState WRITE setInitialState)

public:
    // Q_INVOKABLE makes the constructor reachable through the meta-object that registerType passes
    // on.
    Q_INVOKABLE ButtonLedElement();

    static Type registerType();
    QString type() const override;

    InputPortRef inputPort() const;
    void setInputPort(const InputPortRef &ref);
    OutputPortRef outputPort() const;
    void setOutputPort(const OutputPortRef &ref);
    const ImagePath &activePressedImagePath() const { return activePressedImage_.path(); }
    void setActivePressedImagePath(const ImagePath &path);
    const ImagePath &inactivePressedImagePath() const { return inactivePressedImage_.path(); }
    void setInactivePressedImagePath(const ImagePath &path);
    const ImagePath &activeReleasedImagePath() const { return activeReleasedImage_.path(); }
    void setActiveReleasedImagePath(const ImagePath &path);
    const ImagePath &inactiveReleasedImagePath() const { return inactiveReleasedImage_.path(); }
    void setInactiveReleasedImagePath(const ImagePath &path);
    bool initialState() const { return initialState_; }
    // Shows the state at once as well, replacing the value that the input last set.
    void setInitialState(bool state);

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    // Has to stay a slot with this signature, since setInputPort names it in a SLOT string.
    void setValue(bool value);

signals:
    void toggled(bool pressed);

private:
    QLabel *label() const;
    // Takes the field to fill by reference, so that the four path setters share one comparison,
    // load and redraw.
    void setImage(Resource<QPixmap> &image, const ImagePath &path);

    // Both ports are held by QPointer, which becomes null when a port is destroyed.
    QPointer<InputPort> inputPort_;
    QPointer<OutputPort> outputPort_;
    bool initialState_ = false;
    bool pressed_ = false;
    // The last LED value, kept so that a press or release can redraw without new input.
    bool state_ = false;
    Resource<QPixmap> activePressedImage_;
    Resource<QPixmap> inactivePressedImage_;
    Resource<QPixmap> activeReleasedImage_;
    Resource<QPixmap> inactiveReleasedImage_;
};

#endif

/*
 * Holds a boolean port binding, two loaded images and the state to show before the port reports
 * one. The port drives the public setValue() slot, while paths and initial state are set as
 * properties. The path getters read from the loaded resources, so no separate copy of a path is
 * kept here.
 */
#ifndef LXGUI_ELEMENTS_IMAGEELEMENT_H
#define LXGUI_ELEMENTS_IMAGEELEMENT_H

#include "Elements/Element.h"

#include <QPixmap>
#include <QPointer>

class QLabel;

// Shows one of two images by the state of a boolean input.
class ImageElement : public Element
{
    Q_OBJECT
    Q_CLASSINFO("inputPort", "bool")
    Q_PROPERTY(InputPortRef inputPort READ inputPort WRITE setInputPort)
    Q_PROPERTY(ImagePath activeImagePath READ activeImagePath WRITE setActiveImagePath)
    Q_PROPERTY(ImagePath inactiveImagePath READ inactiveImagePath WRITE setInactiveImagePath)
    Q_PROPERTY(bool initialState READ initialState WRITE setInitialState)

public:
    // Must stay invokable without arguments, or the element factory cannot create this type.
    Q_INVOKABLE ImageElement();

    static Type registerType();
    QString type() const override;

    InputPortRef inputPort() const;
    void setInputPort(const InputPortRef &ref);
    const ImagePath &activeImagePath() const { return activeImage_.path(); }
    void setActiveImagePath(const ImagePath &path);
    const ImagePath &inactiveImagePath() const { return inactiveImage_.path(); }
    void setInactiveImagePath(const ImagePath &path);
    bool initialState() const { return initialState_; }
    void setInitialState(bool state);

public slots:
    void setValue(bool value);

private:
    QLabel *label() const;

    // Goes null when the port is destroyed; inputPort() then returns an empty reference.
    QPointer<InputPort> inputPort_;
    bool initialState_ = false;
    Resource<QPixmap> activeImage_;
    Resource<QPixmap> inactiveImage_;
};

#endif

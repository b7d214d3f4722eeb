/*
 * Declares a button whose state is one flag and two pictures, each stored together with its path,
 * so the path getters need no fields of their own. Mouse input comes in through eventFilter and
 * the result leaves through toggled.
 */
#ifndef LXGUI_ELEMENTS_BUTTONIMAGEELEMENT_H
#define LXGUI_ELEMENTS_BUTTONIMAGEELEMENT_H

#include "Elements/Element.h"

#include <QPixmap>
#include <QPointer>

class QLabel;

// A button drawn by two images; reports true to a boolean output while it is
// held down.
class ButtonImageElement : public Element
{
    Q_OBJECT
    Q_CLASSINFO("outputPort", "bool")
    Q_PROPERTY(OutputPortRef outputPort READ outputPort WRITE setOutputPort)
    Q_PROPERTY(ImagePath pressedImagePath READ pressedImagePath WRITE setPressedImagePath)
    Q_PROPERTY(ImagePath releasedImagePath READ releasedImagePath WRITE setReleasedImagePath)

public:
    // Q_INVOKABLE lets the constructor be called through the meta-object that registerType hands
    // over.
    Q_INVOKABLE ButtonImageElement();

    static Type registerType();
    QString type() const override;

    OutputPortRef outputPort() const;
    void setOutputPort(const OutputPortRef &ref);
    const ImagePath &pressedImagePath() const { return pressedImage_.path(); }
    void setPressedImagePath(const ImagePath &path);
    const ImagePath &releasedImagePath() const { return releasedImage_.path(); }
    void setReleasedImagePath(const ImagePath &path);

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void toggled(bool pressed);

private:
    QLabel *label() const;
    void showState();

    // A QPointer turns null when the port is destroyed, so it never dangles.
    QPointer<OutputPort> outputPort_;
    bool pressed_ = false;
    Resource<QPixmap> pressedImage_;
    Resource<QPixmap> releasedImage_;
};

#endif

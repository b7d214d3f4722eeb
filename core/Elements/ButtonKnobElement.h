#ifndef LXGUI_ELEMENTS_BUTTONKNOBELEMENT_H
#define LXGUI_ELEMENTS_BUTTONKNOBELEMENT_H

#include "Elements/Element.h"

#include <QPixmap>
#include <QPointF>
#include <QPointer>

class QLabel;

// A knob that is pressed and turned with the mouse: reports true to a boolean
// output while held and its total rotation in degrees (counter-clockwise
// positive, never wrapped) to a real output.
class ButtonKnobElement : public Element
{
    Q_OBJECT
    Q_CLASSINFO("outputPort", "bool")
    Q_CLASSINFO("rotationOutputPort", "double")
    Q_PROPERTY(OutputPortRef outputPort READ outputPort WRITE setOutputPort)
    Q_PROPERTY(OutputPortRef rotationOutputPort READ rotationOutputPort WRITE setRotationOutputPort)
    Q_PROPERTY(ImagePath pressedImagePath READ pressedImagePath WRITE setPressedImagePath)
    Q_PROPERTY(ImagePath releasedImagePath READ releasedImagePath WRITE setReleasedImagePath)

public:
    Q_INVOKABLE ButtonKnobElement();

    static Type registerType();
    QString type() const override;

    OutputPortRef outputPort() const;
    void setOutputPort(const OutputPortRef &ref);
    OutputPortRef rotationOutputPort() const;
    void setRotationOutputPort(const OutputPortRef &ref);
    const ImagePath &pressedImagePath() const { return pressedImage_.path(); }
    void setPressedImagePath(const ImagePath &path);
    const ImagePath &releasedImagePath() const { return releasedImage_.path(); }
    void setReleasedImagePath(const ImagePath &path);

    qreal rotation() const { return rotationDegrees_; }

    // The signed angle in degrees from a to b (counter-clockwise positive,
    // at most 90 in size); 0 when either vector is too short.
    static qreal angleBetween(const QPointF &a, const QPointF &b);

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void toggled(bool pressed);
    void rotationChanged(qreal degrees);

private:
    QLabel *label() const;
    void redraw();
    QPointF vectorFromCentre(const QPointF &position) const;

    QPointer<OutputPort> outputPort_;
    QPointer<OutputPort> rotationOutputPort_;
    bool pressed_ = false;
    Resource<QPixmap> pressedImage_;
    Resource<QPixmap> releasedImage_;
    qreal rotationDegrees_ = 0.0;
    QPointF currentVector_;
};

#endif

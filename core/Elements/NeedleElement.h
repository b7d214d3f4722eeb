/*
 * Holds an angle and two pivots that together place an image. One pivot is a point in the image,
 * the other a point in the element's widget, and drawing lays the first on the second. The port
 * and the initial value property share the setValue() slot, so there is a single stored angle.
 */
#ifndef LXGUI_ELEMENTS_NEEDLEELEMENT_H
#define LXGUI_ELEMENTS_NEEDLEELEMENT_H

#include "Elements/Element.h"

#include <QImage>
#include <QPointer>

// A needle image turned about a pivot by the angle (degrees, counter-clockwise)
// of a real input.
class NeedleElement : public Element
{
    Q_OBJECT
    Q_CLASSINFO("inputPort", "double")
    Q_PROPERTY(InputPortRef inputPort READ inputPort WRITE setInputPort)
    Q_PROPERTY(ImagePath needleImagePath READ needleImagePath WRITE setNeedleImagePath)
    Q_PROPERTY(Coord2D imagePivotPoint READ imagePivotPoint WRITE setImagePivotPoint)
    Q_PROPERTY(Coord2D elementPivotPoint READ elementPivotPoint WRITE setElementPivotPoint)
    Q_PROPERTY(qreal initialValue READ value WRITE setValue)

public:
    // The factory creates elements through the meta-object and needs this constructor to be
    // invokable.
    Q_INVOKABLE NeedleElement();

    static Type registerType();
    QString type() const override;

    InputPortRef inputPort() const;
    void setInputPort(const InputPortRef &ref);
    const ImagePath &needleImagePath() const { return needleImage_.path(); }
    void setNeedleImagePath(const ImagePath &path);
    const Coord2D &imagePivotPoint() const { return imagePivotPoint_; }
    void setImagePivotPoint(const Coord2D &point);
    const Coord2D &elementPivotPoint() const { return elementPivotPoint_; }
    void setElementPivotPoint(const Coord2D &point);
    qreal value() const { return rotationDegrees_; }

    // Handles the widget's paint events, since the widget is a plain QWidget.
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void setValue(qreal value);

private:
    void paint();

    QPointer<InputPort> inputPort_;
    Resource<QImage> needleImage_;
    // Unbounded: values beyond a full turn are stored as they come and simply rotate further.
    double rotationDegrees_ = 0.0;
    Coord2D imagePivotPoint_;
    Coord2D elementPivotPoint_;
};

#endif

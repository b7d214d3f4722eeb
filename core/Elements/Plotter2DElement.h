/*
 * Keeps the latest marker position, image and background colour of a two-input display. The slots
 * setX and setY are both the targets of the ports and the writers of initialX and initialY, so
 * both ways share one change check and one pair of fields. Those two properties therefore read
 * back the latest position, not the first.
 */
#ifndef LXGUI_ELEMENTS_PLOTTER2DELEMENT_H
#define LXGUI_ELEMENTS_PLOTTER2DELEMENT_H

#include "Elements/Element.h"

#include <QColor>
#include <QImage>
#include <QPointer>

// A marker image placed at the (x, y) of two integer inputs, in element
// pixels.
class Plotter2DElement : public Element
{
    Q_OBJECT
    Q_CLASSINFO("xInputPort", "int")
    Q_CLASSINFO("yInputPort", "int")
    Q_PROPERTY(InputPortRef xInputPort READ xInputPort WRITE setXInputPort)
    Q_PROPERTY(InputPortRef yInputPort READ yInputPort WRITE setYInputPort)
    Q_PROPERTY(int initialX READ x WRITE setX)
    Q_PROPERTY(int initialY READ y WRITE setY)
    Q_PROPERTY(ImagePath markerImagePath READ markerImagePath WRITE setMarkerImagePath)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)

public:
    Q_INVOKABLE Plotter2DElement();

    static Type registerType();
    QString type() const override;

    InputPortRef xInputPort() const;
    void setXInputPort(const InputPortRef &ref);
    InputPortRef yInputPort() const;
    void setYInputPort(const InputPortRef &ref);
    int x() const { return x_; }
    int y() const { return y_; }
    const ImagePath &markerImagePath() const { return markerImage_.path(); }
    void setMarkerImagePath(const ImagePath &path);
    const QColor &backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const QColor &color);

    // Receives the events of the plain QWidget made in the constructor, so painting needs no
    // QWidget subclass.
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void setX(int x);
    void setY(int y);

private:
    // A QPointer turns null when its port is destroyed, so no dangling address stays here.
    QPointer<InputPort> xInputPort_;
    QPointer<InputPort> yInputPort_;
    Resource<QImage> markerImage_;
    int x_ = 0;
    int y_ = 0;
    QColor backgroundColor_;
};

#endif

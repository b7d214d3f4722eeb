/*
 * Holds one marker position and sends each coordinate to its own output. Each setter compares,
 * stores and signals just its own coordinate, so a consumer of the pair gets up to two signals per
 * press. The same fields back the initialX and initialY properties, which therefore read back the
 * latest click.
 */
#ifndef LXGUI_ELEMENTS_TRACKER2DELEMENT_H
#define LXGUI_ELEMENTS_TRACKER2DELEMENT_H

#include "Elements/Element.h"

#include <QColor>
#include <QImage>
#include <QPointer>

// A marker that a click places; its (x, y) in element pixels goes to two
// integer outputs.
class Tracker2DElement : public Element
{
    Q_OBJECT
    Q_CLASSINFO("xOutputPort", "int")
    Q_CLASSINFO("yOutputPort", "int")
    Q_PROPERTY(OutputPortRef xOutputPort READ xOutputPort WRITE setXOutputPort)
    Q_PROPERTY(OutputPortRef yOutputPort READ yOutputPort WRITE setYOutputPort)
    Q_PROPERTY(ImagePath markerImagePath READ markerImagePath WRITE setMarkerImagePath)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(int initialX READ x WRITE setX)
    Q_PROPERTY(int initialY READ y WRITE setY)

public:
    Q_INVOKABLE Tracker2DElement();

    static Type registerType();
    QString type() const override;

    OutputPortRef xOutputPort() const;
    void setXOutputPort(const OutputPortRef &ref);
    OutputPortRef yOutputPort() const;
    void setYOutputPort(const OutputPortRef &ref);
    const ImagePath &markerImagePath() const { return markerImage_.path(); }
    void setMarkerImagePath(const ImagePath &path);
    const QColor &backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const QColor &color);
    int x() const { return x_; }
    void setX(int x);
    int y() const { return y_; }
    void setY(int y);

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // Sent only when the coordinate differs from the stored one; setting 0 on a new element sends
    // nothing.
    void xChanged(int x);
    void yChanged(int y);

private:
    QPointer<OutputPort> xOutputPort_;
    QPointer<OutputPort> yOutputPort_;
    Resource<QImage> markerImage_;
    // Counted from the widget's top left corner, as mouse positions are.
    int x_ = 0;
    int y_ = 0;
    QColor backgroundColor_;
};

#endif

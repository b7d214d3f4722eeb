#ifndef DESIGNER_CANVAS_ELEMENTITEM_H
#define DESIGNER_CANVAS_ELEMENTITEM_H

#include "Elements/Element.h"

#include <QGraphicsObject>
#include <QPointer>

class FrameScene;
class ResizeHandleItem;

// The canvas item of one element: its outline over the live widget, the
// selection mark and the resize handle. Dragging it moves the element by
// undo commands; it follows the element's changes one event-loop turn later.
class ElementItem : public QGraphicsObject
{
    Q_OBJECT

public:
    explicit ElementItem(Element *element, QGraphicsItem *parent = nullptr);

    Element *element() const { return element_; }
    ResizeHandleItem *handle() const { return handle_; }
    bool isElementSelected() const { return selected_; }

    // (0, 0, width, height); (0, 0, -1, -1) when the element is gone.
    QRectF rect() const;
    FrameScene *frameScene() const;
    // Only the scene's selection calls it.
    void setElementSelected(bool selected);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    QPainterPath opaqueArea() const override;

public slots:
    void updateSize();
    void updatePosition();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    void pushPosition(const QPointF &position);

    QPointer<Element> element_;
    ResizeHandleItem *handle_;
    bool selected_ = false;
};

#endif

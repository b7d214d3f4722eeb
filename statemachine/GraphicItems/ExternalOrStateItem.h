#ifndef ORV_GRAPHICITEMS_EXTERNALORSTATEITEM_H
#define ORV_GRAPHICITEMS_EXTERNALORSTATEITEM_H

#include "GraphicItems/ExternalStateItem.h"

class GraphicOrSuperState;

// The frame of an opened OR super state. Its border band takes transition
// ends and starts new transitions; the grip at its bottom-right corner
// resizes it, never through its content; the content is kept inside it.
// Only a ring along the border, the grip and the icon belong to its shape,
// so presses inside the frame reach the content and the canvas.
class ExternalOrStateItem : public ExternalStateItem
{
public:
    ExternalOrStateItem(SuperStateData *data, GraphicState *graphicState, QGraphicsItem *parent = nullptr);

    // The top-left corner at which a scene rectangle lies inside the frame;
    // the rectangle's own corner while the frame is being resized.
    QPointF keepInside(const QRectF &sceneRect) const;
    bool isOnBorder(const QPointF &scenePoint) const;

    QRectF resizeHandleRect() const;
    // p in item coordinates: the grip covers the handle and the icon.
    bool isOnResizeGrip(const QPointF &p) const;
    // Whether moving the right and bottom sides by delta would cut through
    // an item of the content.
    bool resizeWouldCrossItems(const QPointF &delta) const;
    // The lowest right-hand corner that the frame must reach to hold all
    // of the content.
    QPointF contentExtent() const;
    bool isIgnoredByResize(QGraphicsItem *item) const;
    // The handles of the transitions on the frame move with it.
    bool isOwnTransitionHandle(QGraphicsItem *item) const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    QPointF adjustPosition(QPointF scenePoint) override;
    bool isPositionValid(QPointF scenePoint, int kind) const override;
    bool isDropTarget(QPointF scenePoint, int kind) const override;

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    const GraphicOrSuperState *orState() const;
    // The frame rectangle without its border band, in item coordinates.
    QRectF bandInside() const;
    // The grip moved: applies one step of the resize.
    void resizeStep(const QPointF &p);
    // The grip released: the frame takes in all of its content, then the
    // whole resize is reported for undo.
    void finishResize();

    bool resizeGrabbed_ = false;
};

#endif

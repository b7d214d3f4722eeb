#ifndef ORV_GRAPHICITEMS_CONTROLPOINTITEM_H
#define ORV_GRAPHICITEMS_CONTROLPOINTITEM_H

#include "GraphicItems/FsmItem.h"

class GraphicTransition;
class LineItem;

// A small square handle that moves one point of a transition's line: the
// start, the control point or the end (a TransitionItemKind). Dragging it
// moves the line's point at once; the handle keeps inside the area the
// shown level allows and inside the positive quadrant. It never changes
// the model: it reports its moves to its transition.
class ControlPointItem : public FsmItem
{
public:
    ControlPointItem(int kind, GraphicTransition *transition, LineItem *line, QGraphicsItem *parent = nullptr);

    int kind() const { return kind_; }
    // The id of the owning transition.
    int transitionId() const;
    // Where a proposed position may go on the shown level.
    QPointF boundedPosition(const QPointF &position) const;
    QPointF pressPosition() const { return pressPos_; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

    // Whether a left release ends a drag that moved the handle.
    bool releaseMoved(const QGraphicsSceneMouseEvent *event) const;

    int kind_;
    GraphicTransition *transition_;
    LineItem *line_;
    QPointF pressPos_;
};

// The handle on the control point of the curve.
class MiddlePointItem : public ControlPointItem
{
public:
    MiddlePointItem(GraphicTransition *transition, LineItem *line, QGraphicsItem *parent = nullptr);

protected:
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
};

#endif

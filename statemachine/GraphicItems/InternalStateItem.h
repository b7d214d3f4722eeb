#ifndef ORV_GRAPHICITEMS_INTERNALSTATEITEM_H
#define ORV_GRAPHICITEMS_INTERNALSTATEITEM_H

#include "GraphicItems/StateItem.h"

// A state drawn inside the shown level: a rounded rectangle centred on the
// item's position. A band along its outline is live: a drag from a corner
// resizes the state, a drag from a single edge draws a new transition.
// Inside an AND super state (whose states are its regions) neither works.
class InternalStateItem : public StateItem
{
public:
    InternalStateItem(StateData *data, GraphicState *graphicState, QGraphicsItem *parent = nullptr);

    // Copies geometry, font and texts from the record.
    void setStateData(const StateData *data);

    bool isMovable() const;
    // A left press on the border: a resize, or a new transition once the
    // mouse moves.
    virtual bool isBorderGrabbed() const;
    bool inAndSuperState() const;

    // Border bands, p in item coordinates.
    bool onLeftBorder(QPointF p) const;
    bool onRightBorder(QPointF p) const;
    bool onTopBorder(QPointF p) const;
    bool onBottomBorder(QPointF p) const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    QPointF adjustPosition(QPointF scenePoint) override;
    bool isDropTarget(QPointF scenePoint, int kind) const override;

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

    // The corner the grabbed flags name; -1 for none.
    int grabbedCorner() const;
    void clearGrabbed();
    // The state's rectangle in item coordinates.
    QRectF stateRect() const;

    bool leftGrabbed_ = false;
    bool rightGrabbed_ = false;
    bool topGrabbed_ = false;
    bool bottomGrabbed_ = false;
};

#endif

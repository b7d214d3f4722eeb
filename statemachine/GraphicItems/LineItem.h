#ifndef ORV_GRAPHICITEMS_LINEITEM_H
#define ORV_GRAPHICITEMS_LINEITEM_H

#include "Common/Common.h"
#include "GraphicItems/FsmItem.h"

#include <QFont>
#include <QPainterPath>

class GraphicTransition;

// The curve of one transition: a quadratic curve from the start through the
// pull of the control point to the end, an arrow head at the end, a dot at
// the start of an initial transition and the priority near the start. It
// never moves from (0, 0), so its points are scene coordinates.
class LineItem : public FsmItem
{
public:
    explicit LineItem(GraphicTransition *transition, QGraphicsItem *parent = nullptr);

    void setStartPoint(const QPointF &point);
    void setControlPoint(const QPointF &point);
    void setEndPoint(const QPointF &point);
    void setPriority(const TransitionPriority &priority);
    void setFont(const QFont &font);
    // The editor preferences changed: the dot of an initial transition
    // follows the new radius at once, not at the next full repaint.
    void preferencesChanged();

    QPointF startPoint() const { return startPoint_; }
    QPointF controlPoint() const { return controlPoint_; }
    QPointF endPoint() const { return endPoint_; }
    const TransitionPriority &priority() const { return priority_; }
    GraphicTransition *transition() const { return transition_; }

    // Whether the state at that end exists and its item is selected.
    bool sourceStateSelected() const;
    bool targetStateSelected() const;

    QPainterPath path() const;
    // Top-left corner of the priority label; requires a priority.
    QPointF priorityLabelPos() const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    void paintArrowHead(QPainter *painter) const;
    void paintPriority(QPainter *painter) const;

    GraphicTransition *transition_;
    QPointF startPoint_;
    QPointF controlPoint_;
    QPointF endPoint_;
    TransitionPriority priority_;
    QFont font_;
};

#endif

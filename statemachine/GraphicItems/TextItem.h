#ifndef ORV_GRAPHICITEMS_TEXTITEM_H
#define ORV_GRAPHICITEMS_TEXTITEM_H

#include "GraphicItems/FsmItem.h"

#include <QColor>
#include <QFont>
#include <QString>

class GraphicTransition;

// One text label of a transition: the events and guard, or the action. It
// reports its moves, its selection and right clicks to its transition; it
// is not movable by itself (the canvas view drags it with the selection).
class TextItem : public FsmItem
{
public:
    // kind: TransitionItem_ActionLabel or TransitionItem_GuardLabel.
    TextItem(int kind, GraphicTransition *transition, const QColor &color, QGraphicsItem *parent = nullptr);

    void setText(const QString &text);
    void setFont(const QFont &font);
    const QString &text() const { return text_; }
    const QFont &font() const { return font_; }
    int kind() const { return kind_; }
    GraphicTransition *transition() const { return transition_; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    int kind_;
    GraphicTransition *transition_;
    QColor color_;
    QString text_;
    QFont font_;
};

#endif

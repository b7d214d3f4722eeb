#ifndef ORV_APP_DIAGRAM_STATEMACHINEITEM_H
#define ORV_APP_DIAGRAM_STATEMACHINEITEM_H

#include <QGraphicsItem>

class GraphicStateMachine;

// The block of one machine on the system diagram: a square with a small
// drawn state machine, centred on its position. It moves with the mouse but
// never past the scene origin, and the scene grows to hold it. A left double
// click opens the machine's editor.
class StateMachineItem : public QGraphicsItem
{
public:
    explicit StateMachineItem(GraphicStateMachine *owner, QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    GraphicStateMachine *owner_;
};

#endif

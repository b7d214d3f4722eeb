#ifndef ORV_APP_DIAGRAM_DATAITEM_H
#define ORV_APP_DIAGRAM_DATAITEM_H

#include <QGraphicsItem>
#include <QString>

class GraphicStateMachine;

// One data port of a machine's block: an arrow on the block's border with
// the entry's index and name beside it, outside the block. Inputs and input
// events point into the block, outputs and output events away from it; the
// events lie on the top and bottom sides (rotated by 90 degrees).
class DataItem : public QGraphicsItem
{
public:
    enum Direction { In = 0, Out = 1 };

    DataItem(int index, const QString &name, GraphicStateMachine *owner, int direction, double rotation,
             QGraphicsItem *parent = nullptr);

    GraphicStateMachine *owner() const { return owner_; }
    int index() const { return index_; }
    const QString &name() const { return name_; }
    int direction() const { return direction_; }
    double rotation() const { return rotation_; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    GraphicStateMachine *owner_;
    int index_;
    QString name_;
    int direction_;
    double rotation_;
};

#endif

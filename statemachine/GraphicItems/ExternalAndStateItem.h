#ifndef ORV_GRAPHICITEMS_EXTERNALANDSTATEITEM_H
#define ORV_GRAPHICITEMS_EXTERNALANDSTATEITEM_H

#include "GraphicItems/ExternalStateItem.h"

#include <map>

// The frame of an opened AND super state: its concurrent regions side by
// side in numbered columns with dashed dividers. It also gives the column
// layout by which the AND super state places its regions. It takes no
// gesture: presses go on to the regions and the canvas.
class ExternalAndStateItem : public ExternalStateItem
{
public:
    ExternalAndStateItem(SuperStateData *data, GraphicState *graphicState, QGraphicsItem *parent = nullptr);

    // The frame width that n regions need.
    double regionsWidth(int n) const;
    // For n regions: the frame width, and by priority (1 leftmost) the
    // scene point in the middle of each column.
    void regionCentres(int n, std::map<int, QPointF> &centres, double &totalWidth) const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};

#endif

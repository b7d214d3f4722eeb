#ifndef ORV_GRAPHICITEMS_EXTERNALSTATEITEM_H
#define ORV_GRAPHICITEMS_EXTERNALSTATEITEM_H

#include "GraphicItems/StateItem.h"

class SuperStateData;

// The frame drawn around the content of an opened super state. It stands at
// the scene origin, so its item coordinates are scene coordinates; the frame
// rectangle starts at the preferences' frame offset. Never selectable nor
// movable.
class ExternalStateItem : public StateItem
{
public:
    ExternalStateItem(SuperStateData *data, GraphicState *graphicState, QGraphicsItem *parent = nullptr);

    // Size from the super state's frame size, radius and font from the
    // preferences, texts from the record.
    void setStateData(const SuperStateData *data);
    QRectF frameRect() const;
    // Only the first line of each action, followed by "..." when it has more.
    void updateActionText() override;

protected:
    // The rounded frame in the colours of its marks, with the name and the
    // actions at its top left.
    void paintFrame(QPainter *painter) const;
    // The icon's place: 4 units inside the frame's bottom-right corner.
    QRectF iconRect() const;
    static double margin();
};

#endif

#ifndef ORV_GRAPHICITEMS_CONNECTIONPOINTITEM_H
#define ORV_GRAPHICITEMS_CONNECTIONPOINTITEM_H

#include "GraphicItems/ControlPointItem.h"

class StateItem;

// A handle at one end of a transition. While it is dragged it highlights
// the state that would take the end; dropped, it reports the state under
// the end. The end's own position decides, not the pointer's: the user may
// hold the handle anywhere on its square. The highlighted state is remembered by its id (and whether
// its frame was meant), never by a pointer: the state may be deleted
// meanwhile.
class ConnectionPointItem : public ControlPointItem
{
public:
    ConnectionPointItem(int kind, GraphicTransition *transition, LineItem *line, QGraphicsItem *parent = nullptr);

    // The id of the state under a scene point that takes this end, or -1.
    int stateIdAt(const QPointF &scenePoint) const;
    // Moves the drop-target highlight to the state under a scene point.
    void updateDropTarget(const QPointF &scenePoint);
    // Forgets the highlighted state (its end has been attached).
    void clearHighlighted();
    // The highlighted state's item, when it still exists.
    StateItem *highlightedItem() const;

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    // The drag reports: the press and release positions and the state under
    // the released end.
    QVariantList releaseReport() const;
    // Whether this is the end of a transition the user is drawing.
    bool isDrawingEnd() const;
    // Puts the handle at the event's pointer and lights the state there.
    void followPointer(const QGraphicsSceneMouseEvent *event);

private:
    int highlightedId_ = -1;
    bool highlightedFrame_ = false;
};

// The handle at the source end.
class StartPointItem : public ConnectionPointItem
{
public:
    StartPointItem(GraphicTransition *transition, LineItem *line, QGraphicsItem *parent = nullptr);

protected:
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
};

// The handle at the target end. It holds the mouse while a new transition
// is drawn, until the first release.
class EndPointItem : public ConnectionPointItem
{
public:
    EndPointItem(GraphicTransition *transition, LineItem *line, QGraphicsItem *parent = nullptr);

protected:
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
};

#endif

#ifndef ORV_EDITOR_SELECTIONDRAG_H
#define ORV_EDITOR_SELECTIONDRAG_H

#include <QObject>
#include <QPointF>

class Command;
class FsmManager;
class InternalStateItem;
class QGraphicsSceneMouseEvent;

// Moves the selected states when the user drags one of them with the left
// button, and records the whole drag as one "Move items" command at the
// release. State items are not movable by Qt itself: this filter on the
// editor's scene moves them step by step, within the area the shown level
// allows, together with the attached ends of transitions that stay put.
class SelectionDrag : public QObject
{
public:
    // Watches the manager's scene.
    explicit SelectionDrag(FsmManager *manager, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void press(const QGraphicsSceneMouseEvent *event);
    void step(const QGraphicsSceneMouseEvent *event);
    void release(const QGraphicsSceneMouseEvent *event);
    // Whether the selection's bounding box may move by offset.
    bool isMoveAllowed(const QPointF &offset) const;
    // The move of a dragged state and of its attached ends since they were
    // saved; the positions reached become the saved ones.
    Command *createMoveStateCommand(InternalStateItem *item);

    FsmManager *manager_;
    bool pressedOnItem_ = false;
    bool itemsMoved_ = false;
    QPointF lastScenePos_;
};

#endif

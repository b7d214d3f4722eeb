#ifndef ORV_EDITOR_SELECTIONDRAG_H
#define ORV_EDITOR_SELECTIONDRAG_H

#include <QList>
#include <QObject>
#include <QPointF>

class Command;
class CompositeCommand;
class FsmManager;
class GraphicTransition;
class InternalStateItem;
class LineItem;
class QGraphicsItem;
class QGraphicsSceneMouseEvent;
class TextItem;

// Moves the selection when the user drags one of its items with the left
// button, and records the whole drag as one "Move items" command at the
// release. Neither states nor transition lines and labels are movable by Qt
// itself: this filter on the editor's scene moves them step by step, within
// the area the shown level allows, together with the attached ends of
// transitions that stay put. A selected transition dragged away from an
// unselected state comes loose from it at the release.
class SelectionDrag : public QObject
{
public:
    // Watches the manager's scene.
    explicit SelectionDrag(FsmManager *manager, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void press(const QGraphicsSceneMouseEvent *event);
    // Answers whether the scene's own handling of the move is skipped.
    bool step(const QGraphicsSceneMouseEvent *event);
    void release(const QGraphicsSceneMouseEvent *event);
    // Whether the selection's bounding box may move by offset.
    bool isMoveAllowed(const QPointF &offset) const;
    // The positions the drag starts from: its command's old positions.
    static void saveStartPositions(const QList<QGraphicsItem *> &selection);
    static void moveSelection(const QList<QGraphicsItem *> &selection, const QPointF &offset);
    // The children of the command, one builder per kind of item; each
    // position reached becomes the saved one.
    void addLineCommands(CompositeCommand *moveItems, LineItem *line);
    Command *createMoveStateCommand(InternalStateItem *item);
    Command *createMoveTransitionCommand(GraphicTransition *transition);
    Command *createMoveTransitionItemCommand(TextItem *label);
    // Detaching an end takes effect at once; the source also frees the
    // transition's priority first.
    Command *createDisconnectSourceCommand(int transitionId, int end, int stateId);
    Command *createDisconnectCommand(int transitionId, int end, int stateId);

    FsmManager *manager_;
    bool pressedOnItem_ = false;
    bool itemsMoved_ = false;
    QPointF lastScenePos_;
};

#endif

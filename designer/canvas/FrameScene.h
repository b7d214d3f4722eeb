#ifndef DESIGNER_CANVAS_FRAMESCENE_H
#define DESIGNER_CANVAS_FRAMESCENE_H

#include "Common/Coord2D.h"
#include "GUI/Frame.h"

#include <QGraphicsScene>
#include <QList>
#include <QMap>
#include <QPointer>

class Element;
class ElementItem;
class QGraphicsProxyWidget;
class QGraphicsRectItem;
class QUndoStack;
class ResizeHandleItem;

// The designer's canvas: the frame's live window with one item per element
// and a resize handle for the frame laid over it. It keeps its own element
// selection, turns palette drops into new elements and aligns the selected
// elements; every change it makes is a command on the undo stack, and it
// follows the panel only through the frame's signals.
class FrameScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit FrameScene(QObject *parent = nullptr);
    ~FrameScene() override;

    // Before setFrame: the frame handle takes the stack when it is made.
    void setUndoStack(QUndoStack *undoStack);
    QUndoStack *undoStack() const { return undoStack_; }

    void setFrame(Frame *frame);
    Frame *frame() const { return frame_; }
    ResizeHandleItem *frameHandle() const { return frameHandle_; }

    // In the order of selecting; neither emits frameSelectionChanged().
    QList<Element *> selectedElements() const;
    void setSelectedElement(Element *element);
    void setSelectedElements(const QList<Element *> &elements);

    ElementItem *itemForElement(Element *element) const;

    // The new element's rectangle for a drop of the type at the point: its
    // default rectangle there, cut to the frame.
    QRectF dropRect(const QString &type, const QPointF &point) const;

signals:
    void frameSelectionChanged();

public slots:
    void updateSize(const Coord2D &size);
    void addElement(Element *element);
    void removeElement(Element *element);
    void moveUpElement(Element *element, Element *other);
    void moveDownElement(Element *element, Element *other);
    void alignLeft();
    void alignRight();
    void alignTop();
    void alignBottom();
    void centerVertically();
    void centerHorizontally();
    void alignWrtPage(bool page);

protected:
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    enum class Alignment { Left, Right, Top, Bottom, CenterVertically, CenterHorizontally };

    void clearSelection();
    void selectItem(ElementItem *item);
    ElementItem *elementItemAt(const QPointF &point) const;
    // A drop of an element with that rectangle adds one.
    bool acceptsDrop(const QRectF &rect) const;
    void deleteDropIndicator();
    void releaseFrameWindow();
    QSizeF frameSize() const;
    void align(Alignment alignment);

    QPointer<Frame> frame_;
    QGraphicsProxyWidget *frameProxy_ = nullptr;
    ResizeHandleItem *frameHandle_ = nullptr;
    ElementItem *pressedItem_ = nullptr;
    QList<ElementItem *> selection_;
    QMap<Element *, ElementItem *> items_;
    QGraphicsRectItem *dropIndicator_ = nullptr;
    QUndoStack *undoStack_ = nullptr;
    bool alignWrtPage_ = false;
};

#endif

/*
 * Puts a frame's live window into a graphics scene and lays an ElementItem over each of its
 * elements. setFrame() builds the items and connects the frame's signals, which from then on add,
 * remove and restack items and resize the scene. Drops and alignments do not touch the items; they
 * push commands on the undo stack. setUndoStack() belongs before setFrame(), because the frame's
 * handle is built with the stack of that moment.
 */
#include "canvas/FrameScene.h"

#include "canvas/ElementItem.h"
#include "canvas/HandleDelegates.h"
#include "canvas/SizeLimits.h"
#include "commands/AddElementCommand.h"
#include "commands/SetPropertyCommand.h"
#include "panelfile/PanelLimits.h"
#include "types/Resources.h"

#include "Elements/Element.h"
#include "GUI/Frame.h"

#include <QFrame>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMimeData>
#include <QUndoStack>

FrameScene::FrameScene(QObject *parent) : QGraphicsScene(parent) {}

FrameScene::~FrameScene()
{
    deleteDropIndicator();
    // The base class destructor deletes the remaining items, so the frame's window has to leave
    // its proxy before that.
    releaseFrameWindow();
}

void FrameScene::releaseFrameWindow()
{
    // The frame owns its window: the proxy must not delete it.
    if (frameProxy_)
        frameProxy_->setWidget(nullptr);
    frameProxy_ = nullptr;
}

void FrameScene::setUndoStack(QUndoStack *undoStack)
{
    undoStack_ = undoStack;
}

void FrameScene::setFrame(Frame *frame)
{
    if (frame == frame_)
        return;
    if (frame_)
        disconnect(frame_, nullptr, this, nullptr);
    // clear() deletes all items of the scene, so the window is detached before it and the pointers
    // to items are dropped after it, before anything can use them.
    releaseFrameWindow();
    clear();
    frameHandle_ = nullptr;
    dropIndicator_ = nullptr;
    pressedItem_ = nullptr;
    selection_.clear();
    items_.clear();
    frame_ = frame;
    if (!frame)
        return;

    frameProxy_ = addWidget(frame->qFrame());
    frameProxy_->setPos(0, 0);
    frameProxy_->setZValue(-1.0);
    for (Element *element : frame->elements())
        addElement(element);
    // The signal is connected only below, so the first size is applied by hand. The scene
    // rectangle it sets is also the area to which ElementItem limits a drag.
    updateSize(Coord2D(frame->qFrame()->size()));
    frameHandle_ = new ResizeHandleItem(new FrameHandleDelegate(frame, undoStack_));
    frameHandle_->setZValue(20.0);
    addItem(frameHandle_);

    connect(frame, &Frame::sizeChanged, this, &FrameScene::updateSize);
    connect(frame, &Frame::elementAdded, this, &FrameScene::addElement);
    connect(frame, &Frame::elementRemoved, this, &FrameScene::removeElement);
    connect(frame, &Frame::elementMovedUp, this, &FrameScene::moveUpElement);
    connect(frame, &Frame::elementMovedDown, this, &FrameScene::moveDownElement);
}

QList<Element *> FrameScene::selectedElements() const
{
    QList<Element *> elements;
    for (const ElementItem *item : selection_)
        elements << item->element();
    return elements;
}

void FrameScene::setSelectedElement(Element *element)
{
    if (!element) {
        clearSelection();
        selectItem(nullptr);
        return;
    }
    ElementItem *item = itemForElement(element);
    // An element that is already selected leaves a multiple selection as it is.
    if (item && selection_.contains(item))
        return;
    clearSelection();
    selectItem(item);
}

void FrameScene::setSelectedElements(const QList<Element *> &elements)
{
    clearSelection();
    for (Element *element : elements) {
        if (ElementItem *item = itemForElement(element))
            selectItem(item);
    }
    // Adds nothing, but updates the frame's handle, also when the list was empty or held no known
    // element.
    selectItem(nullptr);
}

ElementItem *FrameScene::itemForElement(Element *element) const
{
    return items_.value(element);
}

void FrameScene::clearSelection()
{
    for (ElementItem *item : selection_)
        item->setElementSelected(false);
    selection_.clear();
}

void FrameScene::selectItem(ElementItem *item)
{
    if (item && !selection_.contains(item)) {
        item->setElementSelected(true);
        selection_ << item;
    }
    // The frame's handle shows only while no element is selected. clearSelection() does not set
    // this, so its callers follow it with selectItem(), if need be with null.
    if (frameHandle_)
        frameHandle_->setVisible(selection_.isEmpty());
}

void FrameScene::updateSize(const Coord2D &size)
{
    if (frameProxy_)
        frameProxy_->setPos(0, 0);
    // A size from a file beyond what the designer makes is not drawn whole.
    setSceneRect(0, 0, qMin(size.width(), SizeLimits::Maximum), qMin(size.height(), SizeLimits::Maximum));
    if (frameHandle_)
        frameHandle_->updatePosition();
}

void FrameScene::addElement(Element *element)
{
    auto *item = new ElementItem(element);
    items_.insert(element, item);
    addItem(item);
}

void FrameScene::removeElement(Element *element)
{
    // The item leaves the map, the selection and pressedItem_ before it is deleted, so no later
    // event reaches a dead pointer.
    ElementItem *item = items_.take(element);
    if (!item)
        return;
    selection_.removeAll(item);
    if (pressedItem_ == item)
        pressedItem_ = nullptr;
    removeItem(item);
    delete item;
}

void FrameScene::moveUpElement(Element *element, Element *other)
{
    // stackBefore() puts an item behind its sibling, so the element moved up is drawn earlier and
    // other covers it where they overlap, unless a z value decides otherwise.
    ElementItem *item = itemForElement(element);
    ElementItem *otherItem = itemForElement(other);
    if (item && otherItem)
        item->stackBefore(otherItem);
}

void FrameScene::moveDownElement(Element *element, Element *other)
{
    ElementItem *item = itemForElement(element);
    ElementItem *otherItem = itemForElement(other);
    if (item && otherItem)
        otherItem->stackBefore(item);
}

ElementItem *FrameScene::elementItemAt(const QPointF &point) const
{
    // From the topmost item down: the frame's handle hides what lies under it, and the frame's own
    // window matches no ElementItem, so a press there yields null.
    for (QGraphicsItem *item : items(point, Qt::IntersectsItemBoundingRect, Qt::DescendingOrder)) {
        if (item == frameHandle_)
            return nullptr;
        // An element's own handle is a child of its item and counts as it.
        for (QGraphicsItem *candidate = item; candidate; candidate = candidate->parentItem()) {
            if (auto *elementItem = qobject_cast<ElementItem *>(candidate->toGraphicsObject()))
                return elementItem;
        }
    }
    return nullptr;
}

void FrameScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    ElementItem *found = elementItemAt(event->scenePos());
    if (found)
        pressedItem_ = found;
    // Pressing an element of the current selection keeps the whole selection; elsewhere a press
    // replaces it, or adds to it with Shift.
    if (!found || !selection_.contains(found)) {
        if (!(event->modifiers() & Qt::ShiftModifier))
            clearSelection();
        selectItem(found);
        emit frameSelectionChanged();
    }
    // Passed on last, so that Qt chooses the item to grab after the selection has changed z values
    // and shown handles.
    QGraphicsScene::mousePressEvent(event);
}

void FrameScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // A drag moves one element only, so the first move after the press reduces a multiple
    // selection to the pressed item.
    if (pressedItem_ && selection_.size() > 1) {
        clearSelection();
        selectItem(pressedItem_);
        emit frameSelectionChanged();
    }
    QGraphicsScene::mouseMoveEvent(event);
}

void FrameScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    pressedItem_ = nullptr;
    QGraphicsScene::mouseReleaseEvent(event);
}

QSizeF FrameScene::frameSize() const
{
    if (!frame_)
        return QSizeF(0, 0);
    return frame_->qFrame()->size();
}

QRectF FrameScene::dropRect(const QString &type, const QPointF &point) const
{
    const QSizeF frame = frameSize();
    const Coord2D size = Resources::instance()->defaultSize(type);
    // Clipped to the frame: in one of 200 x 100, a 50 x 20 element at (180, 90) shrinks to 20 x
    // 10, and at x = -10 it covers 0 to 40. A point past the right or lower edge gives no positive
    // size, which acceptsDrop() refuses.
    return QRectF(QPointF(qMax<qreal>(0, point.x()), qMax<qreal>(0, point.y())),
                  QPointF(qMin(frame.width(), point.x() + size.width()),
                          qMin(frame.height(), point.y() + size.height())));
}

bool FrameScene::acceptsDrop(const QRectF &rect) const
{
    // A full frame takes no element: panel files hold no more.
    return frame_ && rect.width() > 0 && rect.height() > 0 && PanelLimits::hasRoomForElement(frame_);
}

void FrameScene::deleteDropIndicator()
{
    delete dropIndicator_;
    dropIndicator_ = nullptr;
}

void FrameScene::dragEnterEvent(QGraphicsSceneDragDropEvent *)
{
    // Every move decides.
}

void FrameScene::dragMoveEvent(QGraphicsSceneDragDropEvent *event)
{
    const QRectF rect = dropRect(event->mimeData()->text(), event->scenePos());
    if (!acceptsDrop(rect)) {
        event->ignore();
        deleteDropIndicator();
        return;
    }
    if (!dropIndicator_) {
        dropIndicator_ = addRect(QRectF(), QPen(QBrush(Qt::blue, Qt::SolidPattern), 1.0, Qt::DotLine,
                                                Qt::SquareCap, Qt::BevelJoin));
    }
    dropIndicator_->setRect(rect);
    event->acceptProposedAction();
}

void FrameScene::dragLeaveEvent(QGraphicsSceneDragDropEvent *)
{
    deleteDropIndicator();
}

void FrameScene::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    deleteDropIndicator();
    const QString type = event->mimeData()->text();
    const QRectF rect = dropRect(type, event->scenePos());
    if (acceptsDrop(rect) && undoStack_)
        undoStack_->push(new AddElementCommand(frame_, type, rect.toRect()));
}

void FrameScene::alignWrtPage(bool page)
{
    alignWrtPage_ = page;
}

void FrameScene::alignLeft()
{
    align(Alignment::Left);
}

void FrameScene::alignRight()
{
    align(Alignment::Right);
}

void FrameScene::alignTop()
{
    align(Alignment::Top);
}

void FrameScene::alignBottom()
{
    align(Alignment::Bottom);
}

void FrameScene::centerVertically()
{
    // Centres on a vertical line, so this moves x and centerHorizontally() moves y.
    align(Alignment::CenterVertically);
}

void FrameScene::centerHorizontally()
{
    align(Alignment::CenterHorizontally);
}

void FrameScene::align(Alignment alignment)
{
    const QList<Element *> elements = selectedElements();
    // A single element has nothing to line up with except the page.
    if (!frame_ || !undoStack_ || elements.isEmpty() || (elements.size() == 1 && !alignWrtPage_))
        return;
    const bool horizontal = alignment == Alignment::Left || alignment == Alignment::Right ||
                            alignment == Alignment::CenterVertically;
    const bool lowEdge = alignment == Alignment::Left || alignment == Alignment::Top;
    const bool highEdge = alignment == Alignment::Right || alignment == Alignment::Bottom;
    // On the chosen axis: p the position, s the size, f the frame's extent.
    auto p = [horizontal](const Element *e) { return horizontal ? e->position().x() : e->position().y(); };
    auto s = [horizontal](const Element *e) { return horizontal ? e->size().width() : e->size().height(); };
    const int f = horizontal ? frame_->qFrame()->width() : frame_->qFrame()->height();

    int smallest = p(elements.first());
    int largest = p(elements.first()) + s(elements.first());
    for (const Element *element : elements) {
        smallest = qMin(smallest, p(element));
        largest = qMax(largest, p(element) + s(element));
    }
    // Matters for elements wholly outside the frame: if all lie past its far edge low becomes f,
    // if all end before its start high becomes 0.
    const int low = qMin(f, smallest);
    const int high = qMax(0, largest);
    int reference;
    // Elements at 10 (size 30) and 60 (size 40) in a frame of 200 give low 10 and high 100.
    // Aligning right moves them to 70 and 60, centring on 55 to 40 and 35; relative to the page,
    // right gives 170 and 160.
    if (lowEdge)
        reference = alignWrtPage_ ? 0 : low;
    else if (highEdge)
        reference = alignWrtPage_ ? f : high;
    else
        reference = alignWrtPage_ ? f / 2 : (low + high) / 2;

    // Indexed by the Alignment value, so the order must follow that enumeration.
    static const char *const texts[] = {QT_TR_NOOP("ALIGN_LEFT"),   QT_TR_NOOP("ALIGN_RIGHT"),
                                        QT_TR_NOOP("ALIGN_TOP"),    QT_TR_NOOP("ALIGN_BOTTOM"),
                                        QT_TR_NOOP("CENTER_VERTICALLY"), QT_TR_NOOP("CENTER_HORIZONTALLY")};
    // One macro makes the whole alignment a single undo step.
    undoStack_->beginMacro(tr(texts[static_cast<int>(alignment)]));
    for (Element *element : elements) {
        int moved;
        if (lowEdge)
            moved = reference;
        else if (highEdge)
            moved = reference - s(element);
        else
            moved = reference - s(element) / 2;
        if ((lowEdge || highEdge) && moved == p(element))
            continue;
        const Coord2D position = horizontal ? Coord2D(moved, element->position().y())
                                            : Coord2D(element->position().x(), moved);
        if (QUndoCommand *command =
                SetPropertyCommand::create(frame_->gui(), element, "position", QVariant::fromValue(position)))
            undoStack_->push(command);
    }
    undoStack_->endMacro();
}

/*
 * Shows the scene of an FsmManager and turns mouse, zoom and drop input into view changes, manager
 * calls or a signal. setFsmManager sets the scene and creates the SelectionDrag; without a manager
 * a right click gets no canvas menu. The zoom slots share zoomFactor_, which must match the scale
 * applied since the last reset or fit. A palette drop does not touch the model here but leaves as
 * SI_AddItem.
 */
#include "editor/FsmView.h"

#include "GraphicItems/ExternalStateItem.h"
#include "editor/FsmManager.h"
#include "editor/PaletteButton.h"
#include "editor/SelectionDrag.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGraphicsItem>
#include <QMouseEvent>

namespace {

const double ZoomStep = 0.15;
const double MinZoom = 0.01;

} // namespace

FsmView::FsmView(QWidget *parent) : QGraphicsView(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMouseTracking(true);
    setDragMode(QGraphicsView::RubberBandDrag);
    setRubberBandSelectionMode(Qt::ContainsItemBoundingRect);
    setAcceptDrops(true);
}

FsmView::~FsmView() = default;

void FsmView::setHistory(History *history)
{
    history_ = history;
}

void FsmView::setFsmManager(FsmManager *manager)
{
    // The old drag helper belongs to the old manager, so it goes before the switch. With a null
    // manager none is created, and the pointer stays null for the next call.
    delete selectionDrag_;
    selectionDrag_ = nullptr;
    manager_ = manager;
    if (!manager_)
        return;
    setScene(manager_->scene());
    selectionDrag_ = new SelectionDrag(manager_, this);
}

void FsmView::setZoom(double factor)
{
    // scale() multiplies into the current transform, so the old factor is divided out first. Going
    // from 1.5 to 2.0 scales by 1/1.5 and then by 2.0, not to 3.0.
    scale(1.0 / zoomFactor_, 1.0 / zoomFactor_);
    zoomFactor_ = factor;
    scale(zoomFactor_, zoomFactor_);
}

void FsmView::SL_ZoomIn()
{
    setZoom(zoomFactor_ + ZoomStep);
}

void FsmView::SL_ZoomOut()
{
    const double factor = zoomFactor_ - ZoomStep;
    // The steps are subtracted, so the factor could reach zero or below. From 1.0 six steps lead
    // to 0.10; the seventh would give -0.05 and is ignored.
    if (factor >= MinZoom)
        setZoom(factor);
}

void FsmView::SL_ZoomEqual()
{
    setTransform(QTransform());
    zoomFactor_ = 1.0;
}

void FsmView::SL_ZoomFit()
{
    if (!scene())
        return;
    const QRectF items = scene()->itemsBoundingRect();
    scene()->setSceneRect(QRectF(QPointF(0.0, 0.0), items.bottomRight()));
    fitInView(scene()->sceneRect(), Qt::KeepAspectRatio);
    // Later zoom steps are relative to the fitted view.
    zoomFactor_ = 1.0;
}

bool FsmView::dropItem(const QObject *source, const QPoint &viewPoint)
{
    // The cast gives null for a null source, as in a drag from another application, and for any
    // other kind of object.
    const auto *button = qobject_cast<const PaletteButton *>(source);
    if (!button || (manager_ && manager_->isLocked()))
        return false;
    emit SI_AddItem(button->itemId(), mapToScene(viewPoint));
    return true;
}

bool FsmView::opensCanvasMenu(const QPoint &viewPoint) const
{
    const QGraphicsItem *item = itemAt(viewPoint);
    return !item || dynamic_cast<const ExternalStateItem *>(item);
}

void FsmView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton && manager_ && opensCanvasMenu(event->pos())) {
        manager_->showContextMenu(event->globalPos());
        return;
    }
    QGraphicsView::mouseReleaseEvent(event);
}

void FsmView::contextMenuEvent(QContextMenuEvent *) {}

void FsmView::dragEnterEvent(QDragEnterEvent *event)
{
    // Accepts whatever is dragged in; the source is checked only on the drop, in dropItem.
    event->acceptProposedAction();
}

void FsmView::dragMoveEvent(QDragMoveEvent *event)
{
    event->acceptProposedAction();
}

void FsmView::dropEvent(QDropEvent *event)
{
    if (dropItem(event->source(), event->pos()))
        event->acceptProposedAction();
}

/*
 * Binds a view to the manager's scene; the rubber band selects only items whose shape it wholly
 * contains.
 */
#include "app/window/CanvasView.h"

#include "editor/FsmManager.h"
#include "editor/SelectionDrag.h"

void Canvas::setUp(CanvasView *view, FsmManager *manager)
{
    view->setScene(manager->scene());
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->setDragMode(QGraphicsView::RubberBandDrag);
    view->setRubberBandSelectionMode(Qt::ContainsItemShape);
    new SelectionDrag(manager, view);
}

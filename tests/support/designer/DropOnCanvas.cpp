/*
 * Plays a palette drag by sending enter, move and drop events straight to the view's viewport. All
 * of them use target, mapped from the scene to the viewport, so target must be set before the drag
 * starts.
 */
#include "DropOnCanvas.h"

#include <QCoreApplication>
#include <QDrag>
#include <QDropEvent>
#include <QGraphicsView>

namespace LxTest {

Qt::DropAction DropOnCanvas::run(QDrag *drag, Qt::DropActions supported)
{
    const QPoint point = view_->mapFromScene(target);
    QWidget *viewport = view_->viewport();
    QDragEnterEvent enter(point, supported, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(point, supported, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    // A refused move ends with a leave event and no drop.
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(viewport, &leave);
        return Qt::IgnoreAction;
    }
    QDropEvent drop(point, supported, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);
    return drop.dropAction();
}

} // namespace LxTest

#include "app/diagram/MainView.h"

#include "editor/PaletteButton.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>

MainView::MainView(QWidget *parent)
    : QGraphicsView(parent)
{
    // A scene smaller than the view stays in its top-left corner.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAcceptDrops(true);
}

// The scene takes no part in drags: the view decides alone.
void MainView::dragEnterEvent(QDragEnterEvent *event)
{
    event->acceptProposedAction();
}

void MainView::dragMoveEvent(QDragMoveEvent *event)
{
    event->acceptProposedAction();
}

void MainView::dropEvent(QDropEvent *event)
{
    dropItem(event->source(), event->pos());
}

bool MainView::dropItem(const QObject *source, const QPoint &viewPoint)
{
    // Palette drags carry no data: the source button tells the kind.
    const auto *button = qobject_cast<const PaletteButton *>(source);
    if (!button || button->itemId() != EditorItem_StateMachine)
        return false;
    emit SI_View(ViewCommand_AddStateMachine, mapToScene(viewPoint));
    return true;
}

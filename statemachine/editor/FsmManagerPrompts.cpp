// The modal menus and dialogs of the editing model, behind seams that tests
// answer.

#include "editor/FsmManager.h"

#include <QDialog>
#include <QGraphicsScene>
#include <QMenu>

QAction *FsmManager::execMenu(QMenu *menu, const QPoint &screenPos)
{
    return menuFunction_ ? menuFunction_(menu, screenPos) : menu->exec(screenPos);
}

int FsmManager::execDialog(QDialog *dialog)
{
    return dialogFunction_ ? dialogFunction_(dialog) : dialog->exec();
}

QWidget *FsmManager::dialogParent() const
{
    return qobject_cast<QWidget *>(scene_->parent());
}

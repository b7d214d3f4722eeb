/*
 * Puts actions supplied from outside on four buttons, one to add, one to remove and two to move,
 * and does no work of its own when they are triggered.
 */
#include "window/ListToolbar.h"

#include "ui_ListToolbar.h"

ListToolbar::ListToolbar(QWidget *parent) : QWidget(parent), ui_(new Ui_ListToolbar)
{
    ui_->setupUi(this);
}

ListToolbar::~ListToolbar()
{
    delete ui_;
}

void ListToolbar::setAddActions(const QList<QAction *> &actions)
{
    const QList<QAction *> old = ui_->addButton->actions();
    for (QAction *action : old)
        ui_->addButton->removeAction(action);
    // The button keeps its own icon: it has no default action.
    ui_->addButton->addActions(actions);
}

void ListToolbar::setRemoveAction(QAction *action)
{
    // As default action it also gives the button its icon, text and enabled state.
    ui_->removeButton->setDefaultAction(action);
}

void ListToolbar::setUpAction(QAction *action)
{
    ui_->upButton->setDefaultAction(action);
}

void ListToolbar::setDownAction(QAction *action)
{
    ui_->downButton->setDefaultAction(action);
}

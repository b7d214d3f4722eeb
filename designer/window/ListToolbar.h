#ifndef DESIGNER_WINDOW_LISTTOOLBAR_H
#define DESIGNER_WINDOW_LISTTOOLBAR_H

#include <QList>
#include <QWidget>

class QAction;
class Ui_ListToolbar;

// The button row above each side list: add (a menu of actions), remove,
// and up and down at the right. The actions belong to the window; one
// action may serve several toolbars.
class ListToolbar : public QWidget
{
    Q_OBJECT

public:
    explicit ListToolbar(QWidget *parent = nullptr);
    ~ListToolbar() override;

    // Replaces the add button's menu.
    void setAddActions(const QList<QAction *> &actions);
    void setRemoveAction(QAction *action);
    void setUpAction(QAction *action);
    void setDownAction(QAction *action);

private:
    Ui_ListToolbar *ui_;
};

#endif

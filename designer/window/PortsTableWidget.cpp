/*
 * Mirrors a PortsList into a table and turns the table's current cell into a port. The list's
 * signals add, delete or swap rows, while portItems_ links each port to its cell and is searched
 * backwards to find the port of a cell. Selection changes end in updateSelection, which emits
 * selectionChanged only when the current item differs from the remembered one.
 */
#include "window/PortsTableWidget.h"

#include "types/Resources.h"

#include "GUI/PortsList.h"
#include "Ports/Port.h"

#include "ui_PortsTableWidget.h"

#include <QSignalBlocker>

PortsTableWidget::PortsTableWidget(QWidget *parent) : QWidget(parent), ui_(new Ui_PortsTableWidget)
{
    ui_->setupUi(this);
    connect(ui_->tableWidget, &QTableWidget::itemSelectionChanged, this, &PortsTableWidget::updateSelection);
}

PortsTableWidget::~PortsTableWidget()
{
    delete ui_;
}

ListToolbar *PortsTableWidget::toolbar() const
{
    return ui_->toolbar;
}

void PortsTableWidget::setPortsList(PortsList *list)
{
    // setRowCount(0) deletes the items, so the map must not keep pointers to them.
    portItems_.clear();
    ui_->tableWidget->setRowCount(0);
    if (!list)
        return;
    for (Port *port : list->ports())
        addPort(port);
    connect(list, &PortsList::portRemoved, this, &PortsTableWidget::deletePort);
    connect(list, &PortsList::portAdded, this, &PortsTableWidget::addPort);
    connect(list, &PortsList::portMovedUp, this, &PortsTableWidget::movePortUp);
    connect(list, &PortsList::portMovedDown, this, &PortsTableWidget::movePortDown);
    if (ui_->tableWidget->rowCount() > 0)
        ui_->tableWidget->setCurrentCell(0, 0);
}

void PortsTableWidget::addPort(Port *port)
{
    const int row = ui_->tableWidget->rowCount();
    ui_->tableWidget->insertRow(row);
    auto *item = new QTableWidgetItem(Resources::instance()->label(port));
    ui_->tableWidget->setItem(row, 0, item);
    portItems_.insert(port, item);
    connect(port, &TypedObject::nameChanged, this, &PortsTableWidget::updateName);
}

void PortsTableWidget::deletePort(Port *port)
{
    // The entry leaves the map before removeRow deletes the item; an unknown port yields null and
    // is ignored.
    QTableWidgetItem *item = portItems_.take(port);
    if (item)
        ui_->tableWidget->removeRow(item->row());
}

void PortsTableWidget::movePortUp(Port *port)
{
    swapRows(port, -1);
}

void PortsTableWidget::movePortDown(Port *port)
{
    swapRows(port, +1);
}

void PortsTableWidget::swapRows(Port *port, int step)
{
    QTableWidgetItem *item = portItems_.value(port);
    if (!item)
        return;
    QTableWidget *table = ui_->tableWidget;
    QTableWidgetItem *current = table->currentItem();
    const int row = item->row();
    // With the port in row 2 and step -1, rows 2 and 1 trade items. The range is not checked here,
    // so the neighbour row must exist.
    const int neighbour = row + step;
    {
        // Taking the items out moves the current row for a moment; the
        // window must not hear of a port that is current only mid-swap.
        const QSignalBlocker blocker(table);
        // takeItem hands the item over without deleting it, so the pointers in portItems_ stay
        // valid across the swap.
        QTableWidgetItem *first = table->takeItem(row, 0);
        QTableWidgetItem *second = table->takeItem(neighbour, 0);
        table->setItem(row, 0, second);
        table->setItem(neighbour, 0, first);
        if (current == first || current == second)
            table->setCurrentItem(current);
    }
    // The blocked table may have lost its current row: tell the truth now.
    updateSelection();
}

void PortsTableWidget::updateName(const QString &)
{
    auto *port = qobject_cast<Port *>(sender());
    if (QTableWidgetItem *item = portItems_.value(port))
        item->setText(Resources::instance()->label(port));
}

void PortsTableWidget::updateSelection()
{
    QTableWidgetItem *item = ui_->tableWidget->currentItem();
    if (item == currentItem_)
        return;
    currentItem_ = item;
    // Both fields are set before the signal, so a listener that passes this port back to
    // setSelection returns there at once instead of looping.
    selectedPort_ = item ? portItems_.key(item, nullptr) : nullptr;
    emit selectionChanged();
}

void PortsTableWidget::setSelection(Port *port)
{
    if (port == selectedPort_)
        return;
    ui_->tableWidget->setCurrentItem(portItems_.value(port));
}

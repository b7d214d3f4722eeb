/*
 * Lets the user pick whole rows of a table whose cells hold widgets, through the row labels or by
 * focusing a cell. The view's own selection is switched off, and the picks are written straight to
 * the selection model. Label presses arrive through an event filter and focus moves through the
 * application's signal; both share the anchor from which a Shift range extends.
 */
#include "app/dialogs/AttributeRowPicker.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableWidget>

#include <algorithm>

AttributeRowPicker::AttributeRowPicker(QTableWidget *table) : QObject(table), table_(table)
{
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Mouse events go to the header's viewport, not the header itself, and their positions are in
    // the viewport's coordinates, as logicalIndexAt expects.
    table_->verticalHeader()->viewport()->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &AttributeRowPicker::focusChanged);
}

AttributeRowPicker *AttributeRowPicker::of(const QTableWidget *table)
{
    // The constructor makes the picker a direct child of its table; the result is null for a table
    // without one.
    return table->findChild<AttributeRowPicker *>(QString(), Qt::FindDirectChildrenOnly);
}

void AttributeRowPicker::pickOnly(int row)
{
    select(row, row, QItemSelectionModel::ClearAndSelect);
    anchor_ = row;
}

// The labels' own handling would only move the cursor: it is done here, with
// the picking.
bool AttributeRowPicker::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends a double click in place of the second press, so without it every other quick click
    // would be lost.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        const int row = table_->verticalHeader()->logicalIndexAt(mouse->pos());
        if (mouse->button() == Qt::LeftButton && row >= 0) {
            labelPressed(row, mouse->modifiers());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void AttributeRowPicker::focusChanged(QWidget *old, QWidget *now)
{
    // The focus that comes back with the window keeps the picks.
    const bool returned = !old && now == lastFocus_;
    // Recorded even when the change is otherwise ignored, and kept while the focus is nowhere, so
    // that a return can be recognised.
    if (now)
        lastFocus_ = now;
    if (movingCursor_ || returned)
        return;
    const int row = cellRow(now);
    if (row >= 0)
        pickOnly(row);
}

void AttributeRowPicker::labelPressed(int row, Qt::KeyboardModifiers keys)
{
    if (keys & Qt::ShiftModifier) {
        // The anchor may be unset or beyond the rows that remain; the range is then the pressed
        // row alone. A Shift press leaves the anchor in place: from anchor 2, pressing 5 picks 2
        // to 5, and then pressing 0 picks 0 to 2.
        const int anchor = anchor_ >= 0 && anchor_ < table_->rowCount() ? anchor_ : row;
        select(std::min(anchor, row), std::max(anchor, row), QItemSelectionModel::ClearAndSelect);
    } else if (keys & Qt::ControlModifier) {
        select(row, row, QItemSelectionModel::Toggle);
        anchor_ = row;
    } else {
        pickOnly(row);
    }
    // The view puts the focus into the row's cell, which is no pick of the
    // user's.
    movingCursor_ = true;
    // NoUpdate keeps the picks just made, and the flag around the call stops focusChanged from
    // reducing them to this row.
    table_->setCurrentCell(row, 0, QItemSelectionModel::NoUpdate);
    movingCursor_ = false;
}

void AttributeRowPicker::select(int first, int last, QItemSelectionModel::SelectionFlags flags)
{
    const QAbstractItemModel *model = table_->model();
    const QItemSelection rows(model->index(first, 0), model->index(last, model->columnCount() - 1));
    table_->selectionModel()->select(rows, flags);
}

int AttributeRowPicker::cellRow(const QWidget *widget) const
{
    for (int row = 0; widget && row < table_->rowCount(); ++row) {
        for (int column = 0; column < table_->columnCount(); ++column) {
            const QWidget *cell = table_->cellWidget(row, column);
            // The focus may sit on a widget nested inside the cell's widget.
            if (cell && (cell == widget || cell->isAncestorOf(widget)))
                return row;
        }
    }
    return -1;
}

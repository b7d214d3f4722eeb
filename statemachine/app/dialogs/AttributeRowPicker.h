#ifndef ORV_APP_DIALOGS_ATTRIBUTEROWPICKER_H
#define ORV_APP_DIALOGS_ATTRIBUTEROWPICKER_H

#include <QItemSelectionModel>
#include <QObject>
#include <QPointer>

class QTableWidget;
class QWidget;

// Picks the rows of an attribute table, which its remove button takes: the
// rows the user is on. The view itself selects nothing, since it would
// toggle a row each time the focus enters one of its cells' widgets.
// - A click or Tab into a cell's widget picks that row alone.
// - On a row label a click picks the row alone, Ctrl+click adds or drops it,
//   and Shift+click picks the rows from the last row picked alone or with
//   Ctrl to the clicked one. The cursor goes to the clicked row.
class AttributeRowPicker : public QObject
{
    Q_OBJECT
public:
    // Owned by table, whose selection mode it sets.
    explicit AttributeRowPicker(QTableWidget *table);

    // The picker of a prepared table.
    static AttributeRowPicker *of(const QTableWidget *table);

    void pickOnly(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusChanged(QWidget *old, QWidget *now);
    void labelPressed(int row, Qt::KeyboardModifiers keys);
    void select(int first, int last, QItemSelectionModel::SelectionFlags flags);
    // The row of the cell whose widget is or holds widget; -1 for none.
    int cellRow(const QWidget *widget) const;

    QTableWidget *table_;
    QPointer<QWidget> lastFocus_;
    int anchor_ = -1;
    bool movingCursor_ = false;
};

#endif

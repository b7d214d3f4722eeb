/*
 * Builds, labels, reads and empties tables whose cells hold widgets instead of items. prepare has
 * to come first, since it creates the row picker that pickLastRow later looks up. A row is then
 * made in steps: appendRow gives its index, the caller puts widgets into its cells, and
 * updateRowLabels numbers the rows. Names are read back from column 0 and types from column 1, so
 * callers must keep to these columns.
 */
#include "app/dialogs/AttributeTable.h"

#include "app/dialogs/AttributeRowPicker.h"

#include "prompts/Prompts.h"
#include "Common/NameValidator.h"
#include "Common/OrvTypes.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

#include <set>

namespace {

// Sees the keys that a cell's widget left unused on their way to the
// dialog, where Return would accept every change at once: Return and Enter
// end the cell's edit instead, and the table takes the focus.
class CellReturnFilter : public QObject
{
public:
    explicit CellReturnFilter(QTableWidget *table) : QObject(table), table_(table) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<const QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                table_->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTableWidget *table_;
};

} // namespace

namespace AttributeTable {

void prepare(QTableWidget *table, bool stretchName)
{
    new AttributeRowPicker(table);
    table->verticalHeader()->show();
    // The cells' widgets are children of the viewport.
    table->viewport()->installEventFilter(new CellReturnFilter(table));
    if (stretchName) {
        // Otherwise the last column would go on taking free width along with column 0.
        table->horizontalHeader()->setStretchLastSection(false);
        table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

int appendRow(QTableWidget *table)
{
    const int row = table->rowCount();
    table->setRowCount(row + 1);
    return row;
}

QLineEdit *setNameCell(QTableWidget *table, int row, const QString &name, bool validated)
{
    auto *edit = new QLineEdit(name);
    if (validated) {
        // As a child of the field, the validator is destroyed with it when the row goes.
        auto *validator = new NameValidator(edit);
        validator->setKeptName(name);
        edit->setValidator(validator);
    }
    table->setCellWidget(row, 0, edit);
    return edit;
}

QComboBox *createTypeComboBox(QWidget *parent, int type)
{
    auto *combo = new QComboBox(parent);
    for (int code = 0; code < OrvTypes::Undefined; ++code)
        combo->addItem(QString::fromStdString(OrvTypes::typeName(code, OrvTypes::Model)), code);
    // findData gives -1 for a code that is not listed, and index -1 leaves the box without a
    // choice.
    combo->setCurrentIndex(combo->findData(type));
    return combo;
}

QString nameAt(const QTableWidget *table, int row)
{
    // A cell without a widget gives null, and so does the cast for a widget of another class; both
    // end as an empty name.
    const auto *edit = qobject_cast<const QLineEdit *>(table->cellWidget(row, 0));
    return edit ? edit->text() : QString();
}

int typeAt(const QTableWidget *table, int row)
{
    const auto *combo = qobject_cast<const QComboBox *>(table->cellWidget(row, 1));
    if (!combo || combo->currentIndex() < 0)
        return OrvTypes::Undefined;
    bool ok = false;
    const int type = combo->currentData().toInt(&ok);
    return ok ? type : OrvTypes::Undefined;
}

// Needed after rows are added or removed, because a label moves with its row: removing row 1 of 0,
// 1, 2 would otherwise leave the labels 0 and 2.
void updateRowLabels(QTableWidget *table)
{
    QStringList labels;
    for (int row = 0; row < table->rowCount(); ++row)
        labels << QCoreApplication::translate("AttributeTable", "%1").arg(row);
    table->setVerticalHeaderLabels(labels);
}

void pickLastRow(QTableWidget *table)
{
    AttributeRowPicker::of(table)->pickOnly(table->rowCount() - 1);
}

void removeSelectedRows(QTableWidget *table)
{
    // The set sorts the rows and holds each one once, even if ranges share it.
    std::set<int> rows;
    for (const QTableWidgetSelectionRange &range : table->selectedRanges()) {
        for (int row = range.topRow(); row <= range.bottomRow(); ++row)
            rows.insert(row);
    }
    // Going down keeps the remaining indexes valid: with rows 1 and 3 picked, removing 1 first
    // would turn row 3 into row 2.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        table->removeRow(*row);
    updateRowLabels(table);
}

bool removeAllRows(QWidget *parent, QTableWidget *table, const QString &question)
{
    if (table->rowCount() == 0)
        return false;
    if (Prompts::message(parent, QMessageBox::Warning, QStringLiteral("Remove All"), question,
                         QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return false;
    table->clearContents();
    table->setRowCount(0);
    return true;
}

} // namespace AttributeTable

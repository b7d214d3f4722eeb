/*
 * Lets the user edit a list of variables as table rows, with a name field in column 0 and a type
 * box in column 1. AttributeTable does the work on cells and rows; this class fills the table from
 * the list, wires the buttons and turns the rows back into entries. Names pass through
 * fromModelText() on the way in and toModelText() on the way out. The list given to the
 * constructor is read there and not kept.
 */
#include "app/dialogs/LocalDataModelDlg.h"
#include "ui_LocalDataModelDlg.h"

#include "app/dialogs/AttributeTable.h"
#include "prompts/DialogResources.h"
#include "prompts/Prompts.h"
#include "Common/AttributeList.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/OrvTypes.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// The loaded multiplicity rides on the row's name field: the dialog shows no
// size, but an array variable must come back as an array.
const char *const MultiplicityProperty = "multiplicity";

} // namespace

LocalDataModelDlg::LocalDataModelDlg(const AttributeList *variables, QWidget *parent)
    : QDialog(parent)
    , ui_(new Ui::LocalDataModelDlg)
{
    initDialogResources();
    ui_->setupUi(this);
    setStyleSheet(QStringLiteral("QLineEdit{ border: 1px solid darkGray; }"));
    AttributeTable::prepare(ui_->table, true);
    fillTable(variables);

    connect(ui_->addBtn, &QPushButton::clicked, this, &LocalDataModelDlg::addVariable);
    connect(ui_->removeBtn, &QPushButton::clicked, this, &LocalDataModelDlg::removeVariables);
    connect(ui_->clearBtn, &QPushButton::clicked, this, &LocalDataModelDlg::removeAllVariables);
    connect(ui_->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui_->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

LocalDataModelDlg::~LocalDataModelDlg() = default;

// Starts from an empty table, and leaves it empty when variables is null.
void LocalDataModelDlg::fillTable(const AttributeList *variables)
{
    ui_->table->clearContents();
    ui_->table->setRowCount(0);
    if (!variables)
        return;
    for (int i = 0; i < variables->size(); ++i) {
        const AttributeData &entry = variables->at(i);
        addRow(fromModelText(entry.alias), entry.type, entry.multiplicity);
    }
}

void LocalDataModelDlg::addRow(const QString &name, int type, int multiplicity)
{
    QTableWidget *table = ui_->table;
    const int row = AttributeTable::appendRow(table);
    QLineEdit *edit = AttributeTable::setNameCell(table, row, name, true);
    // Without this property an array would come back from getVariables() with its size lost: a
    // variable loaded with multiplicity 8 shows no 8 in the row, but is written back with it.
    edit->setProperty(MultiplicityProperty, multiplicity);
    table->setCellWidget(row, 1, AttributeTable::createTypeComboBox(table, type));
    AttributeTable::updateRowLabels(table);
}

void LocalDataModelDlg::addVariable()
{
    // The new row has no name yet, so getVariables() refuses it until the user types one.
    addRow(QString(), 0, 1);
    AttributeTable::pickLastRow(ui_->table);
}

void LocalDataModelDlg::removeVariables()
{
    AttributeTable::removeSelectedRows(ui_->table);
}

void LocalDataModelDlg::removeAllVariables()
{
    AttributeTable::removeAllRows(this, ui_->table, QStringLiteral("Clear all types?"));
}

// Rows are checked and added in one pass, so after a refusal the list holds the rows above the bad
// one: if the row at index 2 fails, entries 0 and 1 are already in it. Use the result only when
// true is returned. The table itself is not touched.
bool LocalDataModelDlg::getVariables(AttributeList *variables)
{
    *variables = AttributeList();
    const QTableWidget *table = ui_->table;
    for (int row = 0; row < table->rowCount(); ++row) {
        // Trimming comes before the check, so a name of blanks counts as empty.
        const QString name = AttributeTable::nameAt(table, row).trimmed();
        const int type = AttributeTable::typeAt(table, row);
        QString problem;
        // The type is tested first; a row lacking both type and name is reported for its type.
        if (type == OrvTypes::Undefined)
            problem = tr("The Element at row %1 contains an invalid type");
        else if (name.isEmpty())
            problem = tr("The Element at row %1 contains an empty name");
        if (!problem.isEmpty()) {
            Prompts::message(this, QMessageBox::Critical, tr("Data Model Error"), problem.arg(row),
                             QMessageBox::Ok);
            return false;
        }
        const QWidget *edit = table->cellWidget(row, 0);
        const int multiplicity = edit ? edit->property(MultiplicityProperty).toInt() : 1;
        variables->add(multiplicity, type, toModelText(name));
    }
    return true;
}

/*
 * Edits a data model as five tables: inputs, outputs, local variables, input events and output
 * events. The constructor fills them from the model, and the getters build new lists from the
 * cells, so the model itself is not written to. Rows of the first three tables have a type and a
 * size, and each change to these recomputes the size limits of the whole table, because its rows
 * share one frame. Input events are different: their names are checked when an edit ends, against
 * the last accepted name that each field carries as a property.
 */
#include "app/dialogs/DataModelDlg.h"
#include "ui_DataModelDlg.h"

#include "app/dialogs/AttributeTable.h"
#include "prompts/DialogResources.h"
#include "prompts/Prompts.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/DataModel.h"
#include "Common/NameValidator.h"
#include "simulation/LinkFormat.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSpinBox>

#include <algorithm>
#include <climits>

namespace {

// The first two values must stay 0 and 1, the columns in which AttributeTable looks for names and
// types.
enum Column { NameColumn = 0, TypeColumn = 1, SizeColumn = 2 };

// The last accepted name of an input-event row, kept on its name field.
const char *const AcceptedNameProperty = "acceptedName";

const int EventType = 2; // INT32

// Null for a row without a size box; the loops over the rows test for it.
QSpinBox *sizeBox(const QTableWidget *table, int row)
{
    return qobject_cast<QSpinBox *>(table->cellWidget(row, SizeColumn));
}

QLineEdit *nameEdit(const QTableWidget *table, int row)
{
    return qobject_cast<QLineEdit *>(table->cellWidget(row, NameColumn));
}

// Bytes one element of a row takes in a frame.
int elementBytes(const QTableWidget *table, int row)
{
    return AttributeData::elementSizeOf(AttributeTable::typeAt(table, row));
}

// Bytes a row takes in a frame; a loaded size below one element takes none.
qint64 rowBytes(const QTableWidget *table, int row, const QSpinBox *size)
{
    // Widened before multiplying, since a size near INT_MAX times a 4-byte element does not fit an
    // int.
    return qint64(elementBytes(table, row)) * std::max(size->value(), 0);
}

} // namespace

DataModelDlg::DataModelDlg(const DataModel *dataModel, QWidget *parent)
    : QDialog(parent)
    , ui_(new Ui::DataModelDlg)
    , dataModel_(dataModel)
{
    initDialogResources();
    ui_->setupUi(this);
    setStyleSheet(QStringLiteral("QLineEdit{ border: 1px solid darkGray; }"));

    for (QTableWidget *table : {ui_->inputTw, ui_->outputTw, ui_->lVarsTw})
        AttributeTable::prepare(table, true);
    for (QTableWidget *table : {ui_->eventsInTw, ui_->eventsOutTw})
        AttributeTable::prepare(table, false);
    // Set before the tables are filled, as fillTyped silences the questions and then restores the
    // value it found.
    sizeWarnings_ = true;
    // Without a model the tables start empty.
    if (dataModel_) {
        fillTyped(ui_->inputTw, dataModel_->inputs_);
        fillTyped(ui_->outputTw, dataModel_->outputs_);
        fillTyped(ui_->lVarsTw, dataModel_->localVariables_);
        // Every input event of the model is shown, also past the add
        // button's limit.
        for (int i = 0; i < dataModel_->inputEvents_.size(); ++i)
            appendInputEvent(fromModelText(dataModel_->inputEvents_.at(i).alias));
        for (int i = 0; i < dataModel_->outputEvents_.size(); ++i)
            appendOutputEvent(fromModelText(dataModel_->outputEvents_.at(i).alias));
    }
    connectButtons();
    connect(ui_->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui_->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

DataModelDlg::~DataModelDlg() = default;

void DataModelDlg::connectButtons()
{
    const struct
    {
        QPushButton *button;
        void (DataModelDlg::*slot)();
    } connections[] = {
        {ui_->inputAddBtn, &DataModelDlg::inputAdd},
        {ui_->inputRemoveBtn, &DataModelDlg::inputRemove},
        {ui_->inputClearBtn, &DataModelDlg::inputRemoveAll},
        {ui_->outputAddBtn, &DataModelDlg::outputAdd},
        {ui_->outputRemoveBtn, &DataModelDlg::outputRemove},
        {ui_->outputClearBtn, &DataModelDlg::outputRemoveAll},
        {ui_->lVarsAddBtn, &DataModelDlg::localVariablesAdd},
        {ui_->lVarsRemoveBtn, &DataModelDlg::localVariablesRemove},
        {ui_->lVarsClearBtn, &DataModelDlg::localVariablesRemoveAll},
        {ui_->eventsInAddBtn, &DataModelDlg::eventsInAdd},
        {ui_->eventsInRemoveBtn, &DataModelDlg::eventsInRemove},
        {ui_->eventsInClearBtn, &DataModelDlg::eventsInRemoveAll},
        {ui_->eventsOutAddBtn, &DataModelDlg::eventsOutAdd},
        {ui_->eventsOutRemoveBtn, &DataModelDlg::eventsOutRemove},
        {ui_->eventsOutClearBtn, &DataModelDlg::eventsOutRemoveAll},
    };
    // The slots take no parameters, so the checked state that clicked carries is dropped.
    for (const auto &c : connections)
        connect(c.button, &QPushButton::clicked, this, c.slot);
}

// Filling asks nothing about large sizes: they are the model's own.
void DataModelDlg::fillTyped(QTableWidget *table, const AttributeList &list)
{
    const QScopedValueRollback<bool> quiet(sizeWarnings_, false);
    table->clearContents();
    table->setRowCount(0);
    for (int i = 0; i < list.size(); ++i) {
        const AttributeData &entry = list.at(i);
        appendTypedRow(table, fromModelText(entry.alias), entry.type, entry.multiplicity);
    }
}

void DataModelDlg::appendTypedRow(QTableWidget *table, const QString &name, int type, int multiplicity)
{
    const int row = AttributeTable::appendRow(table);
    AttributeTable::setNameCell(table, row, name, true);
    QComboBox *typeBox = AttributeTable::createTypeComboBox(table, type);
    table->setCellWidget(row, TypeColumn, typeBox);
    auto *size = new QSpinBox;
    // The real limits follow from the value and the other rows
    // (updateSizeLimits); they are set once the value is in.
    size->setRange(std::min(sizeMinimum_, multiplicity), INT_MAX);
    // A spin box cuts a value to its range, 0 to 99 at first, so the range above has to be widened
    // before the value is set.
    size->setValue(multiplicity);
    table->setCellWidget(row, SizeColumn, size);
    AttributeTable::updateRowLabels(table);
    // Connected after the value is set, so the initial size raises no question. Slots run in the
    // order of connection: the answer to checkValue may reset the size before the limits are
    // computed from it.
    connect(size, QOverload<int>::of(&QSpinBox::valueChanged), this, &DataModelDlg::checkValue);
    connect(size, QOverload<int>::of(&QSpinBox::valueChanged), this, [this, table] { updateSizeLimits(table); });
    // A new type changes the bytes per element, and with them the room left to every row of the
    // table.
    connect(typeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this, table] { updateSizeLimits(table); });
    updateSizeLimits(table);
}

// Each row may grow as long as the frame of its table (the bytes of every
// row) stays within what one direction of the simulation link carries, and
// shrink to one element. A loaded size beyond either is kept, never cut: the
// check before generation names one below one element.
void DataModelDlg::updateSizeLimits(QTableWidget *table)
{
    // The first pass adds up the bytes of all rows, the second gives each row what the others
    // leave. If the link carried 100 bytes and two rows of 4-byte elements took 40 and 20, the
    // first could grow to (100 - 20) / 4 = 20 elements and the second to (100 - 40) / 4 = 15.
    qint64 total = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (const QSpinBox *size = sizeBox(table, row))
            total += rowBytes(table, row, size);
    }
    for (int row = 0; row < table->rowCount(); ++row) {
        QSpinBox *size = sizeBox(table, row);
        if (!size)
            continue;
        const qint64 others = total - rowBytes(table, row, size);
        // The division rounds down to whole elements, and the lower bound of 1 keeps the divisor
        // above zero.
        const qint64 room = (LinkFormat::MaxDataSize - others) / std::max(elementBytes(table, row), 1);
        // A value below sizeMinimum_ holds the minimum down only until the user raises it; the
        // next pass then lifts the minimum after it.
        size->setMinimum(std::min(sizeMinimum_, size->value()));
        // In an overfull table room is below the current value or even negative. The maximum then
        // equals the value, so the row can shrink but not grow. As neither limit ever cuts the
        // value, no valueChanged is sent and this method does not call itself again.
        size->setMaximum(int(std::clamp<qint64>(room, size->value(), INT_MAX)));
    }
}

// Asks about a size above sizeLimit_. Yes keeps it and asks again at the next such change, Yes to
// All ends the questions, and No goes back to sizeMinimum_, not to the size before the change.
void DataModelDlg::checkValue(int val)
{
    if (!sizeWarnings_ || val <= sizeLimit_)
        return;
    const QMessageBox::StandardButton answer =
        Prompts::message(this, QMessageBox::Warning, QStringLiteral("Parameter Limits"),
                         tr("The size is greater than %1 are you sure?").arg(sizeLimit_),
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::YesToAll);
    if (answer == QMessageBox::No) {
        // sender() is the spin box whose signal is being handled, which is why this has to run as
        // a directly connected slot.
        if (auto *size = qobject_cast<QSpinBox *>(sender()))
            size->setValue(sizeMinimum_);
    } else if (answer == QMessageBox::YesToAll) {
        sizeWarnings_ = false;
    }
}

void DataModelDlg::inputAdd()
{
    addTypedRow(ui_->inputTw);
}

void DataModelDlg::outputAdd()
{
    addTypedRow(ui_->outputTw);
}

void DataModelDlg::localVariablesAdd()
{
    addTypedRow(ui_->lVarsTw);
}

void DataModelDlg::addTypedRow(QTableWidget *table)
{
    // A new row starts without a name, with type code 0 and one element.
    appendTypedRow(table, QString(), 0, 1);
    AttributeTable::pickLastRow(table);
}

void DataModelDlg::inputRemove()
{
    AttributeTable::removeSelectedRows(ui_->inputTw);
    // Removing a row sends no size signal, so the bytes it frees must be given to the remaining
    // rows here.
    updateSizeLimits(ui_->inputTw);
}

void DataModelDlg::outputRemove()
{
    AttributeTable::removeSelectedRows(ui_->outputTw);
    updateSizeLimits(ui_->outputTw);
}

void DataModelDlg::localVariablesRemove()
{
    AttributeTable::removeSelectedRows(ui_->lVarsTw);
    updateSizeLimits(ui_->lVarsTw);
}

void DataModelDlg::inputRemoveAll()
{
    // The limits need no update here: either no row is left or none has changed.
    AttributeTable::removeAllRows(this, ui_->inputTw, QStringLiteral("Clear all types?"));
}

void DataModelDlg::outputRemoveAll()
{
    AttributeTable::removeAllRows(this, ui_->outputTw, QStringLiteral("Clear all types?"));
}

void DataModelDlg::localVariablesRemoveAll()
{
    AttributeTable::removeAllRows(this, ui_->lVarsTw, QStringLiteral("Clear all types?"));
}

void DataModelDlg::eventsOutAdd()
{
    appendOutputEvent(QString());
    AttributeTable::pickLastRow(ui_->eventsOutTw);
}

void DataModelDlg::appendOutputEvent(const QString &name)
{
    QTableWidget *table = ui_->eventsOutTw;
    AttributeTable::setNameCell(table, AttributeTable::appendRow(table), name, true);
    AttributeTable::updateRowLabels(table);
}

void DataModelDlg::eventsOutRemove()
{
    AttributeTable::removeSelectedRows(ui_->eventsOutTw);
}

void DataModelDlg::eventsOutRemoveAll()
{
    AttributeTable::removeAllRows(this, ui_->eventsOutTw, QStringLiteral("Clear all the output events?"));
}

// Compares with the accepted names, not with text still being typed. except is the field under
// check, which must not count as its own duplicate.
bool DataModelDlg::isInputEventNameTaken(const QString &name, const QLineEdit *except) const
{
    const QTableWidget *table = ui_->eventsInTw;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QLineEdit *edit = nameEdit(table, row);
        if (edit && edit != except && edit->property(AcceptedNameProperty).toString() == name)
            return true;
    }
    return false;
}

QString DataModelDlg::nextInputEventName() const
{
    // Tries inevt, then inevt_1, inevt_2 and so on. With inevt and inevt_2 in use the result is
    // inevt_1, so gaps left by removed rows are filled.
    QString name = QStringLiteral("inevt");
    for (int i = 1; isInputEventNameTaken(name, nullptr); ++i)
        name = tr("inevt_%1").arg(i);
    return name;
}

void DataModelDlg::eventsInAdd()
{
    appendInputEvent(nextInputEventName());
    AttributeTable::pickLastRow(ui_->eventsInTw);
}

void DataModelDlg::appendInputEvent(const QString &name)
{
    QTableWidget *table = ui_->eventsInTw;
    // No validator here: the name is checked as a whole, for its form and for duplicates, once the
    // edit ends.
    QLineEdit *edit = AttributeTable::setNameCell(table, AttributeTable::appendRow(table), name, false);
    // The starting name counts as accepted without a check. Without this property
    // eventsInEditingFinished would pass over the field.
    edit->setProperty(AcceptedNameProperty, name);
    updateEventsInAddButton();
    connect(edit, &QLineEdit::editingFinished, this, &DataModelDlg::eventsInEditingFinished);
    AttributeTable::updateRowLabels(table);
}

void DataModelDlg::eventsInRemove()
{
    AttributeTable::removeSelectedRows(ui_->eventsInTw);
    updateEventsInAddButton();
}

void DataModelDlg::eventsInRemoveAll()
{
    AttributeTable::removeAllRows(this, ui_->eventsInTw, QStringLiteral("Clear all input events?"));
    updateEventsInAddButton();
}

// Has to follow every change of the row count. A model with more events than MaxInputEvents keeps
// the button off until enough rows are removed.
void DataModelDlg::updateEventsInAddButton()
{
    ui_->eventsInAddBtn->setEnabled(ui_->eventsInTw->rowCount() < MaxInputEvents);
}

// The warning takes the focus from the field, which finishes the edit once
// more: the guard keeps that from asking a second time.
void DataModelDlg::eventsInEditingFinished()
{
    auto *edit = qobject_cast<QLineEdit *>(sender());
    if (checkingEventName_ || !edit || !edit->property(AcceptedNameProperty).isValid())
        return;
    const QScopedValueRollback<bool> guard(checkingEventName_, true);
    const QString text = edit->text();
    const QString old = edit->property(AcceptedNameProperty).toString();
    // The edit also ends when the focus just passes through the field. An unchanged name is left
    // alone, even if it was loaded with a form the check would refuse.
    if (text == old)
        return;
    QString problem;
    // The form is checked first, so at most one problem is reported.
    if (!NameValidator::isValidName(text))
        problem = QStringLiteral("Invalid name");
    else if (isInputEventNameTaken(text, edit))
        problem = QStringLiteral("Duplicated name");
    if (problem.isEmpty()) {
        // From here on the new name is taken for the other rows and the old one is free again.
        edit->setProperty(AcceptedNameProperty, text);
        return;
    }
    Prompts::message(this, QMessageBox::Warning, QStringLiteral("Warning"), problem, QMessageBox::Ok);
    // The property still holds the old name, so the field and its accepted name agree again.
    // setText does not end an edit, so this slot is not called for it.
    edit->setText(old);
}

// Gives one entry per row, in row order. Nothing is left out or checked: a row without a size box
// counts as size 0, one without a type choice as undefined, and an empty name stays empty.
AttributeList DataModelDlg::readTyped(const QTableWidget *table) const
{
    AttributeList list;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QSpinBox *size = sizeBox(table, row);
        list.add(size ? size->value() : 0, AttributeTable::typeAt(table, row),
                 toModelText(AttributeTable::nameAt(table, row)));
    }
    return list;
}

AttributeList DataModelDlg::readEvents(const QTableWidget *table) const
{
    AttributeList list;
    // Event rows have no type or size to read, so each becomes a single element of EventType.
    for (int row = 0; row < table->rowCount(); ++row)
        list.add(1, EventType, toModelText(AttributeTable::nameAt(table, row)));
    return list;
}

// Like the other getters, reads the cells at the time of the call, so the result follows later
// edits only when it is asked for again.
AttributeList DataModelDlg::getInputs() const
{
    return readTyped(ui_->inputTw);
}

AttributeList DataModelDlg::getOutputs() const
{
    return readTyped(ui_->outputTw);
}

AttributeList DataModelDlg::getLocalVariables() const
{
    return readTyped(ui_->lVarsTw);
}

AttributeList DataModelDlg::getInputEvents() const
{
    return readEvents(ui_->eventsInTw);
}

AttributeList DataModelDlg::getOutputEvents() const
{
    return readEvents(ui_->eventsOutTw);
}

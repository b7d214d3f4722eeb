/*
 * Checks the data model dialog by loading a DataModel or none, working its five tables through
 * their buttons and cell editors, and reading the outcome back through the dialog's getters. Small
 * helpers reach the widgets inside the table cells, since names, types and sizes live in editors
 * and not in table items. Tests that may raise a question create a ScriptedPrompts first, which
 * answers the boxes and records them for checking. The areas covered are unchanged round trips,
 * event naming and limits, size limits tied to the link frame, row removal and the Return key.
 */
#include "app/dialogs/DataModelDlg.h"
#include "ui_DataModelDlg.h"

#include "Common/DataModel.h"
#include "simulation/LinkFormat.h"

#include "DialogTestSupport.h"
#include "TestEnvironment.h"

#include <QComboBox>
#include <QHeaderView>
#include <QSignalSpy>
#include <QLineEdit>
#include <QSpinBox>

#include <climits>

using DialogTest::sameEntries;
using DialogTest::ScriptedPrompts;

namespace {

// A model with every kind of entry the dialog must carry through unchanged:
// arrays above the spin box's old limit of 99, sizes below one element, an
// undefined type, a loaded name that breaks today's name rule, and more
// input events than the add button offers.
std::unique_ptr<DataModel> richModel()
{
    auto model = std::make_unique<DataModel>();
    // The arguments are multiplicity, type and name; the dialog shows the multiplicity as the
    // size.
    model->inputs_.add(1, 0, "level");
    model->inputs_.add(150, 6, "samples");
    // The type combo box has no entry for type 7, which is why its index is expected to be -1
    // after loading.
    model->inputs_.add(3, 7, "legacy");
    model->inputs_.add(0, 2, "none");
    model->outputs_.add(60, 2, "pump");
    // The blank is what breaks the name rule; typing this name into the dialog would lose it.
    model->outputs_.add(1, 5, "old name");
    model->outputs_.add(-1, 1, "negative");
    model->localVariables_.add(1, 4, "count");
    // The lowest int is the extreme case for code that subtracts from a size or negates it, as
    // either would overflow.
    model->localVariables_.add(INT_MIN, 6, "lowest");
    // Forty is above the 32 rows at which the add button is disabled, so these can only come from
    // loading.
    for (int i = 0; i < 40; ++i)
        model->inputEvents_.add(1, 2, "ev" + std::to_string(i));
    model->outputEvents_.add(1, 2, "alarm");
    return model;
}

// Column 0 holds the name editor in all the tables the tests use. The cast gives null if the cell
// has no such widget, so a wrong row shows up as a crash in the caller.
QLineEdit *nameEdit(const QTableWidget *table, int row)
{
    return qobject_cast<QLineEdit *>(table->cellWidget(row, 0));
}

// Only for tables with type and size columns; the input event table has the name column alone.
QSpinBox *sizeBox(const QTableWidget *table, int row)
{
    return qobject_cast<QSpinBox *>(table->cellWidget(row, 2));
}

// Needs a header item in every row, because verticalHeaderItem() returns null where none was set.
QStringList rowLabels(const QTableWidget *table)
{
    QStringList labels;
    for (int row = 0; row < table->rowCount(); ++row)
        labels << table->verticalHeaderItem(row)->text();
    return labels;
}

QStringList names(const QTableWidget *table)
{
    QStringList result;
    for (int row = 0; row < table->rowCount(); ++row)
        result << nameEdit(table, row)->text();
    return result;
}

// Picks exactly rows (the picking itself is tested with real clicks in
// tst_datamodelrowselection).
void pickRows(QTableWidget *table, const QList<int> &rows)
{
    // Without this, rows picked earlier would stay selected, since the Select flag below only adds
    // to the selection.
    table->clearSelection();
    // The selection model is used directly, so the picking does not depend on the table's
    // selection mode, which forbids selecting by mouse where it is NoSelection. The Rows flag
    // widens the single cell to its whole row.
    for (int row : rows)
        table->selectionModel()->select(table->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Edits an input-event name as a user does: new text, then Return.
void renameEvent(QLineEdit *edit, const QString &text)
{
    // setText() puts the text in as a whole, so invalid names such as "a,b" reach the check that
    // runs when Return ends the edit.
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

class TestDataModelDlg : public QObject
{
    Q_OBJECT
private slots:
    void form();
    void okWithoutChangesGivesTheSameModel();
    void nullModel();
    void newRows();
    void typedAndOutputEventNames_data();
    void typedAndOutputEventNames();
    void defaultInputEventNames_data();
    void defaultInputEventNames();
    void inputEventLimit();
    void inputEventRename_data();
    void inputEventRename();
    void inputEventWarningShownOnce();
    void sizeQuestion_data();
    void sizeQuestion();
    void sizeLimitFollowsTheLinkFrame();
    void sizeBelowOneIsKeptNotOffered();
    void removeSelectedRows();
    void removeAll_data();
    void removeAll();
    void returnEndsTheCellEdit_data();
    void returnEndsTheCellEdit();
};

void TestDataModelDlg::form()
{
    DataModelDlg dialog(nullptr);
    const Ui::DataModelDlg *form = dialog.form();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Data Model"));
    QCOMPARE(form->tabWidget->currentIndex(), 0);
    // The order matters beyond the titles: the data rows of later tests name a tab by its index
    // here.
    const QStringList titles = {"Input", "Output", "EventsIn", "EventsOut", "Local variables"};
    for (int i = 0; i < titles.size(); ++i)
        QCOMPARE(form->tabWidget->tabText(i), titles.at(i));
    QCOMPARE(form->inputTw->columnCount(), 3);
    QCOMPARE(form->inputTw->horizontalHeaderItem(2)->text(), QStringLiteral("Size"));
    QCOMPARE(form->eventsInTw->columnCount(), 1);
    QVERIFY(!form->inputTw->verticalHeader()->isHidden());
    QCOMPARE(form->lVarsTw->selectionMode(), QAbstractItemView::NoSelection);
    QVERIFY(!form->inputAddBtn->icon().isNull());
    QCOMPARE(form->inputClearBtn->toolTip(), QStringLiteral("Remove all"));
}

void TestDataModelDlg::okWithoutChangesGivesTheSameModel()
{
    // Answers and records the boxes from before the dialog is built, so that questions raised
    // while loading would be noticed.
    ScriptedPrompts prompts;
    const std::unique_ptr<DataModel> model = richModel();
    DataModelDlg dialog(model.get());
    QVERIFY(prompts.boxes.isEmpty()); // loaded sizes ask nothing
    QCOMPARE(sizeBox(dialog.form()->inputTw, 1)->value(), 150);
    // The combo box cannot show type 7, yet the comparison after OK demands that the type comes
    // back unchanged. The dialog therefore cannot rely on the shown index alone.
    QCOMPARE(qobject_cast<QComboBox *>(dialog.form()->inputTw->cellWidget(2, 1))->currentIndex(), -1);
    QCOMPARE(dialog.form()->eventsInTw->rowCount(), 40);
    // Loading may exceed the limit of 32 events, and the 40 rows are kept; only adding more is
    // blocked.
    QVERIFY(!dialog.form()->eventsInAddBtn->isEnabled());

    QTest::mouseClick(dialog.form()->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The getters are read after OK has closed the dialog. Entries must agree in order, type,
    // element size, multiplicity and name.
    QVERIFY(sameEntries(dialog.getInputs(), model->inputs_));
    QVERIFY(sameEntries(dialog.getOutputs(), model->outputs_));
    QVERIFY(sameEntries(dialog.getLocalVariables(), model->localVariables_));
    QVERIFY(sameEntries(dialog.getInputEvents(), model->inputEvents_));
    QVERIFY(sameEntries(dialog.getOutputEvents(), model->outputEvents_));
}

void TestDataModelDlg::nullModel()
{
    // A null model is a valid argument and stands for five empty lists.
    DataModelDlg dialog(nullptr);
    QCOMPARE(dialog.getInputs().size(), 0);
    QCOMPARE(dialog.getOutputs().size(), 0);
    QCOMPARE(dialog.getLocalVariables().size(), 0);
    QCOMPARE(dialog.getInputEvents().size(), 0);
    QCOMPARE(dialog.getOutputEvents().size(), 0);
}

void TestDataModelDlg::newRows()
{
    DataModelDlg dialog(nullptr);
    const Ui::DataModelDlg *form = dialog.form();
    QTest::mouseClick(form->outputAddBtn, Qt::LeftButton);
    QTest::mouseClick(form->eventsInAddBtn, Qt::LeftButton);
    QTest::mouseClick(form->eventsOutAddBtn, Qt::LeftButton);
    // No Return follows: the getter must read the current text of an output event, even if the
    // edit was not ended.
    nameEdit(form->eventsOutTw, 0)->setText(QStringLiteral("done"));

    const AttributeList outputs = dialog.getOutputs();
    QCOMPARE(outputs.size(), 1);
    // A fresh row defaults to type 0 with one byte per element, one element and no name.
    QCOMPARE(outputs.at(0).type, 0);
    QCOMPARE(outputs.at(0).elementSize, 1);
    QCOMPARE(outputs.at(0).multiplicity, 1);
    QCOMPARE(outputs.at(0).alias, std::string());
    // Both kinds of event share type 2 with four bytes; they differ in the name, as only a new
    // input event gets a default one.
    for (const AttributeList &events : {dialog.getInputEvents(), dialog.getOutputEvents()}) {
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.at(0).type, 2);
        QCOMPARE(events.at(0).elementSize, 4);
        QCOMPARE(events.at(0).multiplicity, 1);
    }
    QCOMPARE(dialog.getInputEvents().at(0).alias, std::string("inevt"));
    QCOMPARE(dialog.getOutputEvents().at(0).alias, std::string("done"));
}

void TestDataModelDlg::typedAndOutputEventNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("valid") << "tank_1" << "tank_1";
    // Characters are refused one by one: the "1" is dropped because a name cannot start with it,
    // then "a" is accepted as the first character.
    QTest::newRow("leading digit") << "1a" << "a";
    QTest::newRow("blank") << "a b" << "ab";
    QTest::newRow("comma") << "a,b" << "ab";
}

void TestDataModelDlg::typedAndOutputEventNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    DataModelDlg dialog(nullptr);
    QTest::mouseClick(dialog.form()->lVarsAddBtn, Qt::LeftButton);
    QTest::mouseClick(dialog.form()->eventsOutAddBtn, Qt::LeftButton);
    for (QTableWidget *table : {dialog.form()->lVarsTw, dialog.form()->eventsOutTw}) {
        // Typed key by key, because the filtering acts on single keystrokes; compare the input
        // event names, which are checked when the edit ends.
        QTest::keyClicks(nameEdit(table, 0), typed);
        QCOMPARE(nameEdit(table, 0)->text(), shown);
    }
}

void TestDataModelDlg::defaultInputEventNames_data()
{
    QTest::addColumn<QStringList>("loaded");
    QTest::addColumn<QString>("renameFirstTo"); // empty: no rename
    QTest::addColumn<QString>("next");

    QTest::newRow("empty table") << QStringList{} << "" << "inevt";
    QTest::newRow("after inevt and inevt_1") << QStringList{"inevt", "inevt_1"} << "" << "inevt_2";
    // The gap is filled: with "inevt", "inevt_1" and "inevt_3" taken, the first free number is 2,
    // not one above the highest.
    QTest::newRow("loaded inevt_1 is skipped") << QStringList{"inevt", "inevt_1", "inevt_3"} << "" << "inevt_2";
    // Renaming row 0 to "go" frees "inevt", and the plain name is tried before any numbered one.
    QTest::newRow("renamed inevt is free again") << QStringList{"inevt", "inevt_1"} << "go" << "inevt";
}

void TestDataModelDlg::defaultInputEventNames()
{
    QFETCH(QStringList, loaded);
    QFETCH(QString, renameFirstTo);
    QFETCH(QString, next);

    ScriptedPrompts prompts;
    DataModel model;
    for (const QString &name : loaded)
        model.inputEvents_.add(1, 2, name.toStdString());
    DataModelDlg dialog(&model);
    QTableWidget *table = dialog.form()->eventsInTw;
    // Ends with Return, so the rename is complete before the add button looks for a free name.
    if (!renameFirstTo.isEmpty())
        renameEvent(nameEdit(table, 0), renameFirstTo);
    QTest::mouseClick(dialog.form()->eventsInAddBtn, Qt::LeftButton);
    QCOMPARE(nameEdit(table, table->rowCount() - 1)->text(), next);
    QVERIFY(prompts.boxes.isEmpty());
}

void TestDataModelDlg::inputEventLimit()
{
    ScriptedPrompts prompts;
    DataModelDlg dialog(nullptr);
    QPushButton *add = dialog.form()->eventsInAddBtn;
    QTableWidget *table = dialog.form()->eventsInTw;
    // Stops one short of the limit, to show that the button is still enabled at 31 rows and is
    // disabled by the 32nd.
    for (int i = 0; i < 31; ++i)
        QTest::mouseClick(add, Qt::LeftButton);
    QVERIFY(add->isEnabled());
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(table->rowCount(), 32);
    QVERIFY(!add->isEnabled());

    pickRows(table, {5});
    QTest::mouseClick(dialog.form()->eventsInRemoveBtn, Qt::LeftButton);
    QCOMPARE(table->rowCount(), 31);
    QVERIFY(add->isEnabled());

    // Back to 32 rows, so that the clearing below also starts from a disabled button.
    QTest::mouseClick(add, Qt::LeftButton);
    QVERIFY(!add->isEnabled());
    // Needed because an unscripted question is answered Cancel, which is not the consent this test
    // wants.
    prompts.answers.enqueue(QMessageBox::Yes);
    QTest::mouseClick(dialog.form()->eventsInClearBtn, Qt::LeftButton);
    QCOMPARE(table->rowCount(), 0);
    QVERIFY(add->isEnabled());
    // With the table empty, naming starts over at "inevt".
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(nameEdit(table, 0)->text(), QStringLiteral("inevt"));
}

void TestDataModelDlg::inputEventRename_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<QString>("kept");

    QTest::newRow("valid") << "go" << "" << "go";
    // A row is not a duplicate of itself, so ending the edit without a change raises no warning.
    QTest::newRow("own name") << "start" << "" << "start";
    // Names need to be unique among input events only; inputs and output events may share them.
    QTest::newRow("name of an input") << "level" << "" << "level";
    QTest::newRow("name of an output event") << "alarm" << "" << "alarm";
    QTest::newRow("empty") << "" << "Invalid name" << "start";
    QTest::newRow("leading digit") << "1go" << "Invalid name" << "start";
    QTest::newRow("blank") << "go on" << "Invalid name" << "start";
    QTest::newRow("comma") << "a,b" << "Invalid name" << "start";
    // The name is valid in itself but belongs to the other input event, so the message differs; in
    // either case the old name returns.
    QTest::newRow("other input event") << "stop" << "Duplicated name" << "start";
}

void TestDataModelDlg::inputEventRename()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, kept);

    ScriptedPrompts prompts;
    DataModel model;
    model.inputs_.add(1, 0, "level");
    model.inputEvents_.add(1, 2, "start");
    model.inputEvents_.add(1, 2, "stop");
    model.outputEvents_.add(1, 2, "alarm");
    DataModelDlg dialog(&model);
    QLineEdit *edit = nameEdit(dialog.form()->eventsInTw, 0);
    renameEvent(edit, text);

    QCOMPARE(edit->text(), kept);
    if (message.isEmpty()) {
        QVERIFY(prompts.boxes.isEmpty());
    } else {
        QCOMPARE(prompts.boxes.size(), 1);
        QCOMPARE(prompts.boxes.first().title, QStringLiteral("Warning"));
        QCOMPARE(prompts.boxes.first().text, message);
        // With Ok as the only button, the scripted prompt answers Ok by itself, and no answer has
        // to be queued.
        QCOMPARE(prompts.boxes.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    // The getter has to agree with the edit field, so a refused name must not linger in the
    // dialog's data.
    QCOMPARE(QString::fromStdString(dialog.getInputEvents().at(0).alias), kept);
}

// A real warning box takes the focus, which finishes the edit again while
// the box is up: only one box may appear.
void TestDataModelDlg::inputEventWarningShownOnce()
{
    ScriptedPrompts prompts;
    DataModel model;
    model.inputEvents_.add(1, 2, "start");
    model.inputEvents_.add(1, 2, "start 2"); // loaded under an old rule: kept while unchanged
    DataModelDlg dialog(&model);
    QLineEdit *edit = nameEdit(dialog.form()->eventsInTw, 0);
    // Stands in for the focus loss: the signal is sent again from within the box, before the first
    // check has finished. Without protection against re-entry, each box would raise another.
    prompts.onMessage = [edit] { emit edit->editingFinished(); };
    renameEvent(edit, QStringLiteral("9"));
    QCOMPARE(prompts.boxes.size(), 1);
    QCOMPARE(edit->text(), QStringLiteral("start"));

    QLineEdit *legacy = nameEdit(dialog.form()->eventsInTw, 1);
    // The name "start 2" breaks the rule, but it was not changed, so the count stays at the one
    // box from before.
    QTest::keyClick(legacy, Qt::Key_Return);
    QCOMPARE(prompts.boxes.size(), 1);
    QCOMPARE(dialog.getInputEvents().at(1).alias, std::string("start 2"));
}

void TestDataModelDlg::sizeQuestion_data()
{
    QTest::addColumn<QList<int>>("values");  // set one after the other
    QTest::addColumn<QList<int>>("answers"); // to the questions, in order
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("result");

    // The threshold itself is still allowed silently; the question starts at 51.
    QTest::newRow("50 asks nothing") << QList<int>{50} << QList<int>{} << 0 << 50;
    QTest::newRow("51 asks, Yes keeps") << QList<int>{51} << QList<int>{QMessageBox::Yes} << 1 << 51;
    // 40 is taken silently and 70 asks. No does not go back to the earlier 40 but sets the size to
    // 1.
    QTest::newRow("No sets the minimum") << QList<int>{40, 70} << QList<int>{QMessageBox::No} << 1 << 1;
    QTest::newRow("every value above asks") << QList<int>{51, 52} << QList<int>{QMessageBox::Yes, QMessageBox::Yes}
                                            << 2 << 52;
    // The answer given at 51 also covers 60, 99 and 150, so four values lead to one question and
    // the last one stays.
    QTest::newRow("Yes to All stops asking")
        << QList<int>{51, 60, 99, 150} << QList<int>{QMessageBox::YesToAll} << 1 << 150;
}

void TestDataModelDlg::sizeQuestion()
{
    QFETCH(QList<int>, values);
    QFETCH(QList<int>, answers);
    QFETCH(int, questions);
    QFETCH(int, result);

    ScriptedPrompts prompts;
    for (int answer : answers)
        prompts.answers.enqueue(QMessageBox::StandardButton(answer));
    DataModelDlg dialog(nullptr);
    QTest::mouseClick(dialog.form()->inputAddBtn, Qt::LeftButton);
    QSpinBox *size = sizeBox(dialog.form()->inputTw, 0);
    // setValue() signals the change before it returns, so a question is asked and answered before
    // the next value is set.
    for (int value : values)
        size->setValue(value);

    QCOMPARE(prompts.boxes.size(), questions);
    for (const ScriptedPrompts::Box &box : prompts.boxes) {
        QCOMPARE(box.title, QStringLiteral("Parameter Limits"));
        QCOMPARE(box.text, QStringLiteral("The size is greater than 50 are you sure?"));
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::YesToAll);
    }
    QCOMPARE(size->value(), result);
    QCOMPARE(dialog.getInputs().at(0).multiplicity, result);
}

void TestDataModelDlg::sizeLimitFollowsTheLinkFrame()
{
    ScriptedPrompts prompts;
    // The sizes set below are above 50 and would ask; a single Yes to All covers both rows.
    prompts.answers.enqueue(QMessageBox::YesToAll);
    DataModelDlg dialog(nullptr);
    QTableWidget *table = dialog.form()->inputTw;
    QTest::mouseClick(dialog.form()->inputAddBtn, Qt::LeftButton);
    QTest::mouseClick(dialog.form()->inputAddBtn, Qt::LeftButton);
    const int frame = int(LinkFormat::MaxDataSize);
    // The limit of a row is what the other rows leave free: here the second row has one element of
    // one byte.
    QCOMPARE(sizeBox(table, 0)->maximum(), frame - 1); // INT8 rows: one byte each

    // A REAL row takes eight bytes per element.
    auto *type = qobject_cast<QComboBox *>(table->cellWidget(0, 1));
    // Looks the type up by its stored number, because the position in the combo box need not equal
    // the type.
    type->setCurrentIndex(type->findData(6));
    // The other row still takes one byte, and the rest is divided by eight, rounding down to whole
    // elements.
    QCOMPARE(sizeBox(table, 0)->maximum(), (frame - 1) / 8);
    // Leaves room for ten REAL elements, which is 80 bytes: frame - 8 * (frame / 8 - 10) = 80 when
    // the frame is a multiple of 8. The one-byte row can therefore grow to 80.
    sizeBox(table, 0)->setValue(frame / 8 - 10);
    QCOMPARE(sizeBox(table, 1)->maximum(), 80);
    // Far above the maximum on purpose; the spin box cuts it down to 80.
    sizeBox(table, 1)->setValue(1000);
    QCOMPARE(sizeBox(table, 1)->value(), 80);

    AttributeList inputs = dialog.getInputs();
    // The frame is now exactly full, 8 * (frame / 8 - 10) + 80 bytes, so the limits neither waste
    // a byte nor allow one too many.
    QCOMPARE(LinkFormat::dataSize(inputs), qint64(frame));

    // Removing a row frees its bytes for the others.
    pickRows(table, {1});
    QTest::mouseClick(dialog.form()->inputRemoveBtn, Qt::LeftButton);
    QCOMPARE(sizeBox(table, 0)->maximum(), frame / 8);
}

// A loaded size below one element stays as it is, also at the lowest int;
// once raised it cannot be chosen again. It takes no bytes of the frame.
void TestDataModelDlg::sizeBelowOneIsKeptNotOffered()
{
    ScriptedPrompts prompts;
    DataModel model;
    model.inputs_.add(INT_MIN, 2, "lowest");
    model.inputs_.add(0, 0, "none");
    model.inputs_.add(1, 0, "one");
    DataModelDlg dialog(&model);
    QTableWidget *table = dialog.form()->inputTw;
    QSpinBox *lowest = sizeBox(table, 0);
    QCOMPARE(lowest->value(), INT_MIN);
    // The number itself must be visible, written in the spin box's locale, and not a cut-off or
    // substitute text.
    QCOMPARE(lowest->text(), lowest->locale().toString(INT_MIN));
    // One step below the lowest int would overflow, so the value has to stay put.
    lowest->stepDown();
    QCOMPARE(lowest->value(), INT_MIN);
    QCOMPARE(sizeBox(table, 1)->value(), 0);
    QCOMPARE(sizeBox(table, 2)->minimum(), 1);
    // The whole frame is free for this row because the two rows below one element take nothing,
    // not even a negative amount that would raise the limit.
    QCOMPARE(sizeBox(table, 2)->maximum(), int(LinkFormat::MaxDataSize));

    sizeBox(table, 1)->stepUp();
    QCOMPARE(sizeBox(table, 1)->value(), 1);
    // Raising 0 to 1 also lifts the minimum to 1, so there is no way back to 0.
    QCOMPARE(sizeBox(table, 1)->minimum(), 1);
    // The raised row now takes one byte, which the third row loses at once.
    QCOMPARE(sizeBox(table, 2)->maximum(), int(LinkFormat::MaxDataSize) - 1);
    // Work on the other rows must not disturb the untouched lowest value.
    QCOMPARE(dialog.getInputs().at(0).multiplicity, INT_MIN);
    QVERIFY(prompts.boxes.isEmpty());
}

void TestDataModelDlg::removeSelectedRows()
{
    DataModel model;
    for (const char *name : {"a", "b", "c", "d", "e"})
        model.outputs_.add(1, 0, name);
    DataModelDlg dialog(&model);
    QTableWidget *table = dialog.form()->outputTw;
    QCOMPARE(rowLabels(table), (QStringList{"0", "1", "2", "3", "4"}));
    // Two rows that are not neighbours: once "b" is gone, "d" moves from row 3 to row 2. Removing
    // by the old numbers in ascending order would take "e" instead.
    pickRows(table, {1, 3});
    QTest::mouseClick(dialog.form()->outputRemoveBtn, Qt::LeftButton);
    QCOMPARE(names(table), (QStringList{"a", "c", "e"}));
    // The labels are the row numbers from 0, so they must be renewed after a removal and not left
    // as 0, 2, 4.
    QCOMPARE(rowLabels(table), (QStringList{"0", "1", "2"}));

    QTest::mouseClick(dialog.form()->outputRemoveBtn, Qt::LeftButton); // nothing selected
    QCOMPARE(table->rowCount(), 3);
}

// The tab number indexes the parallel lists in removeAll(), and the wording of the question
// depends on the table.
void TestDataModelDlg::removeAll_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("question");
    QTest::newRow("inputs") << 0 << "Clear all types?";
    QTest::newRow("outputs") << 1 << "Clear all types?";
    QTest::newRow("input events") << 2 << "Clear all input events?";
    QTest::newRow("output events") << 3 << "Clear all the output events?";
    QTest::newRow("local variables") << 4 << "Clear all types?";
}

void TestDataModelDlg::removeAll()
{
    QFETCH(int, tab);
    QFETCH(QString, question);

    ScriptedPrompts prompts;
    DataModelDlg dialog(nullptr);
    const Ui::DataModelDlg *form = dialog.form();
    // These three lists must keep the same order, as one index picks the add button, the clear
    // button and the table that belong together.
    const QList<QPushButton *> adds = {form->inputAddBtn, form->outputAddBtn, form->eventsInAddBtn,
                                       form->eventsOutAddBtn, form->lVarsAddBtn};
    const QList<QPushButton *> clears = {form->inputClearBtn, form->outputClearBtn, form->eventsInClearBtn,
                                         form->eventsOutClearBtn, form->lVarsClearBtn};
    const QList<QTableWidget *> tables = {form->inputTw, form->outputTw, form->eventsInTw, form->eventsOutTw,
                                          form->lVarsTw};

    QTest::mouseClick(clears.at(tab), Qt::LeftButton); // empty: asks nothing
    QVERIFY(prompts.boxes.isEmpty());

    QTest::mouseClick(adds.at(tab), Qt::LeftButton);
    QTest::mouseClick(adds.at(tab), Qt::LeftButton);
    // Used up in order: the first clear is refused and leaves both rows, the second empties the
    // table.
    prompts.answers << QMessageBox::No << QMessageBox::Yes;
    QTest::mouseClick(clears.at(tab), Qt::LeftButton);
    QCOMPARE(tables.at(tab)->rowCount(), 2);
    QTest::mouseClick(clears.at(tab), Qt::LeftButton);
    QCOMPARE(tables.at(tab)->rowCount(), 0);
    // Two boxes in all, one for each clear of a filled table.
    QCOMPARE(prompts.boxes.size(), 2);
    QCOMPARE(prompts.boxes.first().title, QStringLiteral("Remove All"));
    QCOMPARE(prompts.boxes.first().text, question);
    QCOMPARE(prompts.boxes.first().buttons, QMessageBox::Yes | QMessageBox::No);
}

// Row 0 must exist in each tab named here, which richModel() provides; column 0 is the name, 1 the
// type and 2 the size.
void TestDataModelDlg::returnEndsTheCellEdit_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("column");
    QTest::newRow("input name") << 0 << 0;
    QTest::newRow("input type") << 0 << 1;
    QTest::newRow("input size") << 0 << 2;
    QTest::newRow("input event name") << 2 << 0;
}

// Return in a cell ends that cell's edit and leaves the dialog open; only a
// Return outside the cells accepts the dialog with every change.
void TestDataModelDlg::returnEndsTheCellEdit()
{
    QFETCH(int, tab);
    QFETCH(int, column);
    ScriptedPrompts prompts;
    const std::unique_ptr<DataModel> model = richModel();
    DataModelDlg dialog(model.get());
    // Set up before the dialog is shown, so that no acceptance can be missed.
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.form()->tabWidget->setCurrentIndex(tab);
    dialog.show();
    // The focus checks below only work in an active window; being merely visible is not enough.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Finds the table through the current tab page, so the test needs no list of tables by index.
    auto *table = dialog.form()->tabWidget->currentWidget()->findChild<QTableWidget *>();
    QVERIFY(table);
    QWidget *cell = table->cellWidget(0, column);
    cell->setFocus();
    // Sent to the widget that holds the focus, as a real key press would be, and not to the cell
    // directly.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QCOMPARE(accepted.count(), 0);
    // Ending the edit hands the focus to the table, which is why the next Return counts as outside
    // the cells. The cast gives both sides of QCOMPARE the same type.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(table));

    QTest::keyClick(table, Qt::Key_Return);
    QCOMPARE(accepted.count(), 1);
    // The loaded legacy names and sizes raise no question on the way out either.
    QVERIFY(prompts.boxes.isEmpty());
}

ORV_TEST_MAIN(TestDataModelDlg)
#include "tst_datamodeldlg.moc"

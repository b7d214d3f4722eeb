/*
 * Drives a dialog that edits a list of variables in a table, with a name line edit in column 0 and
 * a type combo box in column 1 of each row. A test builds the dialog from an AttributeList, or
 * from nullptr for an empty table, works the widgets through form() and reads the rows back with
 * getVariables(). That call also checks the rows: on a bad one it returns false and raises a
 * message box. Where a box may appear, a ScriptedPrompts object is created beforehand to record it
 * and to supply the answers.
 */
#include "app/dialogs/LocalDataModelDlg.h"
#include "ui_LocalDataModelDlg.h"

#include "Common/AttributeList.h"

#include "DialogTestSupport.h"
#include "TestEnvironment.h"

#include <QComboBox>
#include <QLineEdit>

using DialogTest::sameEntries;
using DialogTest::ScriptedPrompts;

namespace {

// The cast yields nullptr when the cell has no line edit, so callers must pass a row that exists.
QLineEdit *nameEdit(const LocalDataModelDlg &dialog, int row)
{
    return qobject_cast<QLineEdit *>(dialog.form()->table->cellWidget(row, 0));
}

QComboBox *typeBox(const LocalDataModelDlg &dialog, int row)
{
    return qobject_cast<QComboBox *>(dialog.form()->table->cellWidget(row, 1));
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table for the slot
// of the same name.
class TestLocalDataModelDlg : public QObject
{
    Q_OBJECT
private slots:
    void emptyListAndButtons();
    void okWithoutChangesKeepsEveryEntry();
    void rowsAreRead_data();
    void rowsAreRead();
    void badRows_data();
    void badRows();
    void nameRule();
    void removeSelectedRows();
    void removeAll();
};

void TestLocalDataModelDlg::emptyListAndButtons()
{
    AttributeList empty;
    LocalDataModelDlg dialog(&empty);
    QCOMPARE(dialog.form()->table->rowCount(), 0);
    QCOMPARE(dialog.form()->addBtn->toolTip(), QStringLiteral("Add"));
    QVERIFY(!dialog.form()->clearBtn->icon().isNull());

    QTest::mouseClick(dialog.form()->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    AttributeList result;
    // An entry left in the target list must be gone afterwards: getVariables() replaces the
    // content instead of appending to it.
    result.add(1, 0, "stale");
    QVERIFY(dialog.getVariables(&result));
    QCOMPARE(result.size(), 0);

    // The same dialog takes both clicks, since accepting only hides it, so the result has to
    // change from Accepted to Rejected here.
    QTest::mouseClick(dialog.form()->buttonBox->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// Multiplicities are not shown but kept: an array variable stays an array.
void TestLocalDataModelDlg::okWithoutChangesKeepsEveryEntry()
{
    AttributeList variables;
    variables.add(1, 0, "a");
    // The arguments are multiplicity, type and alias, so this is an array of four elements of type
    // 6, which the type box shows as REAL.
    variables.add(4, 6, "samples");
    variables.add(150, 2, "buffer");
    variables.add(1, 5, "old name"); // loaded under an old rule
    LocalDataModelDlg dialog(&variables);
    QCOMPARE(typeBox(dialog, 1)->currentText(), QStringLiteral("REAL"));
    AttributeList result;
    QVERIFY(dialog.getVariables(&result));
    QVERIFY(sameEntries(result, variables));
}

void TestLocalDataModelDlg::rowsAreRead_data()
{
    QTest::addColumn<QString>("name"); // set on a new row
    QTest::addColumn<int>("typeIndex");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("elementSize");

    // The stored type is the index chosen in the box, and the element size follows from it: 1 for
    // INT8, 2 for UINT16, 8 for REAL.
    QTest::newRow("INT8") << "x" << 0 << "x" << 0 << 1;
    QTest::newRow("UINT16") << "y" << 4 << "y" << 4 << 2;
    QTest::newRow("REAL, blanks trimmed") << "  z  " << 6 << "z" << 6 << 8;
}

void TestLocalDataModelDlg::rowsAreRead()
{
    QFETCH(QString, name);
    QFETCH(int, typeIndex);
    QFETCH(QString, alias);
    QFETCH(int, type);
    QFETCH(int, elementSize);

    LocalDataModelDlg dialog(nullptr);
    QTest::mouseClick(dialog.form()->addBtn, Qt::LeftButton);
    QCOMPARE(typeBox(dialog, 0)->currentText(), QStringLiteral("INT8"));
    QCOMPARE(typeBox(dialog, 0)->count(), 7);
    // setText() is not held back by the rule that filters typing, so the blanks around "z" do get
    // into the field and are removed on reading.
    nameEdit(dialog, 0)->setText(name);
    typeBox(dialog, 0)->setCurrentIndex(typeIndex);

    AttributeList result;
    QVERIFY(dialog.getVariables(&result));
    QCOMPARE(result.size(), 1);
    QCOMPARE(QString::fromStdString(result.at(0).alias), alias);
    QCOMPARE(result.at(0).type, type);
    QCOMPARE(result.at(0).elementSize, elementSize);
    // The table has no widget for the multiplicity, so a row added by hand must get 1 by itself.
    QCOMPARE(result.at(0).multiplicity, 1);
}

void TestLocalDataModelDlg::badRows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type"); // of the loaded second row
    QTest::addColumn<QString>("message");

    QTest::newRow("empty name") << "" << 0 << "The Element at row 1 contains an empty name";
    QTest::newRow("blank name") << "   " << 0 << "The Element at row 1 contains an empty name";
    // The box has seven entries with indexes 0 to 6, so type 7 matches none and the row is left
    // without a selection.
    QTest::newRow("undefined type") << "b" << 7 << "The Element at row 1 contains an invalid type";
    // Both faults are in the same row, yet one box appears: the type is checked before the name.
    QTest::newRow("type comes first") << "" << 7 << "The Element at row 1 contains an invalid type";
}

void TestLocalDataModelDlg::badRows()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QString, message);

    // Must exist before getVariables() is called, so that the error box is recorded and needs no
    // user to close it.
    ScriptedPrompts prompts;
    AttributeList variables;
    variables.add(1, 0, "a");
    variables.add(1, type, name.toStdString());
    LocalDataModelDlg dialog(&variables);
    QCOMPARE(typeBox(dialog, 1)->currentIndex(), type == 7 ? -1 : type);

    AttributeList result;
    QVERIFY(!dialog.getVariables(&result));
    QCOMPARE(prompts.boxes.size(), 1);
    QCOMPARE(prompts.boxes.first().icon, QMessageBox::Critical);
    QCOMPARE(prompts.boxes.first().title, QStringLiteral("Data Model Error"));
    QCOMPARE(prompts.boxes.first().text, message);
    // The rows stay for the user to mend.
    QCOMPARE(dialog.form()->table->rowCount(), 2);
}

void TestLocalDataModelDlg::nameRule()
{
    LocalDataModelDlg dialog(nullptr);
    QTest::mouseClick(dialog.form()->addBtn, Qt::LeftButton);
    // The leading 1, the blank and the comma are refused key by key, while the 2 is allowed
    // because it follows a letter.
    QTest::keyClicks(nameEdit(dialog, 0), QStringLiteral("1a b,c_2"));
    QCOMPARE(nameEdit(dialog, 0)->text(), QStringLiteral("abc_2"));
}

void TestLocalDataModelDlg::removeSelectedRows()
{
    AttributeList variables;
    for (const char *name : {"a", "b", "c", "d", "e"})
        variables.add(1, 0, name);
    LocalDataModelDlg dialog(&variables);
    QTableWidget *table = dialog.form()->table;
    // Selects b and d, which are not adjacent. Once b is gone d sits at row 2, so removing by the
    // old numbers from the top down would take e in place of d.
    for (int row : {1, 3})
        table->selectionModel()->select(table->model()->index(row, 0),
                                        QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
    QTest::mouseClick(dialog.form()->removeBtn, Qt::LeftButton);
    AttributeList result;
    QVERIFY(dialog.getVariables(&result));
    QCOMPARE(result.size(), 3);
    QCOMPARE(result.at(1).alias, std::string("c"));
    // Row headers count from 0 like the error messages, and are renumbered after a removal: e
    // moves from 4 to 2.
    QCOMPARE(table->verticalHeaderItem(2)->text(), QStringLiteral("2"));
}

void TestLocalDataModelDlg::removeAll()
{
    ScriptedPrompts prompts;
    LocalDataModelDlg dialog(nullptr);
    QTest::mouseClick(dialog.form()->clearBtn, Qt::LeftButton);
    // With no rows there is nothing to confirm, so no question is asked.
    QVERIFY(prompts.boxes.isEmpty());

    QTest::mouseClick(dialog.form()->addBtn, Qt::LeftButton);
    // Answers are used up in order: the first click gets No and keeps the row, the second gets Yes
    // and empties the table.
    prompts.answers << QMessageBox::No << QMessageBox::Yes;
    QTest::mouseClick(dialog.form()->clearBtn, Qt::LeftButton);
    QCOMPARE(dialog.form()->table->rowCount(), 1);
    QTest::mouseClick(dialog.form()->clearBtn, Qt::LeftButton);
    QCOMPARE(dialog.form()->table->rowCount(), 0);
    QCOMPARE(prompts.boxes.first().title, QStringLiteral("Remove All"));
    QCOMPARE(prompts.boxes.first().text, QStringLiteral("Clear all types?"));
}

ORV_TEST_MAIN(TestLocalDataModelDlg)
#include "tst_localdatamodeldlg.moc"

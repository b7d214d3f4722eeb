#ifndef ORV_APP_DIALOGS_ATTRIBUTETABLE_H
#define ORV_APP_DIALOGS_ATTRIBUTETABLE_H

#include <QString>

class QComboBox;
class QLineEdit;
class QTableWidget;
class QWidget;

// The table rows of the data-model and local-data-model dialogs: every cell
// holds a widget (a name field, a type choice, a size), rows are labelled by
// their index from 0, and the dialogs remove rows and empty tables alike.
namespace AttributeTable {

// Whole rows are selected as AttributeRowPicker says: the rows the user is
// on, more through Ctrl or Shift on the row labels, which are shown. With a
// stretched name the Name column takes the free width, else the last column
// does. Return in a cell's widget ends the edit of that cell only.
void prepare(QTableWidget *table, bool stretchName);

// Appends an empty row; the caller fills its cells. Returns its index.
int appendRow(QTableWidget *table);

// A name field in column 0 of row. With a validator only names that the
// shared name rule accepts can be typed (a loaded name that breaks it stays
// while unchanged).
QLineEdit *setNameCell(QTableWidget *table, int row, const QString &name, bool validated);

// The type choice of the seven data types, with the code as item data; no
// current item for a code that is none of them.
QComboBox *createTypeComboBox(QWidget *parent, int type);

// The name in column 0 of row (empty without a field), and the type code in
// column 1 (7, undefined, without a choice or a current item).
QString nameAt(const QTableWidget *table, int row);
int typeAt(const QTableWidget *table, int row);

// Labels the rows 0, 1, 2 ...
void updateRowLabels(QTableWidget *table);

// Picks the last row alone: the row that + has just added.
void pickLastRow(QTableWidget *table);

// Removes every selected row, from the largest index down.
void removeSelectedRows(QTableWidget *table);

// Empties the table after the user said Yes to question (titled "Remove
// All"); an empty table asks nothing. True when the rows were removed.
bool removeAllRows(QWidget *parent, QTableWidget *table, const QString &question);

} // namespace AttributeTable

#endif

#ifndef ORV_APP_DIALOGS_LOCALDATAMODELDLG_H
#define ORV_APP_DIALOGS_LOCALDATAMODELDLG_H

#include <QDialog>

#include <memory>

class AttributeList;

namespace Ui {
class LocalDataModelDlg;
}

// Edits the local variables of one super state: a name and a type per row.
// Works on a copy; the caller reads the rows with getVariables() after OK and
// can run the dialog again, rows unchanged, when they are refused.
class LocalDataModelDlg : public QDialog
{
    Q_OBJECT
public:
    LocalDataModelDlg(const AttributeList *variables, QWidget *parent = nullptr);
    ~LocalDataModelDlg() override;

    // Replaces the entries of variables by the rows; each keeps the
    // multiplicity it was loaded with (1 for new rows). False, after a
    // message naming the row, at the first row without a type or a name.
    bool getVariables(AttributeList *variables);

    Ui::LocalDataModelDlg *form() const { return ui_.get(); }

private slots:
    void addVariable();
    void removeVariables();
    void removeAllVariables();

private:
    void fillTable(const AttributeList *variables);
    void addRow(const QString &name, int type, int multiplicity);

    std::unique_ptr<Ui::LocalDataModelDlg> ui_;
};

#endif

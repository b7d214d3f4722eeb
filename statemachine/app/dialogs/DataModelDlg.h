#ifndef ORV_APP_DIALOGS_DATAMODELDLG_H
#define ORV_APP_DIALOGS_DATAMODELDLG_H

#include "Common/AttributeList.h"

#include <QDialog>

#include <memory>

class DataModel;
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace Ui {
class DataModelDlg;
}

// Edits a machine's data model on five tabs: inputs, outputs, input events,
// output events and local variables. Names are held to the name rule while
// typed; input events must also be unique. Works on a copy: the caller builds
// a new DataModel from the getters after OK.
class DataModelDlg : public QDialog
{
    Q_OBJECT
public:
    // The add button stops offering input events at this count.
    static constexpr int MaxInputEvents = 32;

    // dataModel may be null (empty tables).
    explicit DataModelDlg(const DataModel *dataModel, QWidget *parent = nullptr);
    ~DataModelDlg() override;

    // The tables as they stand. Every row is returned: typed rows with the
    // type (7 when none is chosen) and size shown, events as INT32 scalars.
    AttributeList getInputs() const;
    AttributeList getOutputs() const;
    AttributeList getLocalVariables() const;
    AttributeList getInputEvents() const;
    AttributeList getOutputEvents() const;

    Ui::DataModelDlg *form() const { return ui_.get(); }

private slots:
    void inputAdd();
    void inputRemove();
    void inputRemoveAll();
    void outputAdd();
    void outputRemove();
    void outputRemoveAll();
    void localVariablesAdd();
    void localVariablesRemove();
    void localVariablesRemoveAll();
    void eventsInAdd();
    void eventsInRemove();
    void eventsInRemoveAll();
    void eventsOutAdd();
    void eventsOutRemove();
    void eventsOutRemoveAll();
    void checkValue(int val);
    void eventsInEditingFinished();

private:
    void connectButtons();
    void fillTyped(QTableWidget *table, const AttributeList &list);
    void appendInputEvent(const QString &name);
    void appendOutputEvent(const QString &name);
    void appendTypedRow(QTableWidget *table, const QString &name, int type, int multiplicity);
    // A new row of the user's, picked alone.
    void addTypedRow(QTableWidget *table);
    QString nextInputEventName() const;
    bool isInputEventNameTaken(const QString &name, const QLineEdit *except) const;
    void updateEventsInAddButton();
    void updateSizeLimits(QTableWidget *table);
    AttributeList readTyped(const QTableWidget *table) const;
    AttributeList readEvents(const QTableWidget *table) const;

    std::unique_ptr<Ui::DataModelDlg> ui_;
    const DataModel *dataModel_;
    bool sizeWarnings_ = true;
    int sizeLimit_ = 50;
    int sizeMinimum_ = 1;
    bool checkingEventName_ = false;
};

#endif

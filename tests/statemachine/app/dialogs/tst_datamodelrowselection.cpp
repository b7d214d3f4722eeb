#include "app/dialogs/DataModelDlg.h"
#include "app/dialogs/LocalDataModelDlg.h"
#include "ui_DataModelDlg.h"
#include "ui_LocalDataModelDlg.h"

#include "Common/AttributeList.h"
#include "Common/DataModel.h"

#include "DialogTestSupport.h"
#include "TestEnvironment.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <memory>

using DialogTest::ScriptedPrompts;

namespace {

// One table of the data-model dialog (tab 0 to 4) or of a super state's
// local data model dialog (tab -1), on screen with rows of the given names;
// ok() answers what the caller reads back after OK.
class OpenTable
{
public:
    OpenTable(int tab, const QStringList &names) : tab_(tab)
    {
        if (tab_ < 0) {
            for (const QString &name : names)
                variables_.add(1, 0, name.toStdString());
            local_ = std::make_unique<LocalDataModelDlg>(&variables_);
            dialog_ = local_.get();
            table = local_->form()->table;
            add = local_->form()->addBtn;
            remove = local_->form()->removeBtn;
            ok = local_->form()->buttonBox->button(QDialogButtonBox::Ok);
        } else {
            for (const QString &name : names)
                modelList(model_)->add(1, 2, name.toStdString());
            dataModel_ = std::make_unique<DataModelDlg>(&model_);
            dialog_ = dataModel_.get();
            const Ui::DataModelDlg *form = dataModel_->form();
            form->tabWidget->setCurrentIndex(tab_);
            table = form->tabWidget->currentWidget()->findChild<QTableWidget *>();
            add = QList<QPushButton *>{form->inputAddBtn, form->outputAddBtn, form->eventsInAddBtn,
                                       form->eventsOutAddBtn, form->lVarsAddBtn}
                      .at(tab_);
            remove = QList<QPushButton *>{form->inputRemoveBtn, form->outputRemoveBtn, form->eventsInRemoveBtn,
                                          form->eventsOutRemoveBtn, form->lVarsRemoveBtn}
                         .at(tab_);
            ok = form->buttonBox->button(QDialogButtonBox::Ok);
        }
        dialog_->show();
    }

    bool isActive() { return QTest::qWaitForWindowActive(dialog_); }

    // Another window takes the focus, then the dialog gets it back, as when
    // the user switches windows.
    bool leaveAndComeBack() const
    {
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        if (!QTest::qWaitForWindowActive(&other) || QApplication::focusWidget())
            return false;
        QApplication::setActiveWindow(dialog_);
        return QTest::qWaitForWindowActive(dialog_);
    }

    QLineEdit *nameField(int row) const { return qobject_cast<QLineEdit *>(table->cellWidget(row, 0)); }

    // Clicks into the row's name field; false when there is no such row.
    bool clickName(int row, Qt::KeyboardModifiers keys = Qt::NoModifier) const
    {
        if (!nameField(row))
            return false;
        QTest::mouseClick(nameField(row), Qt::LeftButton, keys);
        return true;
    }

    // Clicks into the row's name field and types name in place of its text.
    bool typeName(int row, const QString &name) const
    {
        if (!clickName(row))
            return false;
        QTest::keyClick(nameField(row), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(nameField(row), name);
        return true;
    }

    void clickLabel(int row, Qt::KeyboardModifiers keys = Qt::NoModifier) const
    {
        const QHeaderView *labels = table->verticalHeader();
        const QPoint middle(labels->width() / 2, labels->sectionViewportPosition(row) + labels->sectionSize(row) / 2);
        QTest::mouseClick(labels->viewport(), Qt::LeftButton, keys, middle);
    }

    // The row whose cell holds the focus, -1 when none does.
    int focusRow() const
    {
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column) {
                const QWidget *cell = table->cellWidget(row, column);
                if (cell && (cell == QApplication::focusWidget() || cell->isAncestorOf(QApplication::focusWidget())))
                    return row;
            }
        }
        return -1;
    }

    // Tab (or Shift+Tab) from the focus until it is in a cell of row.
    bool tabTo(int row, Qt::KeyboardModifiers keys = Qt::NoModifier) const
    {
        for (int step = 0; step < 3 * table->columnCount() && focusRow() != row; ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, keys);
        return focusRow() == row;
    }

    // The names that the dialog's caller reads after OK.
    QStringList okNames()
    {
        QTest::mouseClick(ok, Qt::LeftButton);
        if (dialog_->result() != QDialog::Accepted)
            return {QStringLiteral("<not accepted>")};
        AttributeList list;
        if (local_ && !local_->getVariables(&list))
            return {QStringLiteral("<refused>")};
        if (dataModel_) {
            using Getter = AttributeList (DataModelDlg::*)() const;
            const Getter getter =
                QList<Getter>{&DataModelDlg::getInputs, &DataModelDlg::getOutputs, &DataModelDlg::getInputEvents,
                              &DataModelDlg::getOutputEvents, &DataModelDlg::getLocalVariables}
                    .at(tab_);
            list = (dataModel_.get()->*getter)();
        }
        QStringList names;
        for (int i = 0; i < list.size(); ++i)
            names << QString::fromStdString(list.at(i).alias);
        return names;
    }

    QTableWidget *table = nullptr;
    QPushButton *add = nullptr;
    QPushButton *remove = nullptr;
    QPushButton *ok = nullptr;

private:
    AttributeList *modelList(DataModel &model) const
    {
        return QList<AttributeList *>{&model.inputs_, &model.outputs_, &model.inputEvents_, &model.outputEvents_,
                                      &model.localVariables_}
            .at(tab_);
    }

    int tab_;
    DataModel model_;
    AttributeList variables_;
    std::unique_ptr<DataModelDlg> dataModel_;
    std::unique_ptr<LocalDataModelDlg> local_;
    QDialog *dialog_ = nullptr;
};

void addTables()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("inputs") << 0;
    QTest::newRow("outputs") << 1;
    QTest::newRow("input events") << 2;
    QTest::newRow("output events") << 3;
    QTest::newRow("local variables") << 4;
    QTest::newRow("super state variables") << -1;
}

} // namespace

// The rows that - removes in every table of both data-model dialogs are the
// rows the user sees picked: the row last added or entered alone, more only
// through Ctrl or Shift on the row labels.
class TestDataModelRowSelection : public QObject
{
    Q_OBJECT
private slots:
    void removesTheRowBeingEdited_data() { addTables(); }
    void removesTheRowBeingEdited();
    void tabSelectsTheRowItEnters_data() { addTables(); }
    void tabSelectsTheRowItEnters();
    void rowLabelsExtendTheSelection_data() { addTables(); }
    void rowLabelsExtendTheSelection();
    void picksOutliveAWindowSwitch_data() { addTables(); }
    void picksOutliveAWindowSwitch();
};

void TestDataModelRowSelection::removesTheRowBeingEdited()
{
    QFETCH(int, tab);
    ScriptedPrompts prompts;
    OpenTable t(tab, {"pumpSpeed", "valveOpen", "alarmCode"});
    QVERIFY(t.isActive());

    QTest::mouseClick(t.add, Qt::LeftButton);
    QVERIFY(t.typeName(3, QStringLiteral("b1")));
    QTest::mouseClick(t.add, Qt::LeftButton);
    QVERIFY(t.typeName(4, QStringLiteral("b2")));
    QVERIFY(t.clickName(1));
    QTest::mouseClick(t.remove, Qt::LeftButton);
    // A row just added is the one - takes, not the row the cursor was in.
    QVERIFY(t.clickName(0));
    QTest::mouseClick(t.add, Qt::LeftButton);
    QTest::mouseClick(t.remove, Qt::LeftButton);

    QCOMPARE(t.okNames(), (QStringList{"pumpSpeed", "alarmCode", "b1", "b2"}));
    QVERIFY(prompts.boxes.isEmpty());
}

void TestDataModelRowSelection::tabSelectsTheRowItEnters()
{
    QFETCH(int, tab);
    ScriptedPrompts prompts;
    OpenTable t(tab, {"a", "b", "c", "d"});
    QVERIFY(t.isActive());

    QVERIFY(t.clickName(0));
    QVERIFY(t.tabTo(1));
    QTest::mouseClick(t.remove, Qt::LeftButton);
    QVERIFY(t.clickName(2)); // d
    QVERIFY(t.tabTo(1, Qt::ShiftModifier));
    QTest::mouseClick(t.remove, Qt::LeftButton);

    QCOMPARE(t.okNames(), (QStringList{"a", "d"}));
}

void TestDataModelRowSelection::rowLabelsExtendTheSelection()
{
    QFETCH(int, tab);
    ScriptedPrompts prompts;
    OpenTable t(tab, {"a", "b", "c", "d", "e", "f"});
    QVERIFY(t.isActive());

    QVERIFY(t.clickName(0));
    t.clickLabel(2, Qt::ControlModifier);
    QTest::mouseClick(t.remove, Qt::LeftButton); // a and c
    QVERIFY(t.clickName(0));                     // b
    t.clickLabel(2, Qt::ControlModifier);        // and e
    // Ctrl on a field is no label: d alone, and Shift extends from there.
    QVERIFY(t.clickName(1, Qt::ControlModifier));
    t.clickLabel(3, Qt::ShiftModifier);
    QTest::mouseClick(t.remove, Qt::LeftButton); // d, e and f

    QCOMPARE(t.okNames(), (QStringList{"b"}));
}

// The focus that comes back into a cell with the window is no pick of the
// user's: the rows picked before stay picked.
void TestDataModelRowSelection::picksOutliveAWindowSwitch()
{
    QFETCH(int, tab);
    ScriptedPrompts prompts;
    OpenTable t(tab, {"a", "b", "c", "d"});
    QVERIFY(t.isActive());

    QVERIFY(t.clickName(0));
    t.clickLabel(2, Qt::ControlModifier);
    QCOMPARE(t.focusRow(), 2);
    QVERIFY(t.leaveAndComeBack());
    QCOMPARE(t.focusRow(), 2);
    QTest::mouseClick(t.remove, Qt::LeftButton); // a and c

    QCOMPARE(t.okNames(), (QStringList{"b", "d"}));
}

ORV_TEST_MAIN(TestDataModelRowSelection)
#include "tst_datamodelrowselection.moc"

// A value typed into a cell of the property table and not yet confirmed is
// part of the panel at Save and at Exit: Save writes it, Exit asks about it,
// and the focus leaving the cell takes it. One row per cell kind that takes
// its value only when the editor closes, and per way of saving or leaving;
// the saved file is opened again.
#include "window/Editor.h"

#include "properties/PropertiesDelegate.h"

#include "Common/TypedObject.h"
#include "GUI/GUI.h"

#include "EditedPanel.h"
#include "EditorWindow.h"
#include "ScriptedPrompts.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>

#include <memory>

using LxTest::EditorWindow;
using LxTest::objectAt;
using LxTest::ScriptedPrompts;

namespace {

QString valueText(const TypedObject *object, const QString &property)
{
    return PropertiesDelegate().displayText(object->property(qPrintable(property)), QLocale::c());
}

// A click on the shown object's own row in the elements tree or its port
// table: the focus leaves the cell editor, and the selection stays.
bool clickOwnRow(const Editor *editor)
{
    for (QAbstractItemView *view : editor->findChildren<QAbstractItemView *>()) {
        if (view->objectName() == "tableView" || !view->isVisible() || !view->selectionModel() ||
            !view->selectionModel()->hasSelection())
            continue;
        const QModelIndex row = view->selectionModel()->selectedIndexes().first();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
        return true;
    }
    return false;
}

} // namespace

class TestEditsAtSave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void openEditIsSaved_data();
    void openEditIsSaved();
    void untouchedEditorAsksNothingAtExit();
};

void TestEditsAtSave::initTestCase()
{
    LxTest::prepareDesigner();
    LxTest::setDesignerIdentity();
}

void TestEditsAtSave::openEditIsSaved_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how");
    struct Cell
    {
        const char *name;
        const char *where;
        const char *property;
        const char *typed;
    };
    // Of tank-panel: the level bar, the plot, the second text, the status
    // input.
    const Cell cells[] = {
        {"text", "element 4", "initialText", "cold"},
        {"colour", "element 2", "fillColor", "102030FF"},
        {"whole number", "element 3", "scrollWindow", "300"},
        {"real", "element 3", "yMaximum", "95.5"},
        {"position", "element 4", "position", "30, 40"},
        {"port length", "input 4", "length", "30"},
        {"port name", "input 4", "name", "message"},
    };
    for (const Cell &cell : cells) {
        for (const char *how :
             {"save by key", "save by toolbar", "exit saving", "exit discarding", "leave the cell, then save"}) {
            QTest::addRow("%s, %s", cell.name, how)
                << cell.where << cell.property << QString(cell.typed) << QString(how);
        }
    }
}

void TestEditsAtSave::openEditIsSaved()
{
    QFETCH(QString, where);
    QFETCH(QString, property);
    QFETCH(QString, typed);
    QFETCH(QString, how);
    ScriptedPrompts prompts;
    prompts.answer = how == "exit discarding" ? 1 : 0;
    const std::unique_ptr<EditorWindow> window =
        EditorWindow::onCopyOf(QStringLiteral(LX_EXAMPLES_DIR "/panels/tank-panel.xml"));
    Editor *editor = window->editor();
    const QByteArray original = window->fileBytes();
    editor->setSelection(objectAt(editor->gui(), where));
    QWidget *cellEditor = window->openCellEditor(property);
    QVERIFY(cellEditor);
    auto *field = qobject_cast<QLineEdit *>(cellEditor);
    field = field ? field : cellEditor->findChild<QLineEdit *>();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, typed);

    if (how == "leave the cell, then save") {
        const QList<TypedObject *> selection = editor->selection();
        QVERIFY(clickOwnRow(editor));
        QCOMPARE(editor->selection(), selection);
        QCOMPARE(valueText(objectAt(editor->gui(), where), property), typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    } else if (how == "save by key") {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    } else if (how == "save by toolbar") {
        auto *toolBar = editor->findChild<QToolBar *>("toolBar");
        QTest::mouseClick(toolBar->widgetForAction(window->action("Save")), Qt::LeftButton);
    } else {
        window->action("E&xit")->trigger();
        QCOMPARE(prompts.questions, QStringList{"LumetraGUI: Save before closing?"});
        QVERIFY(!editor->isVisible());
    }

    if (how == "exit discarding") {
        QCOMPARE(OrvTest::firstDifference(original, window->fileBytes()), QByteArray());
    } else {
        const std::unique_ptr<GUI> saved = window->reopened();
        QVERIFY(saved);
        QCOMPARE(valueText(objectAt(saved.get(), where), property), typed);
        QVERIFY(!editor->windowTitle().startsWith("*"));
    }
    QVERIFY(prompts.messages.isEmpty());
}

// Committing an editor that holds the cell's own value changes nothing: the
// panel is still the file, and Exit closes without a question.
void TestEditsAtSave::untouchedEditorAsksNothingAtExit()
{
    ScriptedPrompts prompts;
    prompts.answer = 2;
    const std::unique_ptr<EditorWindow> window =
        EditorWindow::onCopyOf(QStringLiteral(LX_EXAMPLES_DIR "/panels/tank-panel.xml"));
    Editor *editor = window->editor();
    editor->setSelection(objectAt(editor->gui(), "element 3"));
    QVERIFY(window->openCellEditor("scrollWindow"));
    window->action("E&xit")->trigger();
    QVERIFY(prompts.questions.isEmpty());
    QVERIFY(!editor->isVisible());
}

ORV_TEST_MAIN(TestEditsAtSave)

#include "tst_editsatsave.moc"

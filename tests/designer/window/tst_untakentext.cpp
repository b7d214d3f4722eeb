// Text typed into a cell of the property table that the cell cannot take
// (one number where a size needs two, a comma for a decimal point, a real
// that is not finite, the name of another port) stays in the cell with the
// message that says why: Return, Tab, a click elsewhere, Save and Exit stop
// there while the window is shown, and the user corrects it or drops it with
// Escape. Saved files are opened again.
#include "window/Editor.h"

#include "Common/TypedObject.h"
#include "GUI/GUI.h"

#include "EditedPanel.h"
#include "EditorWindow.h"
#include "ScriptedPrompts.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsView>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>

#include <memory>

using LxTest::cellText;
using LxTest::EditorWindow;
using LxTest::objectAt;
using LxTest::ScriptedPrompts;
using LxTest::textFieldOf;

namespace {

// Each message, and whether the window was shown at it.
class WindowPrompts : public ScriptedPrompts
{
public:
    // Notes the visibility before the base class handles the message, so entry N of shown belongs
    // to the Nth message.
    void message(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text) override
    {
        shown << (window && window->isVisible());
        ScriptedPrompts::message(parent, icon, title, text);
    }

    // Stays null until the test sets it; a message that comes earlier is noted as false and fails
    // the comparison with a single true.
    QWidget *window = nullptr;
    QList<bool> shown;
};

// The window on a copy of the example tank panel, with text typed key by
// key into the cell of the object's property.
struct TypedCell
{
    // Opens the property's cell and replaces its text, but does not confirm it. If no editor
    // opens, cellEditor and field stay null, so a test must check cellEditor before it uses field
    // or holds().
    TypedCell(const QString &where, const QString &property, const QString &typed)
        : window(EditorWindow::onCopyOf(QStringLiteral(LX_EXAMPLES_DIR "/panels/tank-panel.xml"))),
          editor(window->editor()), table(editor->findChild<QTableView *>("tableView")),
          object(objectAt(editor->gui(), where))
    {
        editor->setSelection(object);
        cellEditor = window->openCellEditor(property);
        // Kept because a click elsewhere can move the current index, while holds() must go on
        // asking about this cell.
        cell = table->currentIndex();
        if (!cellEditor)
            return;
        field = textFieldOf(cellEditor);
        // The old value is selected and deleted first; otherwise the typed text would join it.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, typed);
    }

    // The editor is open in its cell and shows the text.
    bool holds(const QString &typed) const
    {
        // Comparing the widget, not just the text, also fails when the editor was closed and
        // another one opened with the same text. It comes first so that field is not read once its
        // editor has left the cell.
        return table->indexWidget(cell) == cellEditor && field->text() == typed;
    }

    // Members are initialised in this order, and each of editor, table and object is found through
    // the one before it or through editor, so the window has to stay first.
    std::unique_ptr<EditorWindow> window;
    Editor *editor;
    QTableView *table;
    TypedObject *object;
    QWidget *cellEditor = nullptr;
    QLineEdit *field = nullptr;
    QModelIndex cell;
};

} // namespace

class TestUntakenText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void staysWithItsMessage_data();
    void staysWithItsMessage();
    void correctedTextIsSaved_data();
    void correctedTextIsSaved();
};

void TestUntakenText::initTestCase()
{
    LxTest::prepareDesigner();
    LxTest::setDesignerIdentity();
}

// Crosses five refused texts with seven ways to leave the cell, which makes 35 rows with tags such
// as "real with a comma, tab".
void TestUntakenText::staysWithItsMessage_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("road");
    struct Cell
    {
        const char *name;
        const char *where;
        const char *property;
        const char *typed;
        const char *message;
    };
    // Of tank-panel: the plot and the second input.
    const Cell cells[] = {
        {"size of one number", "element 3", "size", "50",
         "\"size\" takes two whole numbers, \"width, height\": \"50\" is not taken."},
        {"real with a comma", "element 3", "yMaximum", "1,5",
         "\"yMaximum\" takes a finite number: \"1,5\" is not taken. A comma is not a decimal point here."},
        {"real not a number", "element 3", "yMaximum", "nan", "\"yMaximum\" takes a finite number: nan is not taken."},
        {"whole number with a point", "element 3", "scrollWindow", "1.5",
         "\"scrollWindow\" takes a whole number: \"1.5\" is not taken."},
        {"name of another port", "input 2", "name", "level",
         "Input port 2 \"temperature\" is not renamed: it would have the name of input port 1."},
    };
    // The expected message depends on the cell alone: every road has to give the same one.
    for (const Cell &cell : cells) {
        for (const char *road :
             {"return", "tab", "click another cell", "click the canvas", "save by key", "save by toolbar", "exit"}) {
            QTest::addRow("%s, %s", cell.name, road) << cell.where << cell.property << QString(cell.typed)
                                                     << "Warning: " + QString(cell.message) << QString(road);
        }
    }
}

// Types the refused text, takes one road out of the cell, and checks that nothing but the message
// came of it. Then Escape has to leave a window that exits without a question.
void TestUntakenText::staysWithItsMessage()
{
    QFETCH(QString, where);
    QFETCH(QString, property);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, road);
    WindowPrompts prompts;
    TypedCell typedCell(where, property, typed);
    QVERIFY(typedCell.cellEditor);
    Editor *editor = typedCell.editor;
    prompts.window = editor;
    // Read before the road is taken, so that a Save that wrote anything shows up as a difference
    // below.
    const QByteArray original = typedCell.window->fileBytes();
    QVERIFY(typedCell.holds(typed));

    QTableView *table = typedCell.table;
    if (road == "return") {
        QTest::keyClick(typedCell.field, Qt::Key_Return);
    } else if (road == "tab") {
        QTest::keyClick(typedCell.field, Qt::Key_Tab);
    } else if (road == "click another cell") {
        // Picks a row other than the edited one: row 1 when the edit is in row 0, else row 0.
        const QModelIndex other = table->model()->index(typedCell.cell.row() == 0 ? 1 : 0, 1);
        // visualRect() answers in viewport coordinates, so the click goes to the viewport and not
        // to the table around it.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(other).center());
    } else if (road == "click the canvas") {
        QTest::mouseClick(editor->findChild<QGraphicsView *>()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    } else if (road == "save by key") {
        QTest::keyClick(typedCell.field, Qt::Key_S, Qt::ControlModifier);
    } else if (road == "save by toolbar") {
        auto *toolBar = editor->findChild<QToolBar *>("toolBar");
        // Clicks the button that the tool bar made for the action, so the road starts with a real
        // mouse click where triggering the action would skip it.
        QTest::mouseClick(toolBar->widgetForAction(typedCell.window->action("Save")), Qt::LeftButton);
    } else {
        // Takes "exit", and would also take any road name that has no branch above.
        typedCell.window->action("E&xit")->trigger();
    }
    // Exactly one message: a second one, for instance from the focus leaving the cell after the
    // key was handled, fails here.
    QCOMPARE(prompts.messages, QStringList{message});
    QCOMPARE(prompts.shown, QList<bool>{true});
    QVERIFY(prompts.questions.isEmpty());
    // Lets events that the road left in the queue run first, so that a late close of the window or
    // the editor is seen by the checks below.
    QCoreApplication::processEvents();
    QVERIFY(editor->isVisible());
    QVERIFY(typedCell.holds(typed));
    QCOMPARE(QApplication::focusWidget(), typedCell.field);
    QCOMPARE(editor->selection(), QList<TypedObject *>{typedCell.object});
    // An empty answer means that the bytes are equal.
    QCOMPARE(OrvTest::firstDifference(original, typedCell.window->fileBytes()), QByteArray());

    // Escape drops it: the panel is still the file.
    QTest::keyClick(typedCell.field, Qt::Key_Escape);
    // Waits, since the editor may leave the cell only in a later turn of the event loop.
    QTRY_VERIFY(!table->indexWidget(typedCell.cell));
    QVERIFY(!editor->windowTitle().startsWith("*"));
    typedCell.window->action("E&xit")->trigger();
    QVERIFY(!editor->isVisible());
    QVERIFY(prompts.questions.isEmpty());
    // Still the one message from the road: neither Escape nor the second exit added another.
    QCOMPARE(prompts.messages.size(), 1);
}

// The corrected text is compared letter for letter with the cell of the reopened file, so it has
// to be written the way the table shows it, as in "50, 60" with its space.
void TestUntakenText::correctedTextIsSaved_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("corrected");
    QTest::newRow("size") << "element 3" << "size" << "50" << "50, 60";
    QTest::newRow("real") << "element 3" << "yMaximum" << "1,5" << "1.5";
    QTest::newRow("port name") << "input 2" << "name" << "level" << "heat";
}

// Follows a refusal with a correction in the same editor, then checks the value in the file and
// not just in the window.
void TestUntakenText::correctedTextIsSaved()
{
    QFETCH(QString, where);
    QFETCH(QString, property);
    QFETCH(QString, typed);
    QFETCH(QString, corrected);
    ScriptedPrompts prompts;
    TypedCell typedCell(where, property, typed);
    QVERIFY(typedCell.cellEditor);
    QTest::keyClick(typedCell.field, Qt::Key_Return);
    // Makes sure that the first text was really refused; without this the test could pass on a
    // cell that had closed and taken it.
    QCOMPARE(prompts.messages.size(), 1);
    // With everything selected, the first key typed replaces the refused text.
    QTest::keyClick(typedCell.field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(typedCell.field, corrected);
    QVERIFY(typedCell.window->confirmCellEditor(typedCell.field));
    typedCell.window->save();
    const std::unique_ptr<GUI> saved = typedCell.window->reopened();
    QVERIFY(saved);
    // The object is looked up again in the reopened panel, because typedCell.object belongs to the
    // panel in the window.
    QCOMPARE(cellText(objectAt(saved.get(), where), property), corrected);
    // The count has not moved, so the correction and the save raised no message.
    QCOMPARE(prompts.messages.size(), 1);
}

ORV_TEST_MAIN(TestUntakenText)

#include "tst_untakentext.moc"

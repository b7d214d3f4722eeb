// Port names bind elements to ports and name the ports' variables in
// generated code. In the designer window no two ports of one direction share
// a name and none goes without one: a rename that would break that stays in
// its cell with a message, a file that breaks it is reported on opening and
// not saved until its ports are renamed. Saved files are opened again.
#include "window/Editor.h"
#include "window/PortsTableWidget.h"


#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/Port.h"

#include "EditedPanel.h"
#include "EditorWindow.h"
#include "ScriptedPrompts.h"
#include "TestEnvironment.h"

#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QToolBox>
#include <QUndoStack>

#include <memory>

using LxTest::EditorWindow;
using LxTest::ScriptedPrompts;

namespace {

// The label shows the text port "msg", the needle the real port "temp".
const QByteArray Panel = "<inputs><port name='temp' type='real-input'/>"
                         "<port name='msg' type='string-input' size='16'/></inputs>"
                         "<outputs><port name='done' type='boolean-output'/></outputs>"
                         "<frame><size x='320' y='200'/>"
                         "<element type='text'><name>label</name><inputPort>msg</inputPort></element>"
                         "<element type='needle'><name>gauge</name><inputPort>temp</inputPort></element>"
                         "</frame>";

// Clicks the row of the input ports table, on its page of the side panel.
bool selectInput(Editor *editor, int row)
{
    editor->findChild<QToolBox *>("toolBox")->setCurrentIndex(1);
    auto *table = editor->findChild<PortsTableWidget *>("inputPortsWidget")->findChild<QTableWidget *>();
    const QRect cell = table->visualItemRect(table->item(row, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    return editor->selection() == QList<TypedObject *>{editor->gui()->inputPortsList()->ports().at(row)};
}

// Types the name into the property table's name cell and presses Return;
// an empty name clears the cell. A name that is not taken stays in the cell
// with its message, and Escape drops it.
bool typeName(Editor *editor, const QString &name)
{
    auto *table = editor->findChild<QTableView *>("tableView");
    const QModelIndexList rows =
        table->model()->match(table->model()->index(0, 0), Qt::DisplayRole, "name", 1, Qt::MatchExactly);
    if (rows.size() != 1)
        return false;
    const QModelIndex value = rows.first().siblingAtColumn(1);
    table->setCurrentIndex(value);
    table->edit(value);
    auto *field = table->indexWidget(value) ? table->indexWidget(value)->findChild<QLineEdit *>() : nullptr;
    if (!field)
        return false;
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, name);
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
    if (table->indexWidget(value) && field->text() == name)
        QTest::keyClick(field, Qt::Key_Escape);
    // The table commits and closes the editor from its event loop.
    return QTest::qWaitFor([&] { return !table->indexWidget(value); });
}

QStringList names(const PortsList *list)
{
    QStringList names;
    for (const Port *port : list->ports())
        names << port->name();
    return names;
}

} // namespace

class TestPortNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void renamingAnInput_data();
    void renamingAnInput();
    void fileWithPortsOfOneNameIsReportedAndNotSaved();
};

void TestPortNames::initTestCase()
{
    LxTest::prepareDesigner();
    LxTest::setDesignerIdentity();
}

void TestPortNames::renamingAnInput_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: the rename is taken
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("label"); // the port that the label shows
    QTest::newRow("name of another input")
        << 1 << "temp" << "Warning: Input port 2 \"msg\" is not renamed: it would have the name of input port 1."
        << QStringList{"temp", "msg"} << "msg";
    QTest::newRow("empty name") << 1 << "" << "Warning: Input port 2 \"msg\" is not renamed: it would have no name."
                                << QStringList{"temp", "msg"} << "msg";
    QTest::newRow("blank name") << 1 << "   "
                                << "Warning: Input port 2 \"msg\" is not renamed: it would have a blank name."
                                << QStringList{"temp", "msg"} << "msg";
    QTest::newRow("name of an output") << 1 << "done" << QString() << QStringList{"temp", "done"} << "done";
    QTest::newRow("new name") << 1 << "text" << QString() << QStringList{"temp", "text"} << "text";
    QTest::newRow("its own name") << 0 << "temp" << QString() << QStringList{"temp", "msg"} << "msg";
}

void TestPortNames::renamingAnInput()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QStringList, inputs);
    QFETCH(QString, label);
    ScriptedPrompts prompts;
    EditorWindow window(Panel);
    Editor *editor = window.editor();
    QVERIFY(selectInput(editor, row));
    QVERIFY(typeName(editor, typed));
    QCOMPARE(prompts.messages, message.isEmpty() ? QStringList() : QStringList{message});
    // A refused name leaves nothing to undo.
    const QStringList unchanged{"temp", "msg"};
    QCOMPARE(editor->undoStack()->canUndo(), names(editor->gui()->inputPortsList()) != unchanged);

    window.save();
    QCOMPARE(prompts.messages.size(), message.isEmpty() ? 0 : 1);
    const std::unique_ptr<GUI> saved = window.reopened();
    QVERIFY(saved);
    QCOMPARE(names(saved->inputPortsList()), inputs);
    QCOMPARE(saved->frame()->elements().at(0)->property("inputPort").value<InputPortRef>().name(), label);
    QCOMPARE(saved->frame()->elements().at(1)->property("inputPort").value<InputPortRef>().name(), QString("temp"));
}

// Such a file opens, since its ports can be renamed in the window; elements
// bound to a shared name show the first port of that name.
void TestPortNames::fileWithPortsOfOneNameIsReportedAndNotSaved()
{
    ScriptedPrompts prompts;
    EditorWindow window("<inputs><port name='temp' type='real-input'/>\n"
                        "<port name='temp' type='string-input' size='16'/>\n"
                        "<port name='' type='integer-input'/></inputs>\n"
                        "<outputs><port name='temp' type='real-output'/></outputs>\n"
                        "<frame><size x='320' y='200'/></frame>");
    Editor *editor = window.editor();
    QCOMPARE(prompts.messages,
             QStringList{"Warning: Ports of this file share a name or have none, so that elements may show or set "
                         "the wrong port; rename them before saving:\n" + window.path() + "\n\n" +
                         "Input port 2 \"temp\" at line 3 has the name of input port 1\n"
                         "Input port 3 at line 4 has no name"});
    QCOMPARE(names(editor->gui()->inputPortsList()), (QStringList{"temp", "temp", ""}));

    prompts.messages.clear();
    const QByteArray original = window.fileBytes();
    QVERIFY(selectInput(editor, 2));
    QVERIFY(typeName(editor, "level"));
    window.save();
    QCOMPARE(prompts.messages, QStringList{"Error: Unable to save GUI file:\n" + window.path() +
                                           "\nInput port 2 \"temp\" has the name of input port 1"});
    QCOMPARE(window.fileBytes(), original);

    prompts.messages.clear();
    QVERIFY(selectInput(editor, 1));
    QVERIFY(typeName(editor, "msg"));
    window.save();
    QCOMPARE(prompts.messages, QStringList());
    const std::unique_ptr<GUI> saved = window.reopened();
    QVERIFY(saved);
    QCOMPARE(names(saved->inputPortsList()), (QStringList{"temp", "msg", "level"}));
    QCOMPARE(names(saved->outputPortsList()), QStringList{"temp"});
}

ORV_TEST_MAIN(TestPortNames)

#include "tst_portnames.moc"

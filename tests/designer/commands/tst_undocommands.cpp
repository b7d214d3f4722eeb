/*
 * Runs the designer's commands on a small panel loaded from one text and judges them by the
 * panel's saved text. A typical test takes that text, pushes a command on the panel's QUndoStack,
 * which applies it at once, and lets a shared check step back and forward again. Other tests cover
 * edits that are refused, steps that merge or stay apart, the undo and redo texts, and commands
 * that reach an object which was deleted and brought back. Each test builds its own panel, so no
 * state passes from one test to the next.
 */
#include "commands/AddElementCommand.h"
#include "commands/AddPortCommand.h"
#include "commands/DeleteCommand.h"
#include "commands/MoveCommand.h"
#include "commands/SetPropertyCommand.h"

#include "Common/Coord2D.h"
#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/Port.h"

#include "EditedPanel.h"
#include "PanelFixtures.h"
#include "TestEnvironment.h"

#include <QColor>

using LxTest::EditedPanel;

namespace {

// Three elements and two input ports: enough to move, delete and restore
// objects in the middle of their lists.
const QByteArray ThreeElements = R"(
  <inputs>
    <port name="level" type="integer-input"/>
    <port name="status" type="string-input" size="8"/>
  </inputs>
  <frame>
    <name>Tank</name>
    <size x="400" y="300"/>
    <element type="text"><name>first</name><position x="10" y="10"/><size x="100" y="30"/>
      <initialText>one</initialText></element>
    <element type="filling-color-bar"><name>second</name><position x="20" y="50"/><size x="40" y="120"/>
      <inputPort>level</inputPort><fillColor red="1" green="2" blue="3" alpha="255"/></element>
    <element type="slider"><name>third</name><position x="200" y="50"/><size x="100" y="20"/>
      <maximum>50</maximum><value>20</value></element>
  </frame>
)";

// The stack owns the command from here on. A null command fails the test, but QVERIFY returns from
// this helper only: the calling test runs on with nothing pushed.
void push(QUndoStack *stack, QUndoCommand *command)
{
    QVERIFY(command);
    stack->push(command);
}

// Undo must give back the file before the edit and redo the file after it.
void checkUndoRedo(EditedPanel &panel, const QString &before)
{
    LxTest::flushDeletions();
    const QString after = panel.saved();
    // Without this a command that changes nothing would pass both comparisons below.
    QVERIFY(after != before);
    panel.stack()->undo();
    LxTest::flushDeletions();
    QCOMPARE(panel.saved(), before);
    panel.stack()->redo();
    LxTest::flushDeletions();
    QCOMPARE(panel.saved(), after);
}

} // namespace

// The class is declared in a .cpp file, so its Q_OBJECT code has to be included as the .moc file
// at the end.
class TestUndoCommands : public QObject
{
    Q_OBJECT

private slots:
    void setPropertyRefusesNoChange();
    void setPropertyUndoRedo();
    void setPropertyMerges();
    void setPropertyKeepsSeparateSteps_data();
    void setPropertyKeepsSeparateSteps();
    void moveRefusesLeavingTheList();
    void moveUndoRedo_data();
    void moveUndoRedo();
    void deleteRestoresAtItsPlace_data();
    void deleteRestoresAtItsPlace();
    void earlierCommandsFindRecreatedObject();
    void deleteMacroRestoresEveryObject();
    void addPortRedoMakesNewPort();
    void addElementGeometry();
    void addElementOfUnknownTypeAddsNothing();
};

// create() returns null instead of a command when there is nothing to do: no object, a property
// the object lacks, or a value equal to the current one. The name "first" and the position 10, 10
// are what the panel text gives element 0.
void TestUndoCommands::setPropertyRefusesNoChange()
{
    EditedPanel panel(ThreeElements);
    QVERIFY(panel.isLoaded());
    Element *first = panel.element(0);
    QVERIFY(!SetPropertyCommand::create(panel.gui(), nullptr, "name", QStringLiteral("x")));
    QVERIFY(!SetPropertyCommand::create(panel.gui(), first, "noSuchProperty", 1));
    QVERIFY(!SetPropertyCommand::create(panel.gui(), first, "name", QStringLiteral("first")));
    QVERIFY(!SetPropertyCommand::create(panel.gui(), first, "position", QVariant::fromValue(Coord2D(10, 10))));
    // Asking for a command must not put anything on the stack by itself.
    QCOMPARE(panel.stack()->count(), 0);
}

void TestUndoCommands::setPropertyUndoRedo()
{
    EditedPanel panel(ThreeElements);
    const QString before = panel.saved();
    push(panel.stack(), SetPropertyCommand::create(panel.gui(), panel.element(1), "name", QStringLiteral("bar")));
    QCOMPARE(panel.stack()->undoText(), QStringLiteral("Set name of Color Bar: bar"));
    checkUndoRedo(panel, before);
    // The text follows the value that was applied last.
    panel.stack()->undo();
    // The check ended redone, so this undo sets the name back to "second", and the redo text shows
    // that value rather than "bar".
    QCOMPARE(panel.stack()->redoText(), QStringLiteral("Set name of Color Bar: second"));
}

// Two changes of the same property of the same object make one step. Its undo goes from 220, 70
// straight to the loaded 200, 50 and skips 210, 60; as the check undoes once, it would fail if the
// steps had stayed apart.
void TestUndoCommands::setPropertyMerges()
{
    EditedPanel panel(ThreeElements);
    const QString before = panel.saved();
    Element *third = panel.element(2);
    push(panel.stack(), SetPropertyCommand::create(panel.gui(), third, "position", QVariant::fromValue(Coord2D(210, 60))));
    push(panel.stack(), SetPropertyCommand::create(panel.gui(), third, "position", QVariant::fromValue(Coord2D(220, 70))));
    QCOMPARE(panel.stack()->count(), 1);
    QCOMPARE(third->position(), Coord2D(220, 70));
    checkUndoRedo(panel, before);
}

// The first command sets "name" of element 2. Each row differs from it in one respect only, the
// object or the property, so each shows that this difference alone prevents merging.
void TestUndoCommands::setPropertyKeepsSeparateSteps_data()
{
    QTest::addColumn<int>("secondObject");
    QTest::addColumn<QByteArray>("secondProperty");
    QTest::newRow("other object") << 0 << QByteArray("name");
    QTest::newRow("other property") << 2 << QByteArray("objectName");
}

void TestUndoCommands::setPropertyKeepsSeparateSteps()
{
    QFETCH(int, secondObject);
    QFETCH(QByteArray, secondProperty);
    EditedPanel panel(ThreeElements);
    push(panel.stack(), SetPropertyCommand::create(panel.gui(), panel.element(2), "name", QStringLiteral("a")));
    // secondProperty is declared before panel and so outlives it, which keeps the pointer from
    // constData() valid as long as the panel exists.
    push(panel.stack(), SetPropertyCommand::create(panel.gui(), panel.element(secondObject), secondProperty.constData(),
                                                   QStringLiteral("b")));
    QCOMPARE(panel.stack()->count(), 2);
}

// The ends of both lists: element 0 is the first and element 2 the last of three, input 1 is the
// last of two. The frame can't move in either direction.
void TestUndoCommands::moveRefusesLeavingTheList()
{
    EditedPanel panel(ThreeElements);
    QVERIFY(!MoveCommand::create(panel.gui(), panel.element(0), -1));
    QVERIFY(!MoveCommand::create(panel.gui(), panel.element(2), +1));
    QVERIFY(!MoveCommand::create(panel.gui(), panel.gui()->frame(), -1));
    QVERIFY(!MoveCommand::create(panel.gui(), panel.gui()->frame(), +1));
    QVERIFY(!MoveCommand::create(panel.gui(), panel.input(1), +1));
}

void TestUndoCommands::moveUndoRedo_data()
{
    QTest::addColumn<bool>("port");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("text");
    QTest::newRow("element up") << false << 1 << -1 << "Move Color Bar: second up";
    QTest::newRow("element down") << false << 1 << +1 << "Move Color Bar: second down";
    QTest::newRow("port down") << true << 0 << +1 << "Move Integer: level down";
}

void TestUndoCommands::moveUndoRedo()
{
    QFETCH(bool, port);
    QFETCH(int, index);
    QFETCH(int, steps);
    QFETCH(QString, text);
    EditedPanel panel(ThreeElements);
    const QString before = panel.saved();
    // The cast gives both branches a common type; an element and a port pointer don't convert to
    // each other.
    TypedObject *object = port ? static_cast<TypedObject *>(panel.input(index)) : panel.element(index);
    push(panel.stack(), MoveCommand::create(panel.gui(), object, steps));
    QCOMPARE(panel.stack()->undoText(), text);
    // The index counts within the object's own list: element 1 moved by -1 is at 0, port 0 moved
    // by +1 is at 1.
    QCOMPARE(panel.gui()->refFromObject(object).index(), index + steps);
    checkUndoRedo(panel, before);
}

// Every row has objects behind the deleted one, so an undo that appended it to the end would
// change the order in the saved text and be noticed.
void TestUndoCommands::deleteRestoresAtItsPlace_data()
{
    QTest::addColumn<bool>("port");
    QTest::addColumn<int>("index");
    QTest::newRow("middle element") << false << 1;
    QTest::newRow("first element") << false << 0;
    QTest::newRow("first port") << true << 0;
}

void TestUndoCommands::deleteRestoresAtItsPlace()
{
    QFETCH(bool, port);
    QFETCH(int, index);
    EditedPanel panel(ThreeElements);
    const QString before = panel.saved();
    TypedObject *object = port ? static_cast<TypedObject *>(panel.input(index)) : panel.element(index);
    // Copied before the push, since the object must not be read once the command has deleted it.
    const QString label = object->name();
    push(panel.stack(), new DeleteCommand(panel.gui(), object));
    QVERIFY(panel.stack()->undoText().endsWith(label));
    checkUndoRedo(panel, before);
    // A second undo, after the redo in the check, shows that the object can be restored more than
    // once.
    panel.stack()->undo();
    QCOMPARE(panel.saved(), before);
}

// The colour command is older than the deletion, yet its undo and redo must work on the element
// that the deletion's undo brought back. A command that kept a plain pointer to the first object
// could not do that.
void TestUndoCommands::earlierCommandsFindRecreatedObject()
{
    EditedPanel panel(ThreeElements);
    const QString original = panel.saved();
    push(panel.stack(), SetPropertyCommand::create(panel.gui(), panel.element(1), "fillColor", QColor(9, 8, 7)));
    const QString coloured = panel.saved();
    push(panel.stack(), new DeleteCommand(panel.gui(), panel.element(1)));
    panel.stack()->undo();
    LxTest::flushDeletions();
    QCOMPARE(panel.saved(), coloured);
    panel.stack()->undo();
    QCOMPARE(panel.saved(), original);
    // The two redos colour the element and delete it again, which leaves two of three.
    panel.stack()->redo();
    panel.stack()->redo();
    LxTest::flushDeletions();
    QCOMPARE(panel.gui()->frame()->elements().size(), 2);
}

void TestUndoCommands::deleteMacroRestoresEveryObject()
{
    EditedPanel panel(ThreeElements);
    const QString before = panel.saved();
    panel.stack()->beginMacro(QStringLiteral("Delete"));
    // The pointers are collected before the first deletion, so the indexes still count the full
    // lists. Within the macro the three commands form one step, and its undo runs them in reverse
    // order. The deleted port is the one the remaining element names as its inputPort, so the
    // compared text covers that reference too.
    for (TypedObject *object : QList<TypedObject *>{panel.element(0), panel.element(2), panel.input(0)})
        push(panel.stack(), new DeleteCommand(panel.gui(), object));
    panel.stack()->endMacro();
    QCOMPARE(panel.gui()->frame()->elements().size(), 1);
    checkUndoRedo(panel, before);
}

void TestUndoCommands::addPortRedoMakesNewPort()
{
    EditedPanel panel(ThreeElements);
    const QString before = panel.saved();
    push(panel.stack(), new AddPortCommand(panel.gui(), QStringLiteral("real-input")));
    QCOMPARE(panel.stack()->undoText(), QStringLiteral("Add Real"));
    Port *added = panel.input(2);
    QVERIFY(added);
    // The command picks the name itself, so the test notes it to see that redo picks the same. The
    // port is fetched again afterwards, as undo has removed the one that added points to.
    const QString name = added->name();
    checkUndoRedo(panel, before);
    QVERIFY(panel.input(2));
    QCOMPARE(panel.input(2)->name(), name);
}

void TestUndoCommands::addElementGeometry()
{
    EditedPanel panel(ThreeElements);
    const QString before = panel.saved();
    Frame *frame = panel.gui()->frame();
    // With a null rectangle the slider gets a default size of 100 by 20; a real rectangle, as for
    // the panel below, sets position and size.
    push(panel.stack(), new AddElementCommand(frame, QStringLiteral("slider"), QRect()));
    QCOMPARE(panel.stack()->undoText(), QStringLiteral("Add Slider"));
    QCOMPARE(panel.element(3)->size(), Coord2D(100, 20));
    QCOMPARE(panel.element(3)->property("maximum").toInt(), 100);
    checkUndoRedo(panel, before);

    push(panel.stack(), new AddElementCommand(frame, QStringLiteral("panel"), QRect(QPoint(5, 6), QSize(30, 40))));
    // Index 4, because the check left the slider in place at index 3.
    QCOMPARE(panel.element(4)->position(), Coord2D(5, 6));
    QCOMPARE(panel.element(4)->size(), Coord2D(30, 40));
}

// Commands for unknown types can be pushed, and both their redo and their undo must leave the
// panel as it was. The shared check doesn't fit here, as it demands a changed text.
void TestUndoCommands::addElementOfUnknownTypeAddsNothing()
{
    EditedPanel panel(ThreeElements);
    const QString before = panel.saved();
    push(panel.stack(), new AddElementCommand(panel.gui()->frame(), QStringLiteral("no-such-type"), QRect(0, 0, 9, 9)));
    QCOMPARE(panel.saved(), before);
    panel.stack()->undo();
    LxTest::flushDeletions();
    QCOMPARE(panel.saved(), before);
    push(panel.stack(), new AddPortCommand(panel.gui(), QStringLiteral("no-such-port")));
    panel.stack()->undo();
    QCOMPARE(panel.saved(), before);
}

ORV_TEST_MAIN(TestUndoCommands)

#include "tst_undocommands.moc"

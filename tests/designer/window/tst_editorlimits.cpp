// The limits of panel files in the designer window: what the user types into
// the property table keeps its digits and is brought within what the reader
// opens, with the status bar naming the limit; what is inserted or dropped
// stays within them too, and a panel beyond them is not saved. Saved files
// are opened again.
#include "window/Editor.h"
#include "window/PaletteButton.h"

#include "commands/AddElementCommand.h"
#include "commands/SetPropertyCommand.h"
#include "panelfile/DoubleText.h"
#include "panelfile/PropertyValue.h"

#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/Port.h"

#include "DropOnCanvas.h"
#include "EditedPanel.h"
#include "EditorWindow.h"
#include "ScriptedPrompts.h"
#include "TestEnvironment.h"

#include <QAction>
#include <QGraphicsView>
#include <QLineEdit>
#include <QStatusBar>
#include <QUndoStack>

#include <memory>

using LxTest::EditorWindow;
using LxTest::objectAt;
using LxTest::ScriptedPrompts;

namespace {

// The input "a" leaves 777,208 bytes of one link frame to "b".
const QByteArray Panel = "<inputs><port name='a' type='string-input' size='16000000'/>"
                         "<port name='b' type='string-input' size='8'/></inputs>"
                         "<frame><name>F</name><size x='400' y='300'/>"
                         "<element type='text'><name>title</name><position x='10' y='10'/><size x='100' y='30'/></element>"
                         "<element type='plot'><name>trend</name><position x='10' y='50'/><size x='200' y='150'/>"
                         "</element>"
                         "<element type='slider'><name>level</name><position x='250' y='50'/><size x='30' y='100'/>"
                         "</element></frame>";

// As the panel file holds it.
QString valueText(const TypedObject *object, const QString &property)
{
    // A name that the object does not have gives an invalid QVariant, which ends as an empty text
    // below, so a misspelt property shows up as a failed comparison and not as a crash.
    const QVariant value = object->property(qPrintable(property));
    // Doubles must be caught before the general toString() at the end, because the digits compared
    // here have to be those of doubleText(), such as 4.94065645841247e-324.
    if (value.userType() == QMetaType::Double)
        return doubleText(value.toDouble());
    // Sizes and positions both come out here as one pair in the form the rows use: an element 390
    // wide and 290 high reads "390, 290".
    if (value.canConvert<Coord2D>())
        return QStringLiteral("%1, %2").arg(value.value<Coord2D>().x()).arg(value.value<Coord2D>().y());
    return value.toString();
}

// Finds the action by the type kept in its data, not by its visible text, and returns the first
// match. The callers trigger the result without a check, so the type passed must be one that an
// action of the window carries.
QAction *insertAction(const Editor *editor, const QString &type)
{
    for (QAction *action : editor->findChildren<QAction *>()) {
        if (action->data().toString() == type)
            return action;
    }
    return nullptr;
}

// Builds a frame of the given number of bare elements, with neither name, position nor size, so
// that a test can start right below the limit on their number.
QByteArray elements(int count)
{
    return "<frame><size x='400' y='300'/>" + QByteArray("<element type='panel'/>").repeated(count) + "</frame>";
}

} // namespace

// Qt Test runs each slot that has a partner ending in _data once for each row of it. Each test
// builds its own window and prompts, so no row sees what another one typed, inserted or saved.
class TestEditorLimits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void typedValuesStayWithinTheLimits_data();
    void typedValuesStayWithinTheLimits();
    void realsKeepTheirDigits_data();
    void realsKeepTheirDigits();
    void fullFrameTakesNoMoreElements();
    void fullPortsTakeNoMorePorts();
    void saveRefusesWhatTheReaderRefuses_data();
    void saveRefusesWhatTheReaderRefuses();
};

void TestEditorLimits::initTestCase()
{
    LxTest::prepareDesigner();
    LxTest::setDesignerIdentity();
}

// The columns give the object, its property, the keys typed, the value expected in the saved file
// and the note expected in the status bar. An empty status means that the number was within its
// range and nothing may be said.
void TestEditorLimits::typedValuesStayWithinTheLimits_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("status");
    QTest::newRow("plot scroll window") << "element 2" << "scrollWindow" << "1500000" << "1000000"
                                        << "\"scrollWindow\" is at most 1000000: 1500000 became 1000000.";
    QTest::newRow("plot scroll window at the limit") << "element 2" << "scrollWindow" << "1000000" << "1000000" << "";
    // The limit is what the first input leaves of the 16777212 bytes that the ports of one
    // direction may hold: 16777212 - 16000000 = 777212. It moves with the size of "a" in the panel
    // above.
    QTest::newRow("text port length") << "input 2" << "length" << "17000000" << "777212"
                                      << "\"length\" is at most 777212: 17000000 became 777212.";
    QTest::newRow("text port length filling the frame") << "input 2" << "length" << "777212" << "777212" << "";
    QTest::newRow("text port length of none") << "input 2" << "length" << "0" << "1"
                                              << "\"length\" is at least 1: 0 became 1.";
    // The largest size depends on where the element stands: at 10, 10 in a frame of 400 x 300 it
    // is 400 - 10 = 390 by 300 - 10 = 290. Both halves of the pair are limited, so the note has
    // two sentences.
    QTest::newRow("element size") << "element 1" << "size" << "20000, 20000" << "390, 290"
                                   << "\"size\" width is at most 390: 20000 became 390. "
                                      "\"size\" height is at most 290: 20000 became 290.";
    QTest::newRow("element size filling the frame") << "element 1" << "size" << "390, 290" << "390, 290" << "";
    // Here the size is kept and the position gives way: the title is 100 x 30, so the furthest it
    // can stand is 400 - 100 = 300 and 300 - 30 = 270. Typing the largest int also shows that
    // adding the size to it does not spoil the limit.
    QTest::newRow("element position") << "element 1" << "position" << "2147483647, 2147483647" << "300, 270"
                                      << "\"position\" x is at most 300: 2147483647 became 300. "
                                         "\"position\" y is at most 270: 2147483647 became 270.";
    // Only x is out of range, so only x is changed and named; y stays at the 20 that was typed.
    QTest::newRow("element position left of the frame") << "element 1" << "position" << "-5, 20" << "0, 20"
                                                         << "\"position\" x is at least 0: -5 became 0.";
    QTest::newRow("frame size") << "frame" << "size" << "16385, 300" << "16384, 300"
                                << "\"size\" width is at most 16384: 16385 became 16384.";
    QTest::newRow("element size of none") << "element 1" << "size" << "0, -3" << "1, 1"
                                        << "\"size\" width is at least 1: 0 became 1. "
                                           "\"size\" height is at least 1: -3 became 1.";
    // The typed number does not fit an int at all, so it has to be compared with the range before
    // it is narrowed; the result is the lowest int.
    QTest::newRow("beyond a whole number") << "element 3" << "minimum" << "-99999999999" << "-2147483648"
                                           << "\"minimum\" is at least -2147483648: -99999999999 became "
                                              "-2147483648.";
    // A real too small for a double is its nearest double: 0 (of no sign),
    // or a subnormal, which is no 0.
    const QString tiny = "\"yMaximum\" holds no number nearer to 0 than 4.94065645841247e-324: %1 became %2.";
    QTest::newRow("real below a double") << "element 2" << "yMaximum" << "1e-400" << "0" << tiny.arg("1e-400", "0");
    // This is -1e-400 written another way. The stored text is "0" and not "-0", while the note
    // still quotes the number as it was typed.
    QTest::newRow("negative real below a double") << "element 2" << "yMaximum" << "-0.0001e-396" << "0"
                                                  << tiny.arg("-0.0001e-396", "0");
    // The digits are all zero, so the number is exactly 0 whatever its exponent; nothing was lost
    // and no note is due.
    QTest::newRow("zero with a small exponent") << "element 2" << "yMaximum" << "0.000e-400" << "0" << "";
    // 5e-324 rounds to the smallest subnormal double, whose text to 15 digits is the stored value.
    // It is another spelling of the same double, hence no note.
    QTest::newRow("subnormal real") << "element 2" << "yMaximum" << "5e-324" << "4.94065645841247e-324" << "";
}

// One rule for every number cell and every port field: a number beyond its
// range becomes the nearest limit, and the status bar names it.
void TestEditorLimits::typedValuesStayWithinTheLimits()
{
    QFETCH(QString, where);
    QFETCH(QString, property);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, status);
    ScriptedPrompts prompts;
    EditorWindow window(Panel);
    Editor *editor = window.editor();
    // The selection comes first, since the cell opened next belongs to the object that is
    // selected.
    editor->setSelection(objectAt(editor->gui(), where));
    QWidget *field = window.openCellEditor(property);
    QVERIFY(field);
    // Selecting the whole text makes the typed keys replace the value shown; otherwise they would
    // be added to it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, typed);
    QVERIFY(window.confirmCellEditor(field));
    window.save();
    // Bringing a number within its range is told in the status bar alone: neither the edit nor the
    // save may raise a message.
    QVERIFY(prompts.messages.isEmpty());

    // The value is read from the file opened again and not from the editor, so the row also proves
    // that the reader accepts what was stored.
    const std::unique_ptr<GUI> reopened = window.reopened();
    QVERIFY(reopened);
    QCOMPARE(valueText(objectAt(reopened.get(), where), property), stored);
    // Checked after the save on purpose: saving must not wipe or replace the note on the edit.
    QCOMPARE(editor->statusBar()->currentMessage(), status);

    // The note speaks of that edit: once it is undone, or another object is
    // shown, the status bar no longer says it.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->statusBar()->currentMessage(), QString());
    // Redo brings the edit back, and the note is then shown again by hand, so that the change of
    // selection is what has to clear it.
    QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
    editor->statusBar()->showMessage(status);
    editor->setSelection(objectAt(editor->gui(), "frame"));
    QCOMPARE(editor->statusBar()->currentMessage(), QString());
}

void TestEditorLimits::realsKeepTheirDigits_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");
    // Every real property of every element type.
    for (const Type &type : Element::elementTypes()) {
        // An instance is needed because metaObject() is virtual and gives the properties of the
        // element's real class. The pointer owns the element and deletes it at the end of each
        // round.
        const std::unique_ptr<Element> element(Element::createElement(type.typeName));
        for (const QMetaProperty &property : TypedObject::propertiesList(element->metaObject())) {
            if (propertyValueKind(property) != PropertyValueKind::Double)
                continue;
            // The first value would vanish if rounded to two or three decimals, the second would
            // lose its last digit at two, and the third has 15 significant digits, as many as a
            // double is sure to keep.
            for (const char *value : {"0.0001", "0.125", "-123456.789012345"}) {
                QTest::addRow("%s %s %s", qPrintable(type.typeName), property.name(), value)
                    << type.typeName << QString(property.name()) << QString(value);
            }
        }
    }
}

// Opened and confirmed without typing, a real stays as it is; the editor
// shows all its digits and takes all that are typed.
void TestEditorLimits::realsKeepTheirDigits()
{
    QFETCH(QString, type);
    QFETCH(QString, property);
    QFETCH(QString, value);
    // Again 15 significant digits, but 18 decimals, so an editor that limits the number of
    // decimals would cut it.
    const QString typed = "0.000123456789012345";
    ScriptedPrompts prompts;
    // A plot's range is editable in the manual scale only.
    const QString scale = type == "plot" ? "<yScaleType>Manual</yScaleType>" : "";
    // The property's name serves as the tag, so %3 stands in both the opening and the closing one.
    // For types other than the plot, %2 is filled with nothing.
    const QByteArray content = QString("<frame><size x='400' y='300'/><element type='%1'><name>e</name>"
                                       "<position x='10' y='10'/><size x='200' y='150'/>%2<%3>%4</%3></element>"
                                       "</frame>")
                                   .arg(type, scale, property, value)
                                   .toUtf8();
    EditorWindow window(content);
    Editor *editor = window.editor();
    QVERIFY(editor->gui());
    // Makes sure that opening the file kept the digits, so that a failure further down lies with
    // the cell editor.
    QCOMPARE(valueText(editor->gui()->frame()->elements().first(), property), value);
    editor->setSelection(editor->gui()->frame()->elements().first());
    QWidget *field = window.openCellEditor(property);
    QVERIFY(field);
    auto *text = qobject_cast<QLineEdit *>(field);
    QVERIFY(text);
    QCOMPARE(text->text(), value);
    QVERIFY(window.confirmCellEditor(field));
    // The title starts with a star while there are unsaved changes. Confirming an untouched value
    // must not count as one, even if its text was turned into a double and back.
    QVERIFY(!editor->windowTitle().startsWith("*"));
    QCOMPARE(valueText(editor->gui()->frame()->elements().first(), property), value);

    field = window.openCellEditor(property);
    QVERIFY(field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, typed);
    QVERIFY(window.confirmCellEditor(field));
    window.save();
    const std::unique_ptr<GUI> reopened = window.reopened();
    QVERIFY(reopened);
    QCOMPARE(valueText(reopened->frame()->elements().first(), property), typed);
    QVERIFY(prompts.messages.isEmpty());
}

// Insert and palette drops stop at the most elements a file holds; an
// element added past them by any other road is not saved.
void TestEditorLimits::fullFrameTakesNoMoreElements()
{
    ScriptedPrompts prompts;
    // One below the limit: the first trigger makes 2000 elements and the second is refused, which
    // is why exactly one warning is expected.
    EditorWindow window(elements(1999));
    Editor *editor = window.editor();
    QAction *rectangle = insertAction(editor, "panel");
    rectangle->trigger();
    rectangle->trigger();
    QCOMPARE(prompts.messages, QStringList{"Warning: No element is added: the frame holds 2000 elements, the most "
                                           "a panel file may hold."});

    LxTest::DropOnCanvas drops(editor->findChild<QGraphicsView *>("graphicsView"));
    drops.target = QPointF(200, 150);
    for (PaletteButton *button : editor->findChildren<PaletteButton *>()) {
        if (button->text() == "Rectangle")
            QTest::mouseClick(button, Qt::LeftButton);
    }
    // Still 2000 after the click on the palette button, whose drop on the canvas meets the same
    // limit as the insert action.
    QCOMPARE(editor->gui()->frame()->elements().size(), 2000);
    window.save();
    const std::unique_ptr<GUI> reopened = window.reopened();
    QVERIFY(reopened);
    QCOMPARE(reopened->frame()->elements().size(), 2000);

    // Kept for comparison, as the refused save below must leave the bytes of the last good file in
    // place.
    const QByteArray saved = window.fileBytes();
    // Drops the warning about the insert action and whatever the palette drop reported, so that
    // the next comparison sees the message of the save alone.
    prompts.messages.clear();
    // The undo stack takes ownership of the command and runs it on being pushed, so the frame
    // holds 2001 elements from here on.
    editor->undoStack()->push(new AddElementCommand(editor->gui()->frame(), "text", QRect()));
    window.save();
    QCOMPARE(prompts.messages, QStringList{"Error: Unable to save GUI file:\n" + window.path() +
                                           "\nElement 2001 is more than the 2000 elements a frame may hold"});
    QCOMPARE(window.fileBytes(), saved);
}

// The input ports hold 8 bytes less than a frame leaves beside its word: a
// real port fits, a boolean port then no more; the outputs have their own
// frame.
void TestEditorLimits::fullPortsTakeNoMorePorts()
{
    ScriptedPrompts prompts;
    // 16777204 + 8 = 16777212, so the real port fills the inputs to the last byte and even the
    // smallest port after it has to be refused.
    EditorWindow window("<inputs><port name='text' type='string-input' size='16777204'/></inputs><frame/>");
    Editor *editor = window.editor();
    insertAction(editor, "real-input")->trigger();
    insertAction(editor, "boolean-input")->trigger();
    // Succeeds although the inputs are full, because each direction is counted by itself; the
    // single warning below therefore belongs to the boolean input.
    insertAction(editor, "boolean-output")->trigger();
    QCOMPARE(prompts.messages, QStringList{"Warning: No port is added: the ports of one direction may hold 16777212 "
                                           "bytes, and a new port would make them larger."});
    window.save();
    const std::unique_ptr<GUI> reopened = window.reopened();
    QVERIFY(reopened);
    QCOMPARE(reopened->inputPortsList()->ports().size(), 2);
    QCOMPARE(reopened->inputPortsList()->totalByteSize(), 16777212);
    QCOMPARE(reopened->outputPortsList()->ports().size(), 1);
}

void TestEditorLimits::saveRefusesWhatTheReaderRefuses_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("reason");
    QTest::newRow("plot scroll window") << "element 2" << "scrollWindow" << QVariant(1500000)
                                        << "Property \"scrollWindow\" of element 2 \"trend\" is 1500000, larger than 1000000";
    // 16000000 + 777213 = 16777213, one more than the ports may hold. The row for 777212 among the
    // typed values is its counterpart on the allowed side.
    QTest::newRow("text port length one byte past a frame")
        << "input 2" << "length" << QVariant(777213) << "Port \"b\" makes the input ports larger than 16777212 bytes";
    // The first input is already called "a"; the message names the port by its position as well,
    // since the name alone would fit both.
    QTest::newRow("port name taken") << "input 2" << "name" << QVariant("a")
                                     << "Input port 2 \"a\" has the name of input port 1";
    QTest::newRow("port without name") << "input 2" << "name" << QVariant(QString()) << "Input port 2 has no name";
}

// The editors offer no such value: a command set straight on the undo stack
// stands for any road that might.
void TestEditorLimits::saveRefusesWhatTheReaderRefuses()
{
    QFETCH(QString, where);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(QString, reason);
    ScriptedPrompts prompts;
    EditorWindow window(Panel);
    Editor *editor = window.editor();
    const QByteArray original = window.fileBytes();
    TypedObject *object = objectAt(editor->gui(), where);
    const QMetaObject *type = object->metaObject();
    // The name is taken from the meta-object, where it lives as long as the program. The pointer
    // from qPrintable() is valid only within its own statement, while the command stays on the
    // undo stack.
    const char *name = type->property(type->indexOfProperty(qPrintable(property))).name();
    editor->undoStack()->push(SetPropertyCommand::create(editor->gui(), object, name, value));
    window.save();
    QCOMPARE(prompts.messages, QStringList{"Error: Unable to save GUI file:\n" + window.path() + "\n" + reason});
    QCOMPARE(window.fileBytes(), original);
    // A refused save must leave the document marked as changed, or the user could close the window
    // believing that the work is on disk.
    QVERIFY(editor->windowTitle().startsWith("*"));
}

ORV_TEST_MAIN(TestEditorLimits)

#include "tst_editorlimits.moc"

// The number cells of the property table in the designer window: Up, Down
// and the mouse wheel step the value by one, from what the cell shows or the
// text typed, within the property's limits, a real as a decimal sum with
// every digit kept; a real cell takes no infinity and no "not a number". A
// zero is taken without a sign, a number beyond its limit is named as typed.
// Saved files are opened again.
#include "window/Editor.h"

#include "panelfile/DoubleText.h"

#include "Common/TypedObject.h"
#include "GUI/GUI.h"

#include "EditedPanel.h"
#include "EditorWindow.h"
#include "ScriptedPrompts.h"
#include "TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableView>
#include <QWheelEvent>

#include <limits>
#include <memory>

using LxTest::EditorWindow;
using LxTest::objectAt;
using LxTest::ScriptedPrompts;

namespace {

// Element 1 is the plot, with scrollWindow as its whole number at 200 and yMaximum as its real at
// 0.125; input 1 is the string port. The rows of keysAndWheelStep_data count their steps from
// these values, so a change here changes their expected texts.
const QByteArray Panel = "<inputs><port name='s' type='string-input' size='1'/></inputs>"
                         "<frame><name>F</name><size x='400' y='300'/>"
                         "<element type='plot'><name>trend</name><position x='10' y='50'/><size x='200' y='150'/>"
                         "<scrollWindow>200</scrollWindow><yScaleType>Manual</yScaleType>"
                         "<yMaximum>0.125</yMaximum></element></frame>";

// A needle at 5 and a slider of the whole range of int.
const QByteArray NeedleAndSlider =
    "<frame><size x='400' y='300'/>"
    "<element type='needle'><position x='10' y='10'/><size x='100' y='100'/><initialValue>5</initialValue></element>"
    "<element type='slider'><position x='200' y='10'/><size x='30' y='100'/><minimum>-2147483648</minimum>"
    "<maximum>2147483647</maximum></element></frame>";

// As the panel file holds it.
QString valueText(const TypedObject *object, const QString &property)
{
    // The pointer from qPrintable lives only until the end of this statement, which is long enough
    // for the lookup.
    const QVariant value = object->property(qPrintable(property));
    // A double goes through doubleText rather than QVariant's own conversion, so that it compares
    // digit for digit with the expected text of a real.
    return value.userType() == QMetaType::Double ? doubleText(value.toDouble()) : value.toString();
}

// The angle is in eighths of a degree, as Qt counts it: 120 is one notch and a positive angle
// steps up.
void turnWheel(QWidget *widget, int angle)
{
    const QPointF centre = QRectF(widget->rect()).center();
    // The pixel delta stays empty, so only the angle delta can tell the receiver how far the wheel
    // turned.
    QWheelEvent event(centre, QPointF(widget->mapToGlobal(centre.toPoint())), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers before it returns and does not take the event over, so an event on the
    // stack will do and the caller can look at the field at once.
    QApplication::sendEvent(widget, &event);
}

} // namespace

// The tests run on data rows, and each row opens a window of its own, so no edit reaches the next
// row. A value is followed from the open cell into the panel and, where it is taken, through a
// save into a file opened again.
class TestNumberCells : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keysAndWheelStep_data();
    void keysAndWheelStep();
    void realsAreFinite_data();
    void realsAreFinite();
    void typedNumbersAreTakenAsSaid_data();
    void typedNumbersAreTakenAsSaid();
};

void TestNumberCells::initTestCase()
{
    LxTest::prepareDesigner();
    LxTest::setDesignerIdentity();
}

void TestNumberCells::keysAndWheelStep_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("property");
    // Typed before the steps; nothing when empty.
    QTest::addColumn<QString>("typed");
    // "up", "down", or "wheel ANGLE" (120 a notch), separated by commas.
    QTest::addColumn<QString>("steps");
    // Expected twice: as the text of the open cell after the last step, and as the value in the
    // saved file.
    QTest::addColumn<QString>("stepped");
    QTest::newRow("whole up") << "element 1" << "scrollWindow" << "" << "up" << "201";
    QTest::newRow("whole down") << "element 1" << "scrollWindow" << "" << "down" << "199";
    QTest::newRow("whole wheel") << "element 1" << "scrollWindow" << "" << "wheel 120" << "201";
    // One event of two notches makes two steps: 200 becomes 198.
    QTest::newRow("whole wheel back two") << "element 1" << "scrollWindow" << "" << "wheel -240" << "198";
    // Half a notch is kept until it adds up: 60 and 60 make 120, one step from 200 to 201.
    QTest::newRow("whole wheel in halves") << "element 1" << "scrollWindow" << "" << "wheel 60, wheel 60" << "201";
    // The steps start from the typed text, which is not confirmed yet: 41, 42, 43, 42, 43.
    QTest::newRow("whole typed") << "element 1" << "scrollWindow" << "41" << "up, up, down, up" << "43";
    // The first step reaches the limit of 1000000 and the second leaves it there; the next row
    // does the same at the lower limit of 1.
    QTest::newRow("whole at its largest") << "element 1" << "scrollWindow" << "999999" << "up, up" << "1000000";
    QTest::newRow("whole at its smallest") << "input 1" << "length" << "2" << "down, down" << "1";
    QTest::newRow("real up") << "element 1" << "yMaximum" << "" << "up" << "1.125";
    // Steps go through zero and keep the fraction: 0.125, -0.875, -1.875.
    QTest::newRow("real down") << "element 1" << "yMaximum" << "" << "down, down" << "-1.875";
    QTest::newRow("real wheel") << "element 1" << "yMaximum" << "" << "wheel -120" << "-0.875";
    // A decimal step, whatever the sum of the doubles.
    QTest::newRow("real up and down") << "element 1" << "yMaximum" << "0.1" << "up, down" << "0.1";
    // 2.675 has no exact double, so a sum that shows its binary error would not read 3.675.
    QTest::newRow("real of three places") << "element 1" << "yMaximum" << "2.675" << "up" << "3.675";
    // Three notches up and one down: -0.3 becomes 2.7, then 1.7.
    QTest::newRow("real wheel of places") << "element 1" << "yMaximum" << "-0.3" << "wheel 360, wheel -120" << "1.7";
    // The exponent form is read as 0.0015 and the result is written in plain digits: 1.0015,
    // 2.0015, 1.0015.
    QTest::newRow("real in exponent form") << "element 1" << "yMaximum" << "1.5E-3" << "up, up, down" << "1.0015";
    QTest::newRow("real of many digits") << "element 1" << "yMaximum" << "-123456.789012345" << "up"
                                         << "-123455.789012345";
    // At either end of the range of double a further step leaves the text as it was. The text
    // comes from doubleText because the file value is compared in that form too.
    const QString largest = doubleText(std::numeric_limits<double>::max());
    QTest::newRow("real at the largest") << "element 1" << "yMaximum" << largest << "up" << largest;
    QTest::newRow("real at the lowest") << "element 1" << "yMaximum" << "-" + largest << "down" << "-" + largest;
}

void TestNumberCells::keysAndWheelStep()
{
    QFETCH(QString, where);
    QFETCH(QString, property);
    QFETCH(QString, typed);
    QFETCH(QString, steps);
    QFETCH(QString, stepped);
    ScriptedPrompts prompts;
    EditorWindow window(Panel);
    Editor *editor = window.editor();
    auto *table = editor->findChild<QTableView *>("tableView");
    editor->setSelection(objectAt(editor->gui(), where));
    auto *field = qobject_cast<QLineEdit *>(window.openCellEditor(property));
    // The cast gives null when the cell opened no line edit; the test ends here rather than send
    // keys to nothing.
    QVERIFY(field);
    const QModelIndex cell = table->currentIndex();
    if (!typed.isEmpty()) {
        // Selecting all first makes the typed text replace the value shown instead of joining it.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, typed);
    }
    // The separator includes the space, so a single step such as "up" comes out as a list of one.
    for (const QString &step : steps.split(", ")) {
        if (step == "up")
            QTest::keyClick(field, Qt::Key_Up);
        else if (step == "down")
            QTest::keyClick(field, Qt::Key_Down);
        else
            turnWheel(field, step.section(' ', 1).toInt());
        // A step must not commit or close the cell: the same field has to be open still, or the
        // later steps would go to a widget no longer in use.
        QCOMPARE(table->indexWidget(cell), field);
    }
    // Checked before the edit is confirmed, so this is the text the steps made and not one
    // formatted anew by the table.
    QCOMPARE(field->text(), stepped);
    QVERIFY(window.confirmCellEditor(field));
    window.save();
    const std::unique_ptr<GUI> reopened = window.reopened();
    QVERIFY(reopened);
    QCOMPARE(valueText(objectAt(reopened.get(), where), property), stepped);
    QVERIFY(prompts.messages.isEmpty());
}

void TestNumberCells::realsAreFinite_data()
{
    QTest::addColumn<QString>("typed");
    // The message spells the value in its own way: without outer spaces, in lower case and without
    // a plus sign, so "+INF" is named inf.
    QTest::addColumn<QString>("named");
    QTest::newRow("not a number") << "nan" << "nan";
    QTest::newRow("not a number, capitals") << " NaN " << "nan";
    QTest::newRow("infinity") << "inf" << "inf";
    QTest::newRow("signed infinity") << "+INF" << "inf";
    QTest::newRow("negative infinity") << "-inf" << "-inf";
}

// The editor keeps the text and says why; Escape drops it, and there is
// nothing to save.
void TestNumberCells::realsAreFinite()
{
    QFETCH(QString, typed);
    QFETCH(QString, named);
    ScriptedPrompts prompts;
    EditorWindow window(Panel);
    Editor *editor = window.editor();
    editor->setSelection(objectAt(editor->gui(), "element 1"));
    auto *field = qobject_cast<QLineEdit *>(window.openCellEditor("yMaximum"));
    QVERIFY(field);
    auto *table = editor->findChild<QTableView *>("tableView");
    const QModelIndex cell = table->currentIndex();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, typed);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(prompts.messages,
             QStringList{"Warning: \"yMaximum\" takes a finite number: " + named + " is not taken."});
    // Return could close the editor from the event loop; running the pending events first makes
    // the next check notice that.
    QCoreApplication::processEvents();
    QCOMPARE(table->indexWidget(cell), field);
    QCOMPARE(field->text(), typed);
    QTest::keyClick(field, Qt::Key_Escape);
    // The editor closes from the event loop after Escape, so this waits for both conditions
    // instead of testing them once.
    QTRY_VERIFY(!table->indexWidget(cell) && !window.action("Save")->isEnabled());
    QCOMPARE(valueText(objectAt(editor->gui(), "element 1"), "yMaximum"), QString("0.125"));
    QVERIFY(!editor->windowTitle().startsWith("*"));
}

void TestNumberCells::typedNumbersAreTakenAsSaid_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("taken"); // as the table shows it
    QTest::addColumn<QString>("status");
    // Beyond the range of a 64-bit integer, so the limits must work on the number as typed and not
    // on one already wrapped or cut.
    const QString huge = "99999999999999999999999999";
    QTest::newRow("needle at -0") << "element 1" << "initialValue" << "-0" << "0" << "";
    QTest::newRow("needle at -0.0e5") << "element 1" << "initialValue" << "-0.0e5" << "0" << "";
    // The smallest double above zero is about 4.9e-324, so -1e-400 can only become 0. Unlike a
    // typed -0, this loses something and the status bar says so.
    QTest::newRow("needle below a double") << "element 1" << "initialValue" << "-1e-400" << "0"
                                           << "\"initialValue\" holds no number nearer to 0 than "
                                              "4.94065645841247e-324: -1e-400 became 0.";
    // The slider spans the whole range of int. The minimum stops at the maximum, 2147483647, which
    // leaves one value allowed and takes the slider's value from 0 with it; the next row is the
    // mirror image.
    QTest::newRow("minimum beyond a qint64") << "element 2" << "minimum" << huge << "2147483647"
                                             << "\"minimum\" is at most 2147483647: " + huge + " became 2147483647. "
                                                "\"minimum\" moved \"value\": 0 became 2147483647.";
    QTest::newRow("maximum below a qint64") << "element 2" << "maximum" << "-" + huge << "-2147483648"
                                            << "\"maximum\" is at least -2147483648: -" + huge
                                                   + " became -2147483648. \"maximum\" moved \"value\": 0 became "
                                                     "-2147483648.";
    // Only y is limited, to 200, which is the frame height of 300 less the needle's height of 100.
    // The plus sign of x is dropped without a note.
    QTest::newRow("position beyond a qint64") << "element 1" << "position" << "+7, " + huge << "7, 200"
                                              << "\"position\" y is at most 200: " + huge + " became 200.";
}

// What the table shows and the status bar says is what the file holds and
// opens with, unmodified.
void TestNumberCells::typedNumbersAreTakenAsSaid()
{
    QFETCH(QString, where);
    QFETCH(QString, property);
    QFETCH(QString, typed);
    QFETCH(QString, taken);
    QFETCH(QString, status);
    ScriptedPrompts prompts;
    EditorWindow window(NeedleAndSlider);
    Editor *editor = window.editor();
    editor->setSelection(objectAt(editor->gui(), where));
    QVERIFY(window.typeIntoCell(property, typed));
    QCOMPARE(LxTest::cellText(objectAt(editor->gui(), where), property), taken);
    QCOMPARE(editor->statusBar()->currentMessage(), status);
    window.save();

    // A second window, not just the loaded panel, because its marks also show whether opening the
    // file changed anything.
    const std::unique_ptr<EditorWindow> reopened = EditorWindow::onCopyOf(window.path());
    QCOMPARE(LxTest::cellText(objectAt(reopened->editor()->gui(), where), property), taken);
    QCOMPARE(reopened->modifiedMarks(), QString());
    QCOMPARE(prompts.messages, QStringList());
}

ORV_TEST_MAIN(TestNumberCells)

#include "tst_numbercells.moc"

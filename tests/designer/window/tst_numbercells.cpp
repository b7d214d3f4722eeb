// The number cells of the property table in the designer window: Up, Down
// and the mouse wheel step the value by one, from what the cell shows or the
// text typed, within the property's limits, a real as a decimal sum with
// every digit kept; a real cell takes no infinity and no "not a number".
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
#include <QTableView>
#include <QWheelEvent>

#include <limits>
#include <memory>

using LxTest::EditorWindow;
using LxTest::objectAt;
using LxTest::ScriptedPrompts;

namespace {

const QByteArray Panel = "<inputs><port name='s' type='string-input' size='1'/></inputs>"
                         "<frame><name>F</name><size x='400' y='300'/>"
                         "<element type='plot'><name>trend</name><position x='10' y='50'/><size x='200' y='150'/>"
                         "<scrollWindow>200</scrollWindow><yScaleType>Manual</yScaleType>"
                         "<yMaximum>0.125</yMaximum></element></frame>";

// As the panel file holds it.
QString valueText(const TypedObject *object, const QString &property)
{
    const QVariant value = object->property(qPrintable(property));
    return value.userType() == QMetaType::Double ? doubleText(value.toDouble()) : value.toString();
}

void turnWheel(QWidget *widget, int angle)
{
    const QPointF centre = QRectF(widget->rect()).center();
    QWheelEvent event(centre, QPointF(widget->mapToGlobal(centre.toPoint())), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TestNumberCells : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keysAndWheelStep_data();
    void keysAndWheelStep();
    void realsAreFinite_data();
    void realsAreFinite();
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
    QTest::addColumn<QString>("stepped");
    QTest::newRow("whole up") << "element 1" << "scrollWindow" << "" << "up" << "201";
    QTest::newRow("whole down") << "element 1" << "scrollWindow" << "" << "down" << "199";
    QTest::newRow("whole wheel") << "element 1" << "scrollWindow" << "" << "wheel 120" << "201";
    QTest::newRow("whole wheel back two") << "element 1" << "scrollWindow" << "" << "wheel -240" << "198";
    QTest::newRow("whole wheel in halves") << "element 1" << "scrollWindow" << "" << "wheel 60, wheel 60" << "201";
    QTest::newRow("whole typed") << "element 1" << "scrollWindow" << "41" << "up, up, down, up" << "43";
    QTest::newRow("whole at its largest") << "element 1" << "scrollWindow" << "999999" << "up, up" << "1000000";
    QTest::newRow("whole at its smallest") << "input 1" << "length" << "2" << "down, down" << "1";
    QTest::newRow("real up") << "element 1" << "yMaximum" << "" << "up" << "1.125";
    QTest::newRow("real down") << "element 1" << "yMaximum" << "" << "down, down" << "-1.875";
    QTest::newRow("real wheel") << "element 1" << "yMaximum" << "" << "wheel -120" << "-0.875";
    // A decimal step, whatever the sum of the doubles.
    QTest::newRow("real up and down") << "element 1" << "yMaximum" << "0.1" << "up, down" << "0.1";
    QTest::newRow("real of three places") << "element 1" << "yMaximum" << "2.675" << "up" << "3.675";
    QTest::newRow("real wheel of places") << "element 1" << "yMaximum" << "-0.3" << "wheel 360, wheel -120" << "1.7";
    QTest::newRow("real in exponent form") << "element 1" << "yMaximum" << "1.5E-3" << "up, up, down" << "1.0015";
    QTest::newRow("real of many digits") << "element 1" << "yMaximum" << "-123456.789012345" << "up"
                                         << "-123455.789012345";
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
    QVERIFY(field);
    const QModelIndex cell = table->currentIndex();
    if (!typed.isEmpty()) {
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, typed);
    }
    for (const QString &step : steps.split(", ")) {
        if (step == "up")
            QTest::keyClick(field, Qt::Key_Up);
        else if (step == "down")
            QTest::keyClick(field, Qt::Key_Down);
        else
            turnWheel(field, step.section(' ', 1).toInt());
        QCOMPARE(table->indexWidget(cell), field);
    }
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
    QCoreApplication::processEvents();
    QCOMPARE(table->indexWidget(cell), field);
    QCOMPARE(field->text(), typed);
    QTest::keyClick(field, Qt::Key_Escape);
    QTRY_VERIFY(!table->indexWidget(cell) && !window.action("Save")->isEnabled());
    QCOMPARE(valueText(objectAt(editor->gui(), "element 1"), "yMaximum"), QString("0.125"));
    QVERIFY(!editor->windowTitle().startsWith("*"));
}

ORV_TEST_MAIN(TestNumberCells)

#include "tst_numbercells.moc"

// The number cells of the property table in the designer window: Up, Down
// and the mouse wheel step the value by one, from what the cell shows or the
// text typed, within the property's limits and with every digit of a real
// kept; a real cell takes no infinity and no "not a number". Saved files are
// opened again.
#include "window/Editor.h"

#include "panelfile/DoubleText.h"

#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/Port.h"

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
using LxTest::ScriptedPrompts;

namespace {

const QByteArray Panel = "<inputs><port name='s' type='string-input' size='1'/></inputs>"
                         "<frame><name>F</name><size x='400' y='300'/>"
                         "<element type='plot'><name>trend</name><position x='10' y='50'/><size x='200' y='150'/>"
                         "<scrollWindow>200</scrollWindow><yScaleType>Manual</yScaleType>"
                         "<yMaximum>0.125</yMaximum></element></frame>";

TypedObject *objectAt(const GUI *gui, const QString &where)
{
    if (where == "input")
        return gui->inputPortsList()->ports().value(0);
    return gui->frame()->elements().value(0);
}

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

// Ends once the table has taken the value and closed the editor.
bool confirm(QTableView *table, QWidget *field)
{
    const QModelIndex value = table->currentIndex();
    QTest::keyClick(field, Qt::Key_Return);
    return QTest::qWaitFor([&] { return !table->indexWidget(value); });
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
    QTest::newRow("whole up") << "plot" << "scrollWindow" << "" << "up" << "201";
    QTest::newRow("whole down") << "plot" << "scrollWindow" << "" << "down" << "199";
    QTest::newRow("whole wheel") << "plot" << "scrollWindow" << "" << "wheel 120" << "201";
    QTest::newRow("whole wheel back two") << "plot" << "scrollWindow" << "" << "wheel -240" << "198";
    QTest::newRow("whole wheel in halves") << "plot" << "scrollWindow" << "" << "wheel 60, wheel 60" << "201";
    QTest::newRow("whole typed") << "plot" << "scrollWindow" << "41" << "up, up, down, up" << "43";
    QTest::newRow("whole at its largest") << "plot" << "scrollWindow" << "999999" << "up, up" << "1000000";
    QTest::newRow("whole at its smallest") << "input" << "length" << "2" << "down, down" << "1";
    QTest::newRow("real up") << "plot" << "yMaximum" << "" << "up" << "1.125";
    QTest::newRow("real down") << "plot" << "yMaximum" << "" << "down, down" << "-1.875";
    QTest::newRow("real wheel") << "plot" << "yMaximum" << "" << "wheel -120" << "-0.875";
    QTest::newRow("real of many digits") << "plot" << "yMaximum" << "-123456.789012345" << "up"
                                         << "-123455.789012345";
    const QString largest = doubleText(std::numeric_limits<double>::max());
    QTest::newRow("real at the largest") << "plot" << "yMaximum" << largest << "up" << largest;
    QTest::newRow("real at the lowest") << "plot" << "yMaximum" << "-" + largest << "down" << "-" + largest;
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
    QVERIFY(confirm(table, field));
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

// The cell keeps its value and says why; there is nothing to save.
void TestNumberCells::realsAreFinite()
{
    QFETCH(QString, typed);
    QFETCH(QString, named);
    ScriptedPrompts prompts;
    EditorWindow window(Panel);
    Editor *editor = window.editor();
    auto *table = editor->findChild<QTableView *>("tableView");
    editor->setSelection(objectAt(editor->gui(), "plot"));
    QWidget *field = window.openCellEditor("yMaximum");
    QVERIFY(field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, typed);
    QVERIFY(confirm(table, field));
    QTRY_COMPARE(prompts.messages,
                 QStringList{"Warning: \"yMaximum\" takes a finite number: " + named + " is not taken."});
    QCOMPARE(valueText(objectAt(editor->gui(), "plot"), "yMaximum"), QString("0.125"));
    QVERIFY(!window.action("Save")->isEnabled());
    QVERIFY(!editor->windowTitle().startsWith("*"));
}

ORV_TEST_MAIN(TestNumberCells)

#include "tst_numbercells.moc"

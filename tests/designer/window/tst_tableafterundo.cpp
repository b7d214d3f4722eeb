// The property table after undo and redo: every cell shows what the panel
// holds, whether or not its property has a change signal. What the window has
// painted is compared with a fresh painting of the table, so that a cell left
// showing an old value is seen as the user sees it. One row per property
// kind, edited through the table of the window on the example panel.
#include "window/Editor.h"

#include "properties/PropertiesDelegate.h"

#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/Port.h"

#include "EditedPanel.h"
#include "EditorWindow.h"
#include "ScriptedPrompts.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QWindow>

#include <memory>

using LxTest::EditorWindow;
using LxTest::ScriptedPrompts;

namespace {

// "element NAME" or "input NAME" of the panel.
TypedObject *objectNamed(const GUI *gui, const QString &where)
{
    QList<TypedObject *> objects;
    if (where.startsWith("input")) {
        for (Port *port : gui->inputPortsList()->ports())
            objects << port;
    } else {
        for (Element *element : gui->frame()->elements())
            objects << element;
    }
    for (TypedObject *object : objects) {
        if (object->name() == where.section(' ', 1))
            return object;
    }
    return nullptr;
}

QModelIndex cellOf(const QTableView *table, const QString &property, int column)
{
    const QAbstractItemModel *model = table->model();
    const QModelIndexList rows = model->match(model->index(0, 0), Qt::DisplayRole, property, 1, Qt::MatchExactly);
    return rows.isEmpty() ? QModelIndex() : rows.first().siblingAtColumn(column);
}

// The text of the property's value cell as the table gives it now.
QString cellText(const QTableView *table, const QString &property)
{
    return PropertiesDelegate().displayText(cellOf(table, property, 1).data(), QLocale::c());
}

// The table as the screen shows it: what the window has painted so far, not
// a fresh rendering.
QImage shownTable(const QTableView *table)
{
    QCoreApplication::sendPostedEvents(); // paints asked for land on the screen
    const QWidget *window = table->window();
    const QRect area(table->viewport()->mapTo(window, QPoint()), table->viewport()->size());
    return window->windowHandle()
        ->screen()
        ->grabWindow(window->winId(), area.x(), area.y(), area.width(), area.height())
        .toImage();
}

// Whether every cell shows what the panel holds: painting the table anew
// changes nothing.
bool showsWhatThePanelHolds(QTableView *table)
{
    const QImage shown = shownTable(table);
    table->viewport()->update();
    return shownTable(table) == shown;
}

} // namespace

class TestTableAfterUndo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cellsShowThePanel_data();
    void cellsShowThePanel();
};

void TestTableAfterUndo::initTestCase()
{
    LxTest::prepareDesigner();
}

void TestTableAfterUndo::cellsShowThePanel_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("property");
    // "enter TEXT" types TEXT and Return, "type TEXT" types into a text that
    // takes every key, "pick TEXT" into a drop-down, "dialog" uses the
    // editor's button.
    QTest::addColumn<QString>("change");
    QTest::newRow("whole number") << "element temperaturePlot" << "scrollWindow" << "enter 300";
    QTest::newRow("real") << "element temperaturePlot" << "yMaximum" << "enter 95.5";
    QTest::newRow("colour") << "element temperaturePlot" << "lineColor" << "dialog";
    QTest::newRow("text") << "element title" << "initialText" << "type hot";
    QTest::newRow("enumeration") << "element temperatureValue" << "horizontalAlignment" << "pick Right";
    QTest::newRow("port drop-down") << "element temperatureValue" << "inputPort" << "pick status";
    QTest::newRow("yes or no") << "element setpointSlider" << "vertical" << "pick true";
    QTest::newRow("position") << "element temperatureValue" << "position" << "enter 30, 40";
    QTest::newRow("port length") << "input status" << "length" << "enter 30";
    QTest::newRow("port name") << "input status" << "name" << "enter message";
}

// Edit, leave the cell by clicking another row's name, then undo and redo
// by their keys.
void TestTableAfterUndo::cellsShowThePanel()
{
    QFETCH(QString, where);
    QFETCH(QString, property);
    QFETCH(QString, change);
    ScriptedPrompts prompts;
    prompts.colour = QColor(10, 20, 30, 255);
    const std::unique_ptr<EditorWindow> window =
        EditorWindow::onCopyOf(QStringLiteral(LX_EXAMPLES_DIR "/panels/tank-panel.xml"));
    Editor *editor = window->editor();
    auto *table = editor->findChild<QTableView *>("tableView");
    editor->setSelection(objectNamed(editor->gui(), where));
    const QString original = cellText(table, property);

    QWidget *cellEditor = window->openCellEditor(property);
    QVERIFY(cellEditor);
    const QString action = change.section(' ', 0, 0);
    const QString text = change.section(' ', 1);
    if (action == "dialog") {
        QTest::mouseClick(cellEditor->findChild<QPushButton *>(), Qt::LeftButton);
    } else if (action == "pick") {
        QTest::keyClicks(cellEditor, text);
    } else {
        auto *field = qobject_cast<QLineEdit *>(cellEditor);
        field = field ? field : cellEditor->findChild<QLineEdit *>();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        if (action == "enter")
            QTest::keyClick(field, Qt::Key_Return);
    }
    const int edited = cellOf(table, property, 0).row();
    const QModelIndex otherName = table->model()->index(edited == 0 ? 1 : 0, 0);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(otherName).center());
    QTRY_VERIFY(!table->indexWidget(table->currentIndex()));
    const QString changed = cellText(table, property);
    QVERIFY2(changed != original, qPrintable(changed));
    QVERIFY(showsWhatThePanelHolds(table));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(cellText(table, property), original);
    QVERIFY(showsWhatThePanelHolds(table));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(cellText(table, property), changed);
    QVERIFY(showsWhatThePanelHolds(table));
    QVERIFY(prompts.messages.isEmpty());
}

ORV_TEST_MAIN(TestTableAfterUndo)

#include "tst_tableafterundo.moc"

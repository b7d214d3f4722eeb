// Undo and redo while a cell editor of the property table is open, by the
// shortcut, the Edit menu and the toolbar: the editor ends without taking
// what was typed into it, so that the undo or redo is the one asked for and
// selecting another object afterwards keeps what it gave back. On the
// example panels; the saved file is compared.
#include "window/Editor.h"
#include "window/PortsTableWidget.h"

#include "panelfile/GUIReader.h"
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
#include "TestFiles.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QUndoStack>

#include <memory>

using LxTest::EditorWindow;
using LxTest::ScriptedPrompts;

namespace {

// The objects of a panel that rows name as "element NAME" or "input NAME".
QList<TypedObject *> objectsOf(const GUI *gui, const QString &where)
{
    QList<TypedObject *> objects;
    if (where.startsWith("input")) {
        for (Port *port : gui->inputPortsList()->ports())
            objects << port;
    } else {
        for (Element *element : gui->frame()->elements())
            objects << element;
    }
    return objects;
}

int indexOf(const GUI *gui, const QString &where)
{
    const QList<TypedObject *> objects = objectsOf(gui, where);
    for (int i = 0; i < objects.size(); ++i) {
        if (objects.at(i)->name() == where.section(' ', 1))
            return i;
    }
    return -1;
}

QString valueText(const TypedObject *object, const QString &property)
{
    return PropertiesDelegate().displayText(object->property(qPrintable(property)), QLocale::c());
}

QLineEdit *lineEditOf(QWidget *editor)
{
    auto *lineEdit = qobject_cast<QLineEdit *>(editor);
    return lineEdit ? lineEdit : editor->findChild<QLineEdit *>();
}

void replaceText(QWidget *editor, const QString &text)
{
    QLineEdit *lineEdit = lineEditOf(editor);
    QTest::keyClick(lineEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(lineEdit, text);
}

// A link, which no example panel has.
const QByteArray LinkPanel = "<frame><name>F</name><size x='400' y='300'/><element type='link'><name>help</name>"
                             "<position x='10' y='10'/><size x='120' y='20'/><url>http://example.org/help</url>"
                             "</element></frame>";

class Session
{
public:
    Session(const QString &file, const QString &where, const QString &property)
        : Session(EditorWindow::onCopyOf(QStringLiteral(LX_EXAMPLES_DIR "/panels/") + file), where, property)
    {
    }
    Session(std::unique_ptr<EditorWindow> window, const QString &where, const QString &property)
        : window_(std::move(window)), where_(where), property_(property), index_(indexOf(editor()->gui(), where)),
          table_(editor()->findChild<QTableView *>("tableView"))
    {
    }

    Editor *editor() const { return window_->editor(); }
    const EditorWindow &window() const { return *window_; }
    TypedObject *object() const { return objectIn(editor()->gui()); }
    // The row's object, whatever its name has become.
    TypedObject *objectIn(const GUI *gui) const { return objectsOf(gui, where_).value(index_); }

    // Selects the object and opens the editor of the property's cell.
    QWidget *openEditor() { return openEditor(property_); }
    QWidget *openEditor(const QString &property)
    {
        editor()->setSelection(object());
        QWidget *editor = window_->openCellEditor(property);
        cell_ = table_->currentIndex();
        return editor;
    }
    // Types the text into the property's cell and confirms it with Return.
    bool enter(const QString &property, const QString &text)
    {
        QWidget *editor = openEditor(property);
        if (!editor)
            return false;
        replaceText(editor, text);
        return window_->confirmCellEditor(LxTest::textFieldOf(editor));
    }
    bool editorIsOpen() const { return table_->indexWidget(cell_) != nullptr; }

    // A click on another row of the elements tree, or of the port table.
    void clickAnotherObject()
    {
        if (where_.startsWith("input")) {
            auto *ports = editor()->findChild<PortsTableWidget *>("inputPortsWidget")->findChild<QTableWidget *>();
            QTest::mouseClick(ports->viewport(), Qt::LeftButton, Qt::NoModifier,
                              ports->visualItemRect(ports->item(0, 0)).center());
            return;
        }
        auto *tree = editor()->findChild<QTreeWidget *>("treeWidget");
        QTreeWidgetItem *row = tree->topLevelItem(0)->child(0);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(row).center());
    }

    // Undo or redo as the user asks for it.
    void trigger(const QString &how, bool undo)
    {
        QAction *action = editAction(undo);
        if (how == "shortcut") {
            QTest::keyClick(QApplication::focusWidget(), undo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
        } else if (how == "toolbar") {
            QWidget *button = editor()->findChild<QToolBar *>("toolBar")->widgetForAction(action);
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            clickEditMenu(undo);
        }
    }

    // Edit, then Undo or Redo, clicked with the mouse.
    void clickEditMenu(bool undo)
    {
        auto *bar = editor()->findChild<QMenuBar *>("menubar");
        auto *menu = editor()->findChild<QMenu *>("menuEdit");
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
        QVERIFY(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(editAction(undo)).center());
    }

    QAction *editAction(bool undo) const
    {
        return editor()->findChild<QMenu *>("menuEdit")->actions().at(undo ? 0 : 1);
    }

    // The texts of the undo stack's commands up to the name of their object
    // ("Set size of Slider"): a rename among them changes that name as it is
    // undone and redone.
    QStringList stackTexts() const
    {
        const QUndoStack *stack = editor()->undoStack();
        QStringList texts;
        for (int i = 0; i < stack->count(); ++i)
            texts << stack->text(i).section(':', 0, 0);
        return texts;
    }

    void save() { window_->save(); }

private:
    std::unique_ptr<EditorWindow> window_;
    QString where_;
    QString property_;
    int index_;
    QTableView *table_;
    QModelIndex cell_;
};

QPushButton *buttonOf(QWidget *editor, const QString &toolTip)
{
    for (QPushButton *button : editor->findChildren<QPushButton *>()) {
        if (button->toolTip() == toolTip)
            return button;
    }
    return nullptr;
}

} // namespace

class TestUndoWhileEditing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void undoAndRedoEndTheOpenEditor_data();
    void undoAndRedoEndTheOpenEditor();
    void typingIsDroppedNotTaken_data();
    void typingIsDroppedNotTaken();
};

void TestUndoWhileEditing::initTestCase()
{
    LxTest::prepareDesigner();
}

void TestUndoWhileEditing::undoAndRedoEndTheOpenEditor_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("property");
    // "pick TEXT" types into a drop-down, "type TEXT" into a text, "dialog"
    // and "clear" use the editor's buttons; "enter TEXT" commits TEXT with
    // Return and types into the editor opened again (numbers and port names
    // are taken only when their editor closes).
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("how");
    struct Kind
    {
        const char *name;
        const char *file;
        const char *where;
        const char *property;
        const char *change;
    };
    const Kind kinds[] = {
        {"port drop-down", "tank-panel.xml", "element temperatureValue", "inputPort", "pick status"},
        {"enumeration", "tank-panel.xml", "element temperatureValue", "horizontalAlignment", "pick Right"},
        {"yes or no", "tank-panel.xml", "element setpointSlider", "vertical", "pick true"},
        {"text", "tank-panel.xml", "element temperatureValue", "initialText", "enter hot"},
        {"colour", "tank-panel.xml", "element temperaturePlot", "lineColor", "dialog"},
        {"font", "tank-panel.xml", "element temperatureValue", "font", "dialog"},
        {"image", "pump-panel.xml", "element stopSwitch", "onImagePath", "clear"},
        {"whole number", "tank-panel.xml", "element temperaturePlot", "scrollWindow", "enter 300"},
        {"position", "tank-panel.xml", "element temperatureValue", "position", "enter 30, 40"},
        {"real", "tank-panel.xml", "element temperaturePlot", "yMaximum", "enter 95.5"},
        {"port name", "tank-panel.xml", "input status", "name", "enter message"},
        {"port length", "tank-panel.xml", "input status", "length", "enter 30"},
    };
    for (const Kind &kind : kinds) {
        for (const char *how : {"shortcut", "menu", "toolbar"}) {
            QTest::addRow("%s by %s", kind.name, how)
                << kind.file << kind.where << kind.property << kind.change << QString(how);
        }
    }
}

void TestUndoWhileEditing::undoAndRedoEndTheOpenEditor()
{
    QFETCH(QString, file);
    QFETCH(QString, where);
    QFETCH(QString, property);
    QFETCH(QString, change);
    QFETCH(QString, how);
    ScriptedPrompts prompts;
    prompts.colour = QColor(10, 20, 30, 255);
    prompts.chosenFont = QFont("DejaVu Serif", 15);
    prompts.fontAccepted = true;
    Session session(file, where, property);
    const QByteArray original = session.window().fileBytes();
    const QString action = change.section(' ', 0, 0);
    const QString text = change.section(' ', 1);

    QWidget *editor = session.openEditor();
    QVERIFY(editor);
    if (action == "pick") {
        QTest::keyClicks(editor, text);
    } else if (action == "type") {
        replaceText(editor, text);
    } else if (action == "dialog") {
        QTest::mouseClick(editor->findChild<QPushButton *>(), Qt::LeftButton);
    } else if (action == "clear") {
        QTest::mouseClick(buttonOf(editor, "Remove Image"), Qt::LeftButton);
    } else {
        replaceText(editor, text);
        QTest::keyClick(lineEditOf(editor), Qt::Key_Return);
        QTRY_VERIFY(!session.editorIsOpen());
        editor = session.openEditor();
        QVERIFY(editor);
        // A value of the cell's kind: one that it cannot take stops a click
        // on the toolbar.
        replaceText(editor, property == "position" ? "7, 7" : "7");
        QVERIFY(prompts.messages.isEmpty());
    }
    const QString changed = valueText(session.object(), property);
    const std::unique_ptr<GUI> opened(loadGUIFile(session.window().path()));
    QVERIFY2(changed != valueText(session.objectIn(opened.get()), property), qPrintable(changed));

    session.trigger(how, true);
    const bool closed = !session.editorIsOpen();
    session.clickAnotherObject();
    session.save();
    QCOMPARE(OrvTest::firstDifference(original, session.window().fileBytes()), QByteArray());
    QVERIFY(!session.editor()->windowTitle().startsWith("*"));
    QVERIFY(closed);

    QVERIFY(session.openEditor());
    session.trigger(how, false);
    const bool closedAgain = !session.editorIsOpen();
    session.clickAnotherObject();
    session.save();
    const std::unique_ptr<GUI> saved(loadGUIFile(session.window().path()));
    QVERIFY(saved);
    QCOMPARE(valueText(session.objectIn(saved.get()), property), changed);
    QVERIFY(closedAgain);
    QVERIFY(prompts.messages.isEmpty());
}

void TestUndoWhileEditing::typingIsDroppedNotTaken_data()
{
    QTest::addColumn<QByteArray>("panel"); // null for the tank example
    QTest::addColumn<QString>("where");
    QTest::addColumn<QStringList>("edits"); // "property=text", each a step
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("typed"); // null: no cell editor is open
    QTest::addColumn<QString>("how");
    const QStringList placed = {"position=30, 40", "size=50, 60"};
    struct Cell
    {
        const char *kind;
        QByteArray panel;
        const char *where;
        QStringList edits;
        const char *property;
        const char *typed;
    };
    const Cell cells[] = {
        {"text", QByteArray(), "element setpointSlider", placed, "name", "zzz"},
        {"number", QByteArray(), "element setpointSlider", placed, "maximum", "77"},
        {"colour", QByteArray(), "element levelBar", placed, "fillColor", "102030"},
        {"URL", LinkPanel, "element help", placed, "url", "http://example.org/typed"},
        {"port name", QByteArray(), "input status", {"name=message", "length=30"}, "name", "zzz"},
        {"no", QByteArray(), "element setpointSlider", placed, "name", nullptr},
    };
    for (const Cell &cell : cells) {
        for (const char *how : {"Ctrl+Z", "Ctrl+Shift+Z", "Ctrl+Y", "Edit > Undo", "Edit > Redo"}) {
            QTest::addRow("%s cell, %s", cell.kind, how)
                << cell.panel << cell.where << cell.edits << cell.property << QString(cell.typed) << how;
        }
    }
}

// Two edits and one undo, then text typed into a cell: undo and redo drop
// it and undo or redo the edits, whose redo step stays. With no cell open,
// the keys undo and redo in the window.
void TestUndoWhileEditing::typingIsDroppedNotTaken()
{
    QFETCH(QByteArray, panel);
    QFETCH(QString, where);
    QFETCH(QStringList, edits);
    QFETCH(QString, property);
    QFETCH(QString, typed);
    QFETCH(QString, how);
    ScriptedPrompts prompts;
    Session session = panel.isNull() ? Session("tank-panel.xml", where, property)
                                     : Session(std::make_unique<EditorWindow>(panel), where, property);
    QStringList shown;
    for (const QString &edit : edits)
        shown << edit.section('=', 0, 0);
    shown << property;
    auto texts = [&](const TypedObject *object) {
        QStringList values;
        for (const QString &name : shown)
            values << valueText(object, name);
        return values;
    };
    const QStringList original = texts(session.object());
    for (const QString &edit : edits)
        QVERIFY(session.enter(edit.section('=', 0, 0), edit.section('=', 1)));
    const QStringList edited = texts(session.object());
    QTest::keyClick(session.editor(), Qt::Key_Z, Qt::ControlModifier);
    const QStringList commands = session.stackTexts();
    QCOMPARE(commands.size(), 2);
    QCOMPARE(session.editor()->undoStack()->index(), 1);

    if (!typed.isNull()) {
        QWidget *editor = session.openEditor();
        QVERIFY(editor);
        replaceText(editor, typed);
    }
    const bool undo = how.contains("Undo") || how == "Ctrl+Z";
    if (how.startsWith("Edit"))
        session.clickEditMenu(undo);
    else
        QTest::keyClick(QApplication::focusWidget(), how.endsWith('Y') ? Qt::Key_Y : Qt::Key_Z,
                        how.contains("Shift") ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
    QVERIFY(!session.editorIsOpen());

    QCOMPARE(session.stackTexts(), commands);
    QCOMPARE(session.editor()->undoStack()->index(), undo ? 0 : 2);
    session.save();
    const std::unique_ptr<GUI> saved = session.window().reopened();
    QVERIFY(saved);
    QCOMPARE(texts(session.objectIn(saved.get())), undo ? original : edited);
    QVERIFY(prompts.messages.isEmpty());
}

ORV_TEST_MAIN(TestUndoWhileEditing)

#include "tst_undowhileediting.moc"

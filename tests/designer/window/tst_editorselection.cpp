// The one selection of the designer window, shared by the canvas, the
// elements tree, the port tables and the property table, and the edits that
// act on it: add, move, delete, palette drops. Driven through real scene
// mouse events, clicks, keys and the window's actions; edits are checked
// through the saved panel file.
#include "window/Editor.h"
#include "window/ElementsTreeWidget.h"
#include "window/PaletteButton.h"
#include "window/PortsTableWidget.h"

#include "canvas/FrameScene.h"
#include "panelfile/GUIWriter.h"
#include "properties/PropertiesModel.h"
#include "types/Resources.h"

#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/Port.h"

#include "EditedPanel.h"
#include "DropOnCanvas.h"
#include "EditorWindow.h"
#include "PanelFiles.h"
#include "PanelFixtures.h"
#include "SceneMouse.h"
#include "ScriptedPrompts.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QAction>
#include <QGraphicsView>
#include <QPointer>
#include <QTableView>
#include <QTableWidget>
#include <QToolBox>
#include <QTreeWidget>
#include <QUndoStack>

using LxTest::DropOnCanvas;
using LxTest::EditorWindow;
using LxTest::ScriptedPrompts;

namespace {

// The click points and indexes in the tests depend on this layout. Elements 0, 1 and 2 are t1, s1
// and n1. Scene point (20, 20) falls in t1, which spans 10 to 70 by 10 to 40, and (110, 20) falls
// in s1. Point (300, 250) meets no element but is still inside the 400 by 300 frame.
const QByteArray Panel = "<inputs>"
                         "<port name='a' type='integer-input'/>"
                         "<port name='b' type='real-input'/>"
                         "</inputs>"
                         "<outputs><port name='o' type='integer-output'/></outputs>"
                         "<frame><name>Panel</name><size x='400' y='300'/>"
                         "<element type='text'><name>t1</name><position x='10' y='10'/><size x='60' y='30'/></element>"
                         "<element type='switch'><name>s1</name><position x='100' y='10'/><size x='40' y='40'/></element>"
                         "<element type='needle'><name>n1</name><position x='10' y='100'/><size x='80' y='80'/></element>"
                         "</frame>";

} // namespace

// Each test and each data row gets a fresh window from init(). A test changes the selection
// through one view, then reads it back through the others with treeSelection(), shownObject() and
// the scene. Edits are judged by comparing saved() texts taken before the edit and after its undo.
class TestEditorSelection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LxTest::prepareDesigner(); }
    void init();
    void cleanup();
    void openingSelectsTheFrame();
    void canvasAndTreeShareTheSelection();
    void severalElements();
    void portTables();
    void moves_data();
    void moves();
    void addingSelectsTheNewObject();
    void deletingOneElement();
    void propertyModelsAreReplaced();
    void paletteDrops_data();
    void paletteDrops();
    void droppedSwitchShowsItsPicture();

private:
    TypedObject *shownObject() const;
    QList<TypedObject *> treeSelection() const;
    QString saved() const;
    void clickTreeRow(int element, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Plain member destruction would drop the prompts before the window, so cleanup() resets both
    // by hand in the opposite order.
    std::unique_ptr<EditorWindow> window_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    // Taken from window_ and set anew by each init(), as is gui_. Neither may be used once
    // cleanup() has reset the window.
    Editor *editor_ = nullptr;
    GUI *gui_ = nullptr;
};

void TestEditorSelection::init()
{
    // The prompts come first, so that a box raised while the window opens its file already meets
    // the scripted answers.
    prompts_.reset(new ScriptedPrompts);
    window_.reset(new EditorWindow(Panel));
    editor_ = window_->editor();
    gui_ = editor_->gui();
}

void TestEditorSelection::cleanup()
{
    // The window goes while the prompts still exist, so a question raised during its destruction
    // would still be answered.
    window_.reset();
    prompts_.reset();
}

TypedObject *TestEditorSelection::shownObject() const
{
    // The model is fetched on each call because a selection change replaces it. The cast gives
    // null for a model of another class, so null here means that no single object's properties are
    // shown.
    auto *model = qobject_cast<PropertiesModel *>(editor_->findChild<QTableView *>("tableView")->model());
    return model ? model->object() : nullptr;
}

QList<TypedObject *> TestEditorSelection::treeSelection() const
{
    QList<TypedObject *> objects = editor_->findChild<ElementsTreeWidget *>()->selectedObjects();
    // Sorting by place in the panel makes comparisons independent of the order of the clicks. The
    // index only orders objects of the same list, such as elements among themselves.
    std::sort(objects.begin(), objects.end(), [this](TypedObject *a, TypedObject *b) {
        return gui_->refFromObject(a).index() < gui_->refFromObject(b).index();
    });
    return objects;
}

QString TestEditorSelection::saved() const
{
    // The live panel goes to a separate snapshot, so the file that the window opened stays as it
    // was. A failed write gives a null string.
    const QString path = window_->folder() + "/snapshot.xml";
    return saveGUIFile(gui_, path) ? LxTest::sortedAttributes(OrvTest::readFile(path)) : QString();
}

void TestEditorSelection::clickTreeRow(int element, Qt::KeyboardModifiers modifiers)
{
    auto *tree = editor_->findChild<QTreeWidget *>("treeWidget");
    // The single top row stands for the frame and its children for the elements in panel order, so
    // an element's index is also its row.
    QTreeWidgetItem *row = tree->topLevelItem(0)->child(element);
    // The row must be scrolled into view first, since visualItemRect() is in viewport coordinates
    // and a click outside the viewport would miss it.
    tree->scrollToItem(row);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers, tree->visualItemRect(row).center());
}

void TestEditorSelection::openingSelectsTheFrame()
{
    // The frame, not an empty selection, is the resting state. deletingOneElement() relies on this
    // when it presses Delete before selecting anything.
    QCOMPARE(editor_->selection(), QList<TypedObject *>{gui_->frame()});
    QCOMPARE(treeSelection(), QList<TypedObject *>{gui_->frame()});
    QCOMPARE(shownObject(), gui_->frame());
}

void TestEditorSelection::canvasAndTreeShareTheSelection()
{
    OrvTest::SceneMouse mouse(editor_->scene());
    Element *t1 = gui_->frame()->elements().at(0);
    Element *n1 = gui_->frame()->elements().at(2);
    mouse.click(QPointF(20, 20));
    QCOMPARE(editor_->selection(), QList<TypedObject *>{t1});
    QCOMPARE(treeSelection(), QList<TypedObject *>{t1});
    QCOMPARE(shownObject(), t1);

    // Nothing under the mouse: the frame.
    mouse.click(QPointF(300, 250));
    QCOMPARE(editor_->selection(), QList<TypedObject *>{gui_->frame()});
    QCOMPARE(treeSelection(), QList<TypedObject *>{gui_->frame()});
    QCOMPARE(shownObject(), gui_->frame());
    QVERIFY(editor_->scene()->selectedElements().isEmpty());

    // From the tree to the canvas.
    clickTreeRow(2);
    QCOMPARE(editor_->scene()->selectedElements(), QList<Element *>{n1});
    QCOMPARE(shownObject(), n1);
    // Control adds t1 to n1 instead of replacing it. Two selected objects leave the property table
    // without an object, hence the null below.
    clickTreeRow(0, Qt::ControlModifier);
    QCOMPARE(editor_->scene()->selectedElements().size(), 2);
    QCOMPARE(shownObject(), nullptr);
}

void TestEditorSelection::severalElements()
{
    const QString original = saved();
    OrvTest::SceneMouse mouse(editor_->scene());
    mouse.click(QPointF(20, 20));
    // Shift extends the selection by s1 where a plain click would replace t1.
    mouse.press(QPointF(110, 20), Qt::LeftButton, Qt::ShiftModifier);
    mouse.release(QPointF(110, 20));
    const QList<Element *> elements = gui_->frame()->elements();
    QCOMPARE(treeSelection(), (QList<TypedObject *>{elements.at(0), elements.at(1)}));
    QCOMPARE(shownObject(), nullptr);

    // Moves need one object.
    window_->action("Move Selection Up")->trigger();
    window_->action("Move Selection Down")->trigger();
    // A move that cannot be made pushes no command, so the count of 1 after the deletion belongs
    // to the deletion alone.
    QCOMPARE(editor_->undoStack()->count(), 0);

    // Answer 0 agrees to the question, whereas deletingOneElement() uses 1 to refuse.
    prompts_->answer = 0;
    QTest::keyClick(editor_, Qt::Key_Delete);
    QCOMPARE(prompts_->questions, QStringList{"Confirm delete: Do you want to delete the selected items?"});
    QCOMPARE(gui_->frame()->elements().size(), 1);
    // Both elements go in one command, which is why the single undo below brings both back: three
    // elements become one, then three again.
    QCOMPARE(editor_->undoStack()->count(), 1);
    QCOMPARE(editor_->undoStack()->undoText(), QString("REMOVE_SELECTION"));
    QCOMPARE(treeSelection(), QList<TypedObject *>{gui_->frame()});
    editor_->undoStack()->undo();
    QCOMPARE(saved(), original);
}

void TestEditorSelection::portTables()
{
    auto *toolBox = editor_->findChild<QToolBox *>("toolBox");
    auto *inputs = editor_->findChild<PortsTableWidget *>("inputPortsWidget");
    PortsList *list = gui_->inputPortsList();
    OrvTest::SceneMouse(editor_->scene()).click(QPointF(20, 20));

    // Showing the page selects its current port and leaves the canvas.
    toolBox->setCurrentIndex(1);
    QCOMPARE(editor_->selection(), QList<TypedObject *>{list->ports().at(0)});
    QVERIFY(editor_->scene()->selectedElements().isEmpty());
    auto *table = inputs->findChild<QTableWidget *>();
    // Row 1 is the second input port, b. Row 0 is already current after the page is shown, so
    // clicking it would prove nothing.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(table->item(1, 0)).center());
    Port *b = list->ports().at(1);
    QCOMPARE(editor_->selection(), QList<TypedObject *>{b});
    QCOMPARE(shownObject(), b);

    // An output port selected elsewhere shows its page and row.
    Port *o = gui_->outputPortsList()->ports().at(0);
    // The selection is set from code here, so the tool box has to follow the selection rather than
    // lead it. Page 2 holds the outputs, page 1 the inputs, and page 0 neither.
    editor_->setSelection(static_cast<TypedObject *>(o));
    QCOMPARE(toolBox->currentIndex(), 2);
    QCOMPARE(editor_->findChild<PortsTableWidget *>("outputPortsWidget")->selectedPort(), o);
    QCOMPARE(shownObject(), o);

    // The frame and nothing: no port page.
    editor_->setSelection(static_cast<TypedObject *>(gui_->frame()));
    QCOMPARE(toolBox->currentIndex(), 0);
    QCOMPARE(treeSelection(), QList<TypedObject *>{gui_->frame()});
}

void TestEditorSelection::moves_data()
{
    QTest::addColumn<int>("kind"); // 0 element, 1 input port
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("moves");
    QTest::newRow("first port up") << 1 << 0 << -1 << false;
    QTest::newRow("first port down") << 1 << 0 << 1 << true;
    QTest::newRow("last port up") << 1 << 1 << -1 << true;
    QTest::newRow("last element down") << 0 << 2 << 1 << false;
    QTest::newRow("middle element up") << 0 << 1 << -1 << true;
    // A kind other than 0 or 1 picks the frame, which has no place in a list to move within, so
    // its index is not used.
    QTest::newRow("the frame") << 2 << 0 << 1 << false;
}

void TestEditorSelection::moves()
{
    QFETCH(int, kind);
    QFETCH(int, index);
    QFETCH(int, step);
    QFETCH(bool, moves);
    const QString original = saved();
    // The three branches yield different pointer types, so each is cast to the common base to give
    // the conditional one type.
    TypedObject *object = kind == 0   ? static_cast<TypedObject *>(gui_->frame()->elements().at(index))
                          : kind == 1 ? static_cast<TypedObject *>(gui_->inputPortsList()->ports().at(index))
                                      : static_cast<TypedObject *>(gui_->frame());
    editor_->setSelection(object);
    window_->action(step < 0 ? "Move Selection Up" : "Move Selection Down")->trigger();
    QCOMPARE(editor_->undoStack()->count(), moves ? 1 : 0);
    if (!moves)
        return;
    // For "first port down" the index goes from 0 to 0 + 1 = 1, for "middle element up" from 1 to
    // 0. The object itself survives the move, so the same pointer must still be selected.
    QCOMPARE(gui_->refFromObject(object).index(), index + step);
    QCOMPARE(editor_->selection(), QList<TypedObject *>{object});
    editor_->undoStack()->undo();
    QCOMPARE(saved(), original);
}

void TestEditorSelection::addingSelectsTheNewObject()
{
    window_->action("Needle")->trigger();
    Element *added = gui_->frame()->elements().last();
    // Once the command is done, in a later turn of the event loop.
    QCOMPARE(editor_->selection(), QList<TypedObject *>{gui_->frame()});
    // The retrying compare runs the event loop until the postponed selection arrives. A plain
    // compare would still see the frame.
    QTRY_COMPARE(editor_->selection(), QList<TypedObject *>{added});
    QCOMPARE(added->type(), QString("needle"));
    QCOMPARE(added->size(), Resources::instance()->defaultSize("needle"));
    QCOMPARE(treeSelection(), QList<TypedObject *>{added});
    QCOMPARE(editor_->scene()->selectedElements(), QList<Element *>{added});

    // The ports' add actions are those of the Insert menu.
    const QList<QAction *> reals = [this] {
        // Input and output ports each have an action with the text "Real", so the text alone
        // cannot tell them apart and both are collected and triggered.
        QList<QAction *> found;
        for (QAction *action : editor_->findChildren<QAction *>()) {
            if (action->text() == "Real")
                found << action;
        }
        return found;
    }();
    QCOMPARE(reals.size(), 2);
    for (QAction *action : reals)
        action->trigger();
    // The output list started with one port, so index 1 is the new one. It is the selection
    // expected to remain after both additions have run.
    QTRY_COMPARE(editor_->selection().value(0), gui_->outputPortsList()->ports().value(1));
    QCOMPARE(gui_->inputPortsList()->ports().size(), 3);
    // One command for the needle and one for each of the two ports.
    QCOMPARE(editor_->undoStack()->count(), 3);
}

void TestEditorSelection::deletingOneElement()
{
    const QString original = saved();
    // The frame: no question, nothing deleted.
    QTest::keyClick(editor_, Qt::Key_Delete);
    QVERIFY(prompts_->questions.isEmpty());

    clickTreeRow(1);
    // The answers are used in turn: 1 refuses the first question and leaves three elements, 0
    // accepts the second and leaves two.
    prompts_->answers = {1, 0};
    QTest::keyClick(editor_, Qt::Key_Delete);
    QCOMPARE(gui_->frame()->elements().size(), 3);
    QTest::keyClick(editor_, Qt::Key_Delete);
    QCOMPARE(prompts_->questions, (QStringList{"Confirm delete: Do you want to delete the selected item?", "Confirm delete: Do you want to delete the selected item?"}));
    QCOMPARE(gui_->frame()->elements().size(), 2);
    QTest::keyClick(editor_, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(saved(), original);
}

void TestEditorSelection::propertyModelsAreReplaced()
{
    // A QPointer becomes null when its object is destroyed, so it can show below that the old
    // model was deleted and not merely detached from the view.
    QPointer<QAbstractItemModel> first = editor_->findChild<QTableView *>("tableView")->model();
    QVERIFY(qobject_cast<PropertiesModel *>(first));
    OrvTest::SceneMouse mouse(editor_->scene());
    mouse.click(QPointF(20, 20));
    // Checked right after the click with no wait, so the old model must be gone as soon as the
    // selection has changed.
    QVERIFY(first.isNull());
    QPointer<QAbstractItemModel> second = editor_->findChild<QTableView *>("tableView")->model();
    mouse.click(QPointF(110, 20));
    mouse.click(QPointF(300, 250));
    QVERIFY(second.isNull());
    QCOMPARE(shownObject(), gui_->frame());
}

void TestEditorSelection::paletteDrops_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("added");
    QTest::newRow("on the frame") << QPointF(200, 150) << true;
    // The frame is 400 wide, so x = 420 lies 20 beyond its right edge.
    QTest::newRow("outside the frame") << QPointF(420, 150) << false;
}

void TestEditorSelection::paletteDrops()
{
    QFETCH(QPointF, point);
    QFETCH(bool, added);
    auto *view = editor_->findChild<QGraphicsView *>("graphicsView");
    DropOnCanvas drops(view);
    // The target is set before the button is clicked, because the drop is already over when the
    // click returns.
    drops.target = point;
    PaletteButton *text = nullptr;
    for (PaletteButton *button : editor_->findChildren<PaletteButton *>()) {
        if (button->text() == "Text Label")
            text = button;
    }
    QVERIFY(text);
    QTest::mouseClick(text, Qt::LeftButton);
    QCOMPARE(gui_->frame()->elements().size(), added ? 4 : 3);
    if (!added)
        return;
    Element *element = gui_->frame()->elements().last();
    QCOMPARE(element->type(), QString("text"));
    // The drop point becomes the new element's top left corner, not its centre.
    QCOMPARE(element->position(), Coord2D(200, 150));
    QCOMPARE(element->size(), Coord2D(150, 30));
    QTRY_COMPARE(editor_->selection(), QList<TypedObject *>{element});
    editor_->undoStack()->undo();
    QCOMPARE(gui_->frame()->elements().size(), 3);
}

// Its default images lie in the library beside the program.
void TestEditorSelection::droppedSwitchShowsItsPicture()
{
    auto *view = editor_->findChild<QGraphicsView *>("graphicsView");
    DropOnCanvas drops(view);
    drops.target = QPointF(100, 150);
    for (PaletteButton *button : editor_->findChildren<PaletteButton *>()) {
        if (button->text() == "Switch")
            QTest::mouseClick(button, Qt::LeftButton);
    }
    // The panel already has a switch, but its last element is a needle. A switch in last place is
    // therefore the dropped one, and a failed drop fails the type check.
    Element *element = gui_->frame()->elements().last();
    QCOMPARE(element->type(), QString("switch"));
    QVERIFY(LxTest::showsAPicture(element->widget()));
}

ORV_TEST_MAIN(TestEditorSelection)

#include "tst_editorselection.moc"

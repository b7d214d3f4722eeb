// The side panels on their own: the port tables, the elements tree, their
// list toolbar and the element palette, driven through their widgets and
// the panel model's signals.
#include "window/ElementsTreeWidget.h"
#include "window/ListToolbar.h"
#include "window/PaletteButton.h"
#include "window/PaletteWidget.h"
#include "window/PortsTableWidget.h"

#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/Port.h"

#include "EditedPanel.h"
#include "PanelFixtures.h"
#include "TestEnvironment.h"

#include <QAction>
#include <QDrag>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

// The objects column of treeSetSelectionList_data has this type. The macro specializes a Qt
// template, so it stands outside the namespaces and ahead of the first use.
Q_DECLARE_METATYPE(QList<int>)

namespace {

// Three different types, so that a row text such as "Real: b" shows whether the type and the name
// both moved with the port.
const QByteArray ThreePorts = "<inputs>"
                              "<port name='a' type='integer-input'/>"
                              "<port name='b' type='real-input'/>"
                              "<port name='c' type='boolean-input'/>"
                              "</inputs>";

// The order here is the order of the child rows, and panel.element(0) to panel.element(2) are t1,
// t2 and s1.
const QByteArray ThreeElements = "<frame><name>Panel</name><size x='300' y='200'/>"
                                 "<element type='text'><name>t1</name></element>"
                                 "<element type='text'><name>t2</name></element>"
                                 "<element type='switch'><name>s1</name></element>"
                                 "</frame>";

// Needs an item in column 0 of every row, as the table is expected to fill it; a row without one
// would end in a null pointer.
QStringList rowTexts(QTableWidget *table)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << table->item(row, 0)->text();
    return texts;
}

QStringList childTexts(QTreeWidgetItem *parent)
{
    QStringList texts;
    for (int i = 0; i < parent->childCount(); ++i)
        texts << parent->child(i)->text(0);
    return texts;
}

// Sorted, because selectedItems promises no order. Expected lists must therefore be in
// alphabetical order, with "Switch: s1" ahead of "Text Label: t1", whatever the order of the rows.
QStringList selectedTexts(QTreeWidget *tree)
{
    QStringList texts;
    for (QTreeWidgetItem *item : tree->selectedItems())
        texts << item->text(0);
    texts.sort();
    return texts;
}

// Hands each palette drag to the test instead of running it.
class CapturedDrags : public PaletteButton::DragRunner
{
public:
    // The runner is set for the class and not for one button, so it covers the buttons that exist
    // already, and only one of these objects should live at a time.
    CapturedDrags() { PaletteButton::setDragRunner(this); }
    // Taken back here, so that no later drag calls an object that is gone.
    ~CapturedDrags() override { PaletteButton::setDragRunner(nullptr); }
    Qt::DropAction run(QDrag *drag, Qt::DropActions supported) override
    {
        // The text is copied out during the call; the drag itself is not kept, so the test does
        // not depend on how long it lives.
        texts << drag->mimeData()->text();
        actions << supported;
        // Tells the button that nothing was dropped anywhere.
        return Qt::IgnoreAction;
    }
    QStringList texts;
    QList<Qt::DropActions> actions;
};

} // namespace

// Each test loads a small panel, hands its list or frame to a widget and then works from both
// ends: it changes the model and reads the rows, or it changes the selection and reads the model
// objects. The signal spies tell a change the widget must report from one it must keep quiet
// about.
class TestSidePanels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LxTest::prepareDesigner(); }
    void portsTableFollowsTheList();
    void portsTableEmptyList();
    void portMovesKeepTheCurrentPort_data();
    void portMovesKeepTheCurrentPort();
    void portsTableSetSelection();
    void treeFollowsTheFrame();
    void treeSelectionRules();
    void treeSetSelectionList_data();
    void treeSetSelectionList();
    void treeMovesKeepTheSelection();
    void listToolbarButtons();
    void paletteButtons();
    void paletteDragsAndToggles();
};

void TestSidePanels::portsTableFollowsTheList()
{
    LxTest::EditedPanel panel(ThreePorts);
    // Created before the list is set, because setting it selects the first port and that selection
    // counts as the first signal.
    PortsTableWidget table;
    QSignalSpy changed(&table, &PortsTableWidget::selectionChanged);
    table.setPortsList(panel.gui()->inputPortsList());
    auto *widget = table.findChild<QTableWidget *>();
    QCOMPARE(rowTexts(widget), (QStringList{"Integer: a", "Real: b", "Boolean: c"}));
    QCOMPARE(table.selectedPort(), panel.input(0));
    QCOMPARE(changed.count(), 1);

    // A new port gets the last row and leaves the selection alone.
    Port *added = LxTest::addPort(panel.gui()->inputPortsList(), "string-input", "d");
    QCOMPARE(widget->rowCount(), 4);
    QCOMPARE(widget->item(3, 0)->text(), QString("Text: d"));
    QCOMPARE(table.selectedPort(), panel.input(0));
    QCOMPARE(changed.count(), 1);

    // The table must follow a port added after the list was set, not only those it was given at
    // first.
    added->setName("renamed");
    QCOMPARE(rowTexts(widget), (QStringList{"Integer: a", "Real: b", "Boolean: c", "Text: renamed"}));

    // Removing the current port's row makes the next one current.
    panel.gui()->inputPortsList()->removePort(panel.input(0));
    QCOMPARE(rowTexts(widget), (QStringList{"Real: b", "Boolean: c", "Text: renamed"}));
    // input(0) is looked up anew and is now port b. The current port is another one than before,
    // so this is the second signal.
    QCOMPARE(table.selectedPort(), panel.input(0));
    QCOMPARE(changed.count(), 2);
    LxTest::flushDeletions();
}

void TestSidePanels::portsTableEmptyList()
{
    LxTest::EditedPanel panel("");
    PortsTableWidget table;
    QSignalSpy changed(&table, &PortsTableWidget::selectionChanged);
    table.setPortsList(panel.gui()->outputPortsList());
    // No list at all is handled like an empty one. The selection is none before and after, so
    // neither call has a change to report.
    table.setPortsList(nullptr);
    QCOMPARE(table.findChild<QTableWidget *>()->rowCount(), 0);
    QCOMPARE(table.selectedPort(), nullptr);
    QCOMPARE(changed.count(), 0);
}

void TestSidePanels::portMovesKeepTheCurrentPort_data()
{
    // The columns "current" and "moved" are row numbers before the move; a step of -1 moves the
    // port up and 1 moves it down.
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("moved");
    QTest::addColumn<int>("step");
    QTest::newRow("current up") << 1 << 1 << -1;
    QTest::newRow("current down") << 1 << 1 << 1;
    // Port c moves up into the current row and pushes b, the current port, from row 1 to row 2:
    // the selection must go with the port and not stay with the row.
    QTest::newRow("neighbour up onto the current") << 1 << 2 << -1;
    QTest::newRow("neighbour down onto the current") << 1 << 0 << 1;
    QTest::newRow("elsewhere") << 0 << 1 << 1;
}

void TestSidePanels::portMovesKeepTheCurrentPort()
{
    QFETCH(int, current);
    QFETCH(int, moved);
    QFETCH(int, step);
    LxTest::EditedPanel panel(ThreePorts);
    PortsTableWidget table;
    table.setPortsList(panel.gui()->inputPortsList());
    // Kept as a pointer, because the port's index may be another one after the move.
    Port *currentPort = panel.input(current);
    table.setSelection(currentPort);
    // Every report names the port of the current row, even one made mid-swap.
    auto *widget = table.findChild<QTableWidget *>();
    QList<Port *> reported;
    connect(&table, &PortsTableWidget::selectionChanged, this, [&] {
        reported << table.selectedPort();
        // In a lambda a failed QCOMPARE leaves only the lambda. The failure is still recorded, and
        // the test goes on to the checks below.
        QCOMPARE(table.selectedPort()->name(), widget->currentItem()->text().section(": ", 1));
    });

    PortsList *list = panel.gui()->inputPortsList();
    // The return value is checked as well, since a move that did not happen would pass the
    // selection checks below without testing anything.
    QVERIFY(step < 0 ? list->moveUp(panel.input(moved)) : list->moveDown(panel.input(moved)));
    // The current port is the same one afterwards, so a swap of rows must not be reported, not
    // even for a moment.
    QVERIFY(reported.isEmpty());
    QCOMPARE(table.selectedPort(), currentPort);
    QCOMPARE(widget->currentItem()->text().section(": ", 1), currentPort->name());
    // The order is read from the list itself, so the data rows need not spell it out. The type
    // ahead of ": " is cut from the shown texts for the comparison.
    QStringList expected;
    for (Port *port : list->ports())
        expected << port->name();
    QStringList shown;
    for (const QString &text : rowTexts(widget))
        shown << text.section(": ", 1);
    QCOMPARE(shown, expected);
}

void TestSidePanels::portsTableSetSelection()
{
    LxTest::EditedPanel panel(ThreePorts);
    LxTest::EditedPanel other("<inputs><port name='x' type='integer-input'/></inputs>");
    PortsTableWidget table;
    table.setPortsList(panel.gui()->inputPortsList());
    QSignalSpy changed(&table, &PortsTableWidget::selectionChanged);
    // Port a is current since the list was set, so selecting it again is no change and gives no
    // signal.
    table.setSelection(panel.input(0));
    QCOMPARE(changed.count(), 0);
    table.setSelection(panel.input(2));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(table.selectedPort(), panel.input(2));
    // A port of another panel has no row here. The table then has no current row at all, and it
    // reports that as a change.
    table.setSelection(other.input(0));
    QCOMPARE(table.findChild<QTableWidget *>()->currentItem(), nullptr);
    QCOMPARE(table.selectedPort(), nullptr);
    QCOMPARE(changed.count(), 2);
}

void TestSidePanels::treeFollowsTheFrame()
{
    LxTest::EditedPanel panel(ThreeElements);
    ElementsTreeWidget tree;
    QSignalSpy changed(&tree, &ElementsTreeWidget::selectionChanged);
    Frame *frame = panel.gui()->frame();
    tree.setFrame(frame);
    auto *widget = tree.findChild<QTreeWidget *>();
    QCOMPARE(widget->topLevelItemCount(), 1);
    // This pointer is used to the end of the test, so adding, renaming and removing elements must
    // update the frame's row in place and not build a new one.
    QTreeWidgetItem *frameRow = widget->topLevelItem(0);
    QCOMPARE(frameRow->text(0), QString("Frame: Panel"));
    QVERIFY(frameRow->isExpanded());
    QCOMPARE(childTexts(frameRow), (QStringList{"Text Label: t1", "Text Label: t2", "Switch: s1"}));
    QVERIFY(!frameRow->child(2)->icon(0).isNull());
    QCOMPARE(tree.selectedObjects(), QList<TypedObject *>{frame});
    // Only that the selection was reported matters, not how often, so the test leaves the exact
    // number of signals open.
    QVERIFY(changed.count() >= 1);

    Element *added = Element::createElement("needle");
    added->setName("n1");
    frame->addElement(added);
    QCOMPARE(frameRow->child(3)->text(0), QString("Needle: n1"));
    // A new element gets its row at the end without being selected; the frame stays the selected
    // object.
    QCOMPARE(tree.selectedObjects(), QList<TypedObject *>{frame});
    added->setName("gauge");
    frame->setName("Main");
    QCOMPARE(frameRow->text(0), QString("Frame: Main"));
    QCOMPARE(frameRow->child(3)->text(0), QString("Needle: gauge"));

    // Removes t1, the first child. The rows after it move up and keep their texts, including the
    // new name of the needle.
    frame->removeElement(panel.element(0));
    QCOMPARE(childTexts(frameRow), (QStringList{"Text Label: t2", "Switch: s1", "Needle: gauge"}));
    LxTest::flushDeletions();
}

void TestSidePanels::treeSelectionRules()
{
    LxTest::EditedPanel panel(ThreeElements);
    ElementsTreeWidget tree;
    tree.setFrame(panel.gui()->frame());
    auto *widget = tree.findChild<QTreeWidget *>();
    QTreeWidgetItem *frameRow = widget->topLevelItem(0);
    // Created after the frame is set, so the signals of that first selection are not counted.
    QSignalSpy changed(&tree, &ElementsTreeWidget::selectionChanged);

    // Ctrl+click on an element next to the selected frame row drops the frame.
    widget->scrollToItem(frameRow->child(1));
    const QRect rect = widget->visualItemRect(frameRow->child(1));
    // The frame row is selected at this point. Control would normally add the element to it, but
    // the frame and an element are not selected together.
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::ControlModifier, rect.center());
    QCOMPARE(selectedTexts(widget), QStringList{"Text Label: t2"});
    QCOMPARE(tree.selectedObjects(), QList<TypedObject *>{panel.element(1)});
    QVERIFY(changed.count() >= 1);

    // Deselecting the last row selects the frame row.
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::ControlModifier, rect.center());
    // The second Control click takes the only row out of the selection; the tree falls back to the
    // frame, so there is still a selected object.
    QCOMPARE(tree.selectedObjects(), QList<TypedObject *>{panel.gui()->frame()});

    // One row of a larger selection: nothing changes.
    tree.setSelection(QList<TypedObject *>{panel.element(0), panel.element(2)});
    changed.clear();
    // The cast picks the call for a single object. Since s1 is part of the selection already, t1
    // stays selected beside it.
    tree.setSelection(static_cast<TypedObject *>(panel.element(2)));
    QCOMPARE(selectedTexts(widget), (QStringList{"Switch: s1", "Text Label: t1"}));
    // t2 is not in the selection, so here it replaces both rows. A selection set from outside and
    // carried out as asked gives no signal, which the count below confirms for both calls.
    tree.setSelection(static_cast<TypedObject *>(panel.element(1)));
    QCOMPARE(selectedTexts(widget), QStringList{"Text Label: t2"});
    QCOMPARE(changed.count(), 0);
}

void TestSidePanels::treeSetSelectionList_data()
{
    QTest::addColumn<QList<int>>("objects"); // -1 the frame, -2 an element without a row
    QTest::addColumn<QStringList>("selected");
    // True where the tree ends up with another selection than the one asked for, so that the
    // caller has to be told.
    QTest::addColumn<bool>("emits");
    QTest::newRow("elements") << QList<int>{0, 2} << QStringList{"Switch: s1", "Text Label: t1"} << false;
    QTest::newRow("the frame") << QList<int>{-1} << QStringList{"Frame: Panel"} << false;
    QTest::newRow("nothing") << QList<int>{} << QStringList{"Frame: Panel"} << true;
    // One object without a row is enough to drop the whole list: element 1 is not selected either,
    // and the frame takes its place.
    QTest::newRow("no row") << QList<int>{1, -2} << QStringList{"Frame: Panel"} << true;
}

void TestSidePanels::treeSetSelectionList()
{
    QFETCH(QList<int>, objects);
    QFETCH(QStringList, selected);
    QFETCH(bool, emits);
    LxTest::EditedPanel panel(ThreeElements);
    // Loaded from the same text, so its first element has the type and name of one in the tree. It
    // can be told apart only as an object, not by its text.
    LxTest::EditedPanel other(ThreeElements);
    ElementsTreeWidget tree;
    tree.setFrame(panel.gui()->frame());
    // Starts from t2 alone, which none of the rows expects as its result, so a call that does
    // nothing cannot pass.
    tree.setSelection(static_cast<TypedObject *>(panel.element(1)));
    QSignalSpy changed(&tree, &ElementsTreeWidget::selectionChanged);
    QList<TypedObject *> list;
    for (int index : objects) {
        if (index == -1)
            list << panel.gui()->frame();
        else if (index == -2)
            list << other.element(0);
        else
            list << panel.element(index);
    }
    tree.setSelection(list);
    QCOMPARE(selectedTexts(tree.findChild<QTreeWidget *>()), selected);
    QCOMPARE(changed.count() > 0, emits);
}

void TestSidePanels::treeMovesKeepTheSelection()
{
    LxTest::EditedPanel panel(ThreeElements);
    ElementsTreeWidget tree;
    Frame *frame = panel.gui()->frame();
    tree.setFrame(frame);
    auto *widget = tree.findChild<QTreeWidget *>();
    QTreeWidgetItem *frameRow = widget->topLevelItem(0);
    Element *t1 = panel.element(0);
    tree.setSelection(static_cast<TypedObject *>(t1));
    QVERIFY(frame->moveDown(t1));
    QCOMPARE(childTexts(frameRow), (QStringList{"Text Label: t2", "Text Label: t1", "Switch: s1"}));
    QCOMPARE(selectedTexts(widget), QStringList{"Text Label: t1"});
    // The current item is checked apart from the selection, as a tree widget keeps the two
    // separately and moving a row could lose either.
    QCOMPARE(widget->currentItem()->text(0), QString("Text Label: t1"));
    // Moving another element leaves the selection alone.
    QVERIFY(frame->moveUp(panel.element(2)));
    QCOMPARE(childTexts(frameRow), (QStringList{"Text Label: t2", "Switch: s1", "Text Label: t1"}));
    QCOMPARE(selectedTexts(widget), QStringList{"Text Label: t1"});
}

void TestSidePanels::listToolbarButtons()
{
    ListToolbar bar;
    // Declared after the bar, so these actions are destroyed first; a QAction takes itself off its
    // widgets when it goes.
    QAction one("one"), two("two"), three("three");
    QAction remove(QIcon(":/images/remove.png"), "Delete Selection");
    remove.setToolTip("Delete Selection");
    bar.setAddActions({&one, &two});
    // The second call replaces the first list instead of adding to it: "two" is gone, and "one"
    // takes its place in the new order.
    bar.setAddActions({&three, &one});
    auto *add = bar.findChild<QToolButton *>("addButton");
    QCOMPARE(add->actions(), (QList<QAction *>{&three, &one}));
    QCOMPARE(add->popupMode(), QToolButton::InstantPopup);
    // Without a default action the button stands for no single entry; with the instant popup a
    // click opens the menu of actions.
    QVERIFY(add->defaultAction() == nullptr);

    auto *removeButton = bar.findChild<QToolButton *>("removeButton");
    QVERIFY(removeButton->toolTip().isEmpty());
    bar.setRemoveAction(&remove);
    QCOMPARE(removeButton->toolTip(), QString("Delete Selection"));
    QSignalSpy triggered(&remove, &QAction::triggered);
    QTest::mouseClick(removeButton, Qt::LeftButton);
    QCOMPARE(triggered.count(), 1);
    // The button follows the action's state, so whoever owns the action need not know the button.
    remove.setEnabled(false);
    QVERIFY(!removeButton->isEnabled());

    QVERIFY(bar.findChild<QToolButton *>("upButton")->autoRepeat());
    QVERIFY(bar.findChild<QToolButton *>("downButton")->autoRepeat());
    // Holding the button for up or down repeats the move, but holding the one for removing must
    // not delete one row after another.
    QVERIFY(!removeButton->autoRepeat());
}

void TestSidePanels::paletteButtons()
{
    PaletteWidget palette("Add Elements");
    palette.addTypes(Element::elementTypes());
    QStringList texts;
    for (PaletteButton *button : palette.findChildren<PaletteButton *>()) {
        texts << button->text();
        // The type of the test library is the only one expected to have no icon; a type added
        // without one fails here.
        QCOMPARE(button->icon().isNull(), button->type().typeName == "test-element");
    }
    // Upper case before lower case; the test library's type has no description.
    QCOMPARE(texts, (QStringList{"Button", "Button Image", "Button Knob", "Button LED", "Buzzer", "Color Bar",
                                 "Image", "Link", "Needle", "Plot", "Plotter 2D", "Rectangle", "Roller", "Slider",
                                 "SpinBox", "Switch", "Text Label", "Tracker 2D", "test-element"}));

    // Of two types with one display name, the later one.
    PaletteWidget twice("Twice");
    // Three types make two buttons, because the last two have the same display name and share one.
    twice.addTypes({Element::elementTypes().value(0), Type("text", nullptr), Type("text", nullptr)});
    QCOMPARE(twice.findChildren<PaletteButton *>().size(), 2);
}

void TestSidePanels::paletteDragsAndToggles()
{
    PaletteWidget palette("Add Elements");
    palette.addTypes(Element::elementTypes());
    // The palette has to be on screen for the checks of isVisible below, since a child of a hidden
    // widget is never visible.
    palette.show();
    QVERIFY(QTest::qWaitForWindowExposed(&palette));
    // Must be in place before the first click on a button: a real drag would wait for a drop that
    // the test never makes.
    CapturedDrags drags;
    PaletteButton *text = nullptr;
    for (PaletteButton *button : palette.findChildren<PaletteButton *>()) {
        if (button->text() == "Text Label")
            text = button;
    }
    QVERIFY(text);
    QSignalSpy clicked(text, &QPushButton::clicked);
    QTest::mouseClick(text, Qt::LeftButton);
    QCOMPARE(drags.texts, QStringList{"text"});
    QCOMPARE(drags.actions.value(0), Qt::DropActions(Qt::MoveAction));
    // The press already started the drag, so the release that follows is no click. The button must
    // not stay down either, although the drag took the mouse from it.
    QCOMPARE(clicked.count(), 0);
    QVERIFY(!text->isDown());

    auto *title = palette.findChild<QPushButton *>("btn_Title");
    QCOMPARE(title->text(), QString("Add Elements"));
    // The title is a toggle: the first click hides the buttons and the second shows them again.
    QTest::mouseClick(title, Qt::LeftButton);
    QVERIFY(!text->isVisible());
    QTest::mouseClick(title, Qt::LeftButton);
    QVERIFY(text->isVisible());
}

ORV_TEST_MAIN(TestSidePanels)

#include "tst_sidepanels.moc"

/*
 * Checks how a canvas scene turns mouse presses, drags, drops and alignment calls into selections
 * and undo steps on a frame's elements. Each test builds its own ShownPanel, so tests share no
 * state, and then sends events at scene coordinates or calls the scene directly. Results are read
 * on two sides: the elements and undo stack of the panel, and the items the scene shows for them.
 * Items may lag behind the model, so tests that compare them after a move, resize or undo usually
 * call settle() first. Several tests save the panel beforehand and require an undo to restore the
 * same text.
 */
#include "canvas/ElementItem.h"
#include "canvas/FrameScene.h"
#include "canvas/ResizeHandleItem.h"
#include "commands/DeleteCommand.h"

#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"

#include "EditedPanel.h"
#include "PanelFixtures.h"
#include "SceneMouse.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMimeData>
#include <QSignalSpy>

using LxTest::EditedPanel;
using Mouse = OrvTest::SceneMouse;

namespace {

// A 200 x 100 frame with elements at x 10 (width 20) and x 30 (width 40),
// and a third one wholly under the second.
const QByteArray TwoElements = R"(
  <frame>
    <name>F</name>
    <size x="200" y="100"/>
    <element type="panel"><name>a</name><position x="10" y="10"/><size x="20" y="20"/></element>
    <element type="panel"><name>b</name><position x="30" y="40"/><size x="40" y="30"/></element>
    <element type="panel"><name>c</name><position x="40" y="45"/><size x="10" y="10"/></element>
  </frame>
)";

// Ties an edited panel to a scene that shows its frame and pushes to its undo stack.
struct ShownPanel
{
    explicit ShownPanel(const QByteArray &content = TwoElements) : panel(content)
    {
        scene.setUndoStack(panel.stack());
        scene.setFrame(panel.gui()->frame());
    }
    // Looks the item up afresh by element index on each call, so a test does not hold on to an
    // item that a delete and undo may have replaced.
    ElementItem *item(int index) { return scene.itemForElement(panel.element(index)); }
    // The items follow the model one event-loop turn later.
    void settle()
    {
        // In Qt, processEvents() alone does not deliver deferred deletes posted at the same loop
        // level, hence the separate flush after it.
        QCoreApplication::processEvents();
        LxTest::flushDeletions();
    }

    // Must stay declared before scene: the scene is given pointers to this panel's stack and
    // frame, and reverse destruction order makes the scene go first.
    EditedPanel panel;
    FrameScene scene;
};

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data only supplies the rows for the
// test of the same name.
class TestFrameScene : public QObject
{
    Q_OBJECT

private slots:
    void pressSelects();
    void dragStaysInFrame_data();
    void dragStaysInFrame();
    void resizeElement_data();
    void resizeElement();
    void frameHandleStopsAtElements();
    void alignment_data();
    void alignment();
    void alignmentOfOneNeedsPageMode();
    void dropAddsElement_data();
    void dropAddsElement();
    void undoDeleteRestacksItem();
    void coveredSelectionIsLifted();
};

void TestFrameScene::pressSelects()
{
    ShownPanel shown;
    Mouse mouse(&shown.scene);
    // Created after the scene is set up, so the counts below cover only the mouse actions.
    QSignalSpy changed(&shown.scene, &FrameScene::frameSelectionChanged);
    QVERIFY(shown.scene.frameHandle()->isVisible());

    mouse.press(QPointF(15, 15));
    mouse.release(QPointF(15, 15));
    QCOMPARE(shown.scene.selectedElements(), QList<Element *>{shown.panel.element(0)});
    QVERIFY(!shown.scene.frameHandle()->isVisible());
    QVERIFY(shown.item(0)->handle()->isVisible());
    QCOMPARE(changed.count(), 1);

    // The point is inside b (x 30 to 70, y 40 to 70) but left of and below c, so b is the one that
    // Shift adds to the selection.
    mouse.press(QPointF(35, 65), Qt::LeftButton, Qt::ShiftModifier);
    mouse.release(QPointF(35, 65));
    QCOMPARE(shown.scene.selectedElements(), (QList<Element *>{shown.panel.element(0), shown.panel.element(1)}));
    QCOMPARE(changed.count(), 2);

    // A press on a selected element changes nothing until the mouse moves.
    mouse.press(QPointF(15, 15));
    QCOMPARE(shown.scene.selectedElements().size(), 2);
    QCOMPARE(changed.count(), 2);
    // One pixel of movement is enough to narrow the selection to the pressed element, which costs
    // one more signal.
    mouse.move(QPointF(16, 16));
    mouse.release(QPointF(16, 16));
    QCOMPARE(shown.scene.selectedElements(), QList<Element *>{shown.panel.element(0)});
    QCOMPARE(changed.count(), 3);

    // No element covers (150, 90), so the selection is cleared and the frame's own handle comes
    // back.
    mouse.press(QPointF(150, 90));
    mouse.release(QPointF(150, 90));
    QVERIFY(shown.scene.selectedElements().isEmpty());
    QVERIFY(shown.scene.frameHandle()->isVisible());
    QCOMPARE(changed.count(), 4);

    // Selections set from outside emit nothing.
    shown.scene.setSelectedElements({shown.panel.element(1)});
    shown.scene.setSelectedElement(nullptr);
    QCOMPARE(changed.count(), 4);
}

// b starts at (30, 40) and is 40 wide. Moved by -60 it would reach x -30 and is held at 0; moved
// by 160 it would reach 190 and is held at 200 - 40 = 160. In the last row 10.7 and 20.2 become 10
// and 20, where rounding would give 11.
void TestFrameScene::dragStaysInFrame_data()
{
    QTest::addColumn<QPointF>("delta");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("past the left edge") << QPointF(-60, 0) << QPoint(0, 40);
    QTest::newRow("past the right edge") << QPointF(160, 0) << QPoint(160, 40);
    QTest::newRow("fractions truncated") << QPointF(-19.3, -19.8) << QPoint(10, 20);
}

void TestFrameScene::dragStaysInFrame()
{
    QFETCH(QPointF, delta);
    QFETCH(QPoint, position);
    ShownPanel shown;
    const QString before = shown.panel.saved();
    Mouse mouse(&shown.scene);
    // The press is 5 pixels inside b and left of c, which begins at x 40. b is not selected
    // beforehand, so a single gesture both picks and moves it.
    mouse.drag(QPointF(35, 45), QPointF(35, 45) + delta);
    shown.settle();
    // One undo step for the whole drag; the item snaps to the stored pixel.
    QCOMPARE(shown.panel.stack()->count(), 1);
    QCOMPARE(QPoint(shown.panel.element(1)->position()), position);
    QCOMPARE(shown.item(1)->pos(), QPointF(position));
    shown.panel.stack()->undo();
    shown.settle();
    QCOMPARE(shown.panel.saved(), before);
    QCOMPARE(shown.item(1)->pos(), QPointF(30, 40));
}

// The column "to" is where the bottom-right corner is taken, with b's top left fixed at (30, 40).
// The first row leaves 0.4 pixels each way, raised to 1. The second asks for 220 x 20, and the
// width is held at 200 - 30 = 170.
void TestFrameScene::resizeElement_data()
{
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QPoint>("size");
    QTest::newRow("at least 1 x 1") << QPointF(30.4, 40.4) << QPoint(1, 1);
    QTest::newRow("not past the frame") << QPointF(250, 60) << QPoint(170, 20);
}

void TestFrameScene::resizeElement()
{
    QFETCH(QPointF, to);
    QFETCH(QPoint, size);
    ShownPanel shown;
    const QString before = shown.panel.saved();
    // The handle has to be showing before the drag: (69, 69) is also inside b's body, where a drag
    // moves the element instead.
    shown.scene.setSelectedElement(shown.panel.element(1));
    // The handle sits at the element's bottom-right corner (70, 70).
    QCOMPARE(shown.item(1)->handle()->scenePos(), QPointF(70, 70));
    Mouse mouse(&shown.scene);
    // The handle is grabbed one pixel inside the corner, so the end point is shifted equally. For
    // (250, 60) the mouse travels (180, -10), which takes the corner from (70, 70) to exactly
    // (250, 60).
    mouse.drag(QPointF(69, 69), to + QPointF(-1, -1));
    shown.settle();
    QCOMPARE(QPoint(shown.panel.element(1)->size()), size);
    QCOMPARE(shown.panel.stack()->count(), 1);
    shown.panel.stack()->undo();
    shown.settle();
    QCOMPARE(shown.panel.saved(), before);
    QCOMPARE(shown.item(1)->handle()->scenePos(), QPointF(70, 70));
}

// With nothing selected the frame's handle is active. The drag asks for a 21 x 21 frame, but b
// ends at 30 + 40 = 70 and 40 + 30 = 70, so the frame stops at 70 x 70.
void TestFrameScene::frameHandleStopsAtElements()
{
    ShownPanel shown;
    QCOMPARE(shown.scene.frameHandle()->pos(), QPointF(200, 100));
    Mouse mouse(&shown.scene);
    mouse.drag(QPointF(199, 99), QPointF(20, 20));
    QCOMPARE(QPoint(shown.panel.gui()->frame()->size()), QPoint(70, 70));
    QCOMPARE(shown.scene.sceneRect(), QRectF(0, 0, 70, 70));
    shown.panel.stack()->undo();
    // The frame handle follows at once.
    QCOMPARE(shown.scene.frameHandle()->pos(), QPointF(200, 100));

    ShownPanel empty("<frame><size x=\"200\" y=\"100\"/></frame>");
    Mouse emptyMouse(&empty.scene);
    emptyMouse.drag(QPointF(199, 99), QPointF(-50, 19.6)); // the handle ends at (-150, 20.6)
    // With no elements the only limit is one pixel: the width 200 - 249 is negative and becomes 1,
    // while the height 100 - 79.4 = 20.6 is truncated to 20.
    QCOMPARE(QPoint(empty.panel.gui()->frame()->size()), QPoint(1, 20));
}

// Without page mode the reference is the box around both elements, 10 to 70 on each axis: aligning
// right puts a at 70 - 20 = 50 and leaves b alone. With page mode it is the 200 x 100 frame, so a
// goes to 180 and b to 160. Note that centerVertically changes x and centerHorizontally changes y.
void TestFrameScene::alignment_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<bool>("page");
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<QPoint>("second");
    // Number of child commands expected, one for each element that really moves.
    QTest::addColumn<int>("commands");
    QTest::addColumn<QString>("text");
    QTest::newRow("right") << QByteArray("alignRight") << false << QPoint(50, 10) << QPoint(30, 40) << 1 << "ALIGN_RIGHT";
    QTest::newRow("left") << QByteArray("alignLeft") << false << QPoint(10, 10) << QPoint(10, 40) << 1 << "ALIGN_LEFT";
    QTest::newRow("top") << QByteArray("alignTop") << false << QPoint(10, 10) << QPoint(30, 10) << 1 << "ALIGN_TOP";
    QTest::newRow("bottom") << QByteArray("alignBottom") << false << QPoint(10, 50) << QPoint(30, 40) << 1 << "ALIGN_BOTTOM";
    QTest::newRow("center vertically") << QByteArray("centerVertically") << false << QPoint(30, 10) << QPoint(20, 40)
                                       << 2 << "CENTER_VERTICALLY";
    QTest::newRow("center horizontally page") << QByteArray("centerHorizontally") << true << QPoint(10, 40)
                                              << QPoint(30, 35) << 2 << "CENTER_HORIZONTALLY";
    QTest::newRow("right page") << QByteArray("alignRight") << true << QPoint(180, 10) << QPoint(160, 40) << 2
                                << "ALIGN_RIGHT";
}

void TestFrameScene::alignment()
{
    QFETCH(QByteArray, slot);
    QFETCH(bool, page);
    QFETCH(QPoint, first);
    QFETCH(QPoint, second);
    QFETCH(int, commands);
    QFETCH(QString, text);
    ShownPanel shown;
    const QString before = shown.panel.saved();
    shown.scene.alignWrtPage(page);
    shown.scene.setSelectedElements({shown.panel.element(0), shown.panel.element(1)});
    // The slot is called by name through the meta-object, so a renamed slot still compiles and
    // fails only here at run time.
    QVERIFY(QMetaObject::invokeMethod(&shown.scene, slot.constData()));
    QCOMPARE(QPoint(shown.panel.element(0)->position()), first);
    QCOMPARE(QPoint(shown.panel.element(1)->position()), second);
    QCOMPARE(shown.panel.stack()->count(), 1);
    QCOMPARE(shown.panel.stack()->undoText(), text);
    QCOMPARE(shown.panel.stack()->command(0)->childCount(), commands);
    shown.panel.stack()->undo();
    QCOMPARE(shown.panel.saved(), before);

    // Already aligned: an empty step all the same.
    shown.panel.stack()->redo();
    // The redo matters for the count: pushing while the first step is undone would discard that
    // step and leave 1 instead of 2.
    QVERIFY(QMetaObject::invokeMethod(&shown.scene, slot.constData()));
    QCOMPARE(shown.panel.stack()->count(), 2);
    QCOMPARE(shown.panel.stack()->command(1)->childCount(), 0);
}

void TestFrameScene::alignmentOfOneNeedsPageMode()
{
    ShownPanel shown("<frame><size x=\"101\" y=\"100\"/><element type=\"panel\"><name>a</name>"
                     "<position x=\"10\" y=\"10\"/><size x=\"11\" y=\"20\"/></element></frame>");
    shown.scene.setSelectedElement(shown.panel.element(0));
    for (const char *slot : {"alignLeft", "alignRight", "alignTop", "alignBottom", "centerVertically",
                             "centerHorizontally"})
        QVERIFY(QMetaObject::invokeMethod(&shown.scene, slot));
    // A lone element without page mode pushes no step, unlike two already aligned elements, which
    // push an empty one.
    QCOMPARE(shown.panel.stack()->count(), 0);
    shown.scene.alignWrtPage(true);
    shown.scene.centerVertically();
    // (101 - 11) / 2 = 45.
    QCOMPARE(shown.panel.element(0)->position().x(), 45);
    shown.scene.alignLeft();
    QCOMPARE(shown.panel.element(0)->position().x(), 0);
}

// The first row loses 5 pixels at the left edge, so an uncut spinbox is 50 x 30 and 45 remain. At
// (180, 80) only 20 x 20 fits before the frame ends. An invalid QRect means that no element is
// expected; x 200 is already outside a frame 200 wide.
void TestFrameScene::dropAddsElement_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("cut on the left") << "spinbox" << QPointF(-5, 10) << QRect(0, 10, 45, 30);
    QTest::newRow("cut at the corner") << "spinbox" << QPointF(180, 80) << QRect(180, 80, 20, 20);
    QTest::newRow("outside the frame") << "spinbox" << QPointF(200, 10) << QRect();
    QTest::newRow("unknown type") << "no-such-type" << QPointF(5, 5) << QRect();
}

void TestFrameScene::dropAddsElement()
{
    QFETCH(QString, type);
    QFETCH(QPointF, point);
    QFETCH(QRect, geometry);
    ShownPanel shown;
    const QString before = shown.panel.saved();
    QMimeData data;
    data.setText(type);
    for (QEvent::Type eventType : {QEvent::GraphicsSceneDragMove, QEvent::GraphicsSceneDrop}) {
        QGraphicsSceneDragDropEvent event(eventType);
        event.setScenePos(point);
        event.setMimeData(&data);
        event.setPossibleActions(Qt::MoveAction);
        event.setProposedAction(Qt::MoveAction);
        QApplication::sendEvent(&shown.scene, &event);
        // An unknown type over the frame is still accepted while dragging; it is the drop that
        // adds nothing.
        if (eventType == QEvent::GraphicsSceneDragMove)
            QCOMPARE(event.isAccepted(), geometry.isValid() || type == "no-such-type");
    }
    // The fixture fills indexes 0 to 2, so a dropped element appears at 3 and null means that none
    // was added.
    Element *added = shown.panel.element(3);
    QCOMPARE(added != nullptr, geometry.isValid());
    if (added) {
        QCOMPARE(QRect(QPoint(added->position()), QSize(added->size())), geometry);
        QVERIFY(shown.item(3));
    }
    // Also reached when nothing was dropped; QUndoStack::undo() does nothing on an empty stack.
    shown.panel.stack()->undo();
    shown.settle();
    QCOMPARE(shown.panel.saved(), before);
}

void TestFrameScene::undoDeleteRestacksItem()
{
    ShownPanel shown;
    // push() runs the command at once and the stack takes ownership of it.
    shown.panel.stack()->push(new DeleteCommand(shown.panel.gui(), shown.panel.element(1)));
    shown.settle();
    // The two elements left bring an item and a handle each; the other 2 items do not depend on
    // elements.
    QCOMPARE(shown.scene.items().count(), 2 + 2 * 2);
    shown.panel.stack()->undo();
    ElementItem *restored = shown.item(1);
    QVERIFY(restored);
    // Ascending order lists the bottom item first. The restored b must return between a and c,
    // since on top it would cover c completely.
    const QList<QGraphicsItem *> stacked = shown.scene.items(Qt::AscendingOrder);
    const int index = stacked.indexOf(restored);
    QVERIFY(stacked.indexOf(shown.item(0)) < index);
    QVERIFY(index < stacked.indexOf(shown.item(2)));
}

void TestFrameScene::coveredSelectionIsLifted()
{
    // a lies wholly under b; selected, it is lifted above b.
    ShownPanel covered("<frame><size x=\"200\" y=\"100\"/>"
                       "<element type=\"panel\"><name>a</name><position x=\"40\" y=\"45\"/><size x=\"10\" y=\"10\"/></element>"
                       "<element type=\"panel\"><name>b</name><position x=\"30\" y=\"40\"/><size x=\"40\" y=\"30\"/></element>"
                       "</frame>");
    covered.scene.setSelectedElement(covered.panel.element(0));
    QCOMPARE(covered.item(0)->zValue(), 1.0);
    // Deselecting must drop the item back to the default height, or it would stay above b for
    // good.
    covered.scene.setSelectedElement(nullptr);
    QCOMPARE(covered.item(0)->zValue(), 0.0);
}

// The .moc include that follows is needed because the Q_OBJECT class is defined in a source file,
// not a header.
ORV_TEST_MAIN(TestFrameScene)

#include "tst_framescene.moc"

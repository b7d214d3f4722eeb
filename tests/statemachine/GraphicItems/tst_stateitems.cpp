/*
 * Checks the state items of the editor: their texts and colours, the cursor under the pointer,
 * resizing by a corner, starting a transition from the border, and the points where transitions
 * attach. init() loads one machine with ordinary, history and junction states and states inside
 * others, and the tests act on it through a simulated mouse at scene coordinates. What they
 * compare is the state's data, the item, the undo history or a rendered image. Positions are
 * worked out from the centres and sizes below, so these must agree with what init() places.
 */
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "Common/EditorPreferences.h"
#include "GraphicItems/EditorResources.h"
#include "GraphicItems/HistoryStateItem.h"
#include "GraphicItems/InternalStateItem.h"
#include "GraphicItems/JunctionStateItem.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicObjects/GraphicTransition.h"
#include "GraphicItems/EditorCommon.h"
#include "editor/StateCommands.h"

#include "EditorFixture.h"
#include "MachineBuilder.h"
#include "SceneMouse.h"
#include "TestEnvironment.h"

#include <QImage>
#include <QPainter>

#include <memory>

namespace {

// Centres of the fixture's states.
const QPointF RegularCentre(200, 150);   // state 2, 144 x 80, radius 8
const QPointF HistoryCentre(600, 150);   // state 4 inside 3, radius 20
const QPointF JunctionCentre(200, 400);  // state 5, radius 10
// Half of 144 by 80 is taken off and added, giving (128, 110) and (272, 190). Both constants are
// computed from RegularCentre at start-up, so they must stay below it.
const QPointF TopLeft = RegularCentre - QPointF(72, 40);
const QPointF BottomRight = RegularCentre + QPointF(72, 40);

// Pixels of the image near a colour.
int pixelsNear(const QImage &image, const QRect &area, const QColor &colour)
{
    // Counts pixels whose three channel differences add up to less than 60: for black, (10, 10,
    // 10) counts with a sum of 30, but (20, 20, 20) does not. Blended edges of letters are
    // therefore mostly left out. The area has to lie within the image; its last row and column are
    // included.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) + qAbs(c.blue() - colour.blue()) < 60)
                ++count;
        }
    }
    return count;
}

} // namespace

class TestStateItems : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyImageLoads();
    void actionText_data();
    void actionText();
    void textsInTheColoursOfTheMarks_data();
    void textsInTheColoursOfTheMarks();
    void fontSizeIsClampedForDrawing();
    void hoverCursor_data();
    void hoverCursor();
    void cornerDragResizes_data();
    void cornerDragResizes();
    void resizeStopsAtLimits();
    void resizeNearSceneOriginDoesNothing();
    void edgeDragStartsTransition();
    void rightClickDoesNotSelect();
    void regionsOfAndStateIgnorePress();
    void attachmentPoints_data();
    void attachmentPoints();
    void historyItem();
    void junctionRingStartsTransition_data();
    void junctionRingStartsTransition();
    void levelRendersNotBlank();

private:
    InternalStateItem *item(int id) const
    {
        // The cast is unchecked and the lookup result is used at once, so the id must belong to a
        // state of the loaded machine.
        return static_cast<InternalStateItem *>(editor_->manager.getGraphicState(id)->item());
    }
    // This is the data the editor itself works with. Tests that change texts or the font size call
    // setStateData() afterwards, so that the item takes up the change.
    StateData *data(int id) const { return editor_->manager.getGraphicState(id)->stateData(); }
    // The scene rendered as the user sees it, on white.
    QImage render(const QRectF &area) const;

    // The mouse keeps a pointer to this editor's scene. Members are destroyed in reverse order, so
    // the editor has to be declared first.
    std::unique_ptr<OrvTest::EditorFixture> editor_;
    std::unique_ptr<OrvTest::SceneMouse> mouse_;
};

void TestStateItems::init()
{
    editor_ = std::make_unique<OrvTest::EditorFixture>();
    mouse_ = std::make_unique<OrvTest::SceneMouse>(&editor_->scene);
    // The digits are the ids the tests use, and braces hold the states inside another: 4 and 7 lie
    // in 3, 8 and 9 in 6. There are no transitions, so the first one a test draws gets id 1.
    OrvTest::MachineBuilder machine("r2 o3{h4 r7} j5 a6{o8 o9}");
    OrvTest::placeState(machine.state(2), RegularCentre.x(), RegularCentre.y());
    machine.state(2)->setName("Idle");
    OrvTest::placeState(machine.state(3), 600, 150);
    // The last three values are the width, the height and the radius; 40, 40 and 20 make a circle.
    OrvTest::placeState(machine.state(4), HistoryCentre.x(), HistoryCentre.y(), 40, 40, 20);
    OrvTest::placeState(machine.state(5), JunctionCentre.x(), JunctionCentre.y(), 20, 20, 10);
    OrvTest::placeState(machine.state(6), 600, 400);
    OrvTest::placeState(machine.state(8), 200, 200);
    QVERIFY(editor_->loadMachine(machine.take()));
}

void TestStateItems::cleanup()
{
    // The mouse goes first, while the scene it points to still exists.
    mouse_.reset();
    editor_.reset();
}

QImage TestStateItems::render(const QRectF &area) const
{
    QImage image(area.size().toSize(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it needs a background before anything is drawn or
    // compared.
    image.fill(Qt::white);
    QPainter painter(&image);
    // Source and target have the same size, so one scene unit is one pixel. A scene point is found
    // in the image by subtracting the top left of the area.
    editor_->scene.render(&painter, QRectF(QPointF(0, 0), area.size()), area);
    return image;
}

void TestStateItems::everyImageLoads()
{
    // An image that is absent or cannot be decoded loads as a null image; the path in the message
    // tells which one.
    for (const QString &path : editorImagePaths())
        QVERIFY2(!QImage(path).isNull(), qPrintable(path));
    QCOMPARE(QImage(":/Images/orStateIcon.png").size(), QSize(32, 32));
    QCOMPARE(QImage(":/Images/andStateIcon.png").size(), QSize(32, 32));
}

void TestStateItems::actionText_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("exit");
    QTest::addColumn<QString>("during");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << "" << "" << "" << "";
    // An empty action leaves out its label and its line break too, so "En:" is followed directly
    // by "Wh:".
    QTest::newRow("entry and while") << "a" << "" << "c" << "En: a\nWh: c";
    QTest::newRow("all three") << "a" << "b" << "c" << "En: a\nEx: b\nWh: c";
    // Only the first line of an action carries the label.
    QTest::newRow("lines kept") << "x = 1;\ny = 2;" << "" << "" << "En: x = 1;\ny = 2;";
}

void TestStateItems::actionText()
{
    QFETCH(QString, entry);
    QFETCH(QString, exit);
    QFETCH(QString, during);
    QFETCH(QString, text);
    StateData *state = data(2);
    state->setEntryAction(entry.toStdString());
    state->setExitAction(exit.toStdString());
    state->setWhileAction(during.toStdString());
    item(2)->setStateData(state);
    QCOMPARE(item(2)->actionText(), text);
    QCOMPARE(item(2)->name(), QString("Idle"));
}

void TestStateItems::textsInTheColoursOfTheMarks_data()
{
    QTest::addColumn<bool>("error");
    QTest::addColumn<bool>("current");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("colour");
    // These must match the colours the items draw with, within the tolerance of pixelsNear().
    const QColor black(0, 0, 0), blue(100, 170, 255), green(0, 255, 0), red(255, 0, 0);
    QTest::newRow("normal") << false << false << false << black;
    QTest::newRow("selected") << false << false << true << blue;
    QTest::newRow("current") << false << true << false << green;
    // Without an error, selection hides the mark of the current state.
    QTest::newRow("selected wins over current") << false << true << true << blue;
    QTest::newRow("error") << true << false << false << red;
    QTest::newRow("error, selected") << true << false << true << blue;
    // With an error the order is reversed: the green of the current state wins over the blue of
    // the selection.
    QTest::newRow("error, current wins") << true << true << true << green;
}

void TestStateItems::textsInTheColoursOfTheMarks()
{
    QFETCH(bool, error);
    QFETCH(bool, current);
    QFETCH(bool, selected);
    QFETCH(QColor, colour);
    // Gives the state a text below the separator, so there is something to count in the second
    // area.
    data(2)->setEntryAction("Out(level) = 0;");
    item(2)->setStateData(data(2));
    item(2)->setError(error);
    item(2)->setCurrent(current);
    item(2)->setSelected(selected);

    // Inside the border: only the name, the separator and the action text.
    const QImage image = render(QRectF(TopLeft + QPointF(6, 6), QSizeF(132, 68)));
    // The image starts at (134, 116) in the scene, 6 units inside the border. Rows 0 to 15 hold
    // the name and rows 18 to 37 the action; the two rows between are left out. The limit is low
    // because few pixels of thin letters have the full colour.
    QVERIFY(pixelsNear(image, QRect(0, 0, 132, 16), colour) > 5);  // the name
    QVERIFY(pixelsNear(image, QRect(0, 18, 132, 20), colour) > 5); // the action
}

void TestStateItems::fontSizeIsClampedForDrawing()
{
    data(2)->hmi().fontSize = 500;
    const QString before = editor_->savedDocument();
    item(2)->setStateData(data(2));
    // The size is limited only while drawing. If the limit were written back to the data, opening
    // and saving a file would change its 500 to 72.
    QCOMPARE(editor_->savedDocument(), before);
    QVERIFY(before.contains("size=\"500\""));
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    item(2)->paint(&painter, nullptr, nullptr);
    // paint() leaves its font set on the painter, which is how the size in use can be read
    // afterwards.
    QCOMPARE(painter.font().pointSize(), 72);
    // A painter has to end before it can begin again on the same image.
    painter.end();
    data(2)->hmi().fontSize = 0;
    item(2)->setStateData(data(2));
    painter.begin(&image);
    item(2)->paint(&painter, nullptr, nullptr);
    // Zero is raised to 1, as QFont accepts only point sizes above zero.
    QCOMPARE(painter.font().pointSize(), 1);
}

void TestStateItems::hoverCursor_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("toolTip");
    // State 3 has the same size as state 2, 144 by 80, so its corner is at (528, 110).
    const QPointF superTopLeft(600 - 72, 150 - 40);
    QTest::newRow("inside") << 2 << RegularCentre << int(Qt::OpenHandCursor) << QString();
    // The corner is rounded with radius 8. A point 3 units in from both sides is about 7.07 from
    // the centre of the rounding, so it still lies on the state.
    QTest::newRow("top-left corner") << 2 << TopLeft + QPointF(3, 3) << int(Qt::SizeFDiagCursor) << QString();
    QTest::newRow("bottom-left corner") << 2 << QPointF(TopLeft.x() + 3, BottomRight.y() - 3)
                                        << int(Qt::SizeBDiagCursor) << QString();
    QTest::newRow("bottom-right corner") << 2 << BottomRight - QPointF(3, 3) << int(Qt::SizeFDiagCursor) << QString();
    // Four units inside the outline still belong to the border, where a drag starts a transition;
    // hence the cross.
    QTest::newRow("top edge") << 2 << QPointF(RegularCentre.x(), TopLeft.y() + 4) << int(Qt::CrossCursor) << QString();
    QTest::newRow("right edge") << 2 << QPointF(BottomRight.x() - 1, RegularCentre.y()) << int(Qt::CrossCursor)
                                << QString();
    QTest::newRow("super state") << 3 << QPointF(600, 150) << int(Qt::OpenHandCursor)
                                 << QString("Double click to open the super state");
    // The hint to double click belongs to the inside only and is gone over the border.
    QTest::newRow("super state edge") << 3 << superTopLeft + QPointF(60, 1) << int(Qt::CrossCursor) << QString();
}

void TestStateItems::hoverCursor()
{
    QFETCH(int, id);
    QFETCH(QPointF, point);
    QFETCH(int, cursor);
    QFETCH(QString, toolTip);
    mouse_->move(point);
    QCOMPARE(int(item(id)->cursor().shape()), cursor);
    QCOMPARE(item(id)->toolTip(), toolTip);
    // No state lies here, so the pointer leaves the item, which must give back the normal arrow.
    mouse_->move(QPointF(900, 900));
    QCOMPARE(item(id)->cursor().shape(), Qt::ArrowCursor);
}

void TestStateItems::cornerDragResizes_data()
{
    QTest::addColumn<QPointF>("press");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<int>("corner");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QPointF>("fixedCorner");
    // A press 3 units inside the corner: the corner then follows the pointer.
    QTest::newRow("top left") << TopLeft + QPointF(3, 3) << TopLeft - QPointF(17, 27)
                              << int(ResizePoint_TopLeft) << QSizeF(161, 107) << BottomRight;
    QTest::newRow("bottom right") << BottomRight - QPointF(3, 3) << BottomRight + QPointF(10, 20)
                                  << int(ResizePoint_BottomRight) << QSizeF(154, 100) << TopLeft;
    // Here the left side moves right by 20 and the bottom up by 10, so 144 by 80 shrinks to 124 by
    // 70.
    QTest::newRow("bottom left") << QPointF(TopLeft.x() + 3, BottomRight.y() - 3)
                                 << QPointF(TopLeft.x() + 20, BottomRight.y() - 10)
                                 << int(ResizePoint_BottomLeft) << QSizeF(124, 70) << QPointF(BottomRight.x(), TopLeft.y());
}

void TestStateItems::cornerDragResizes()
{
    QFETCH(QPointF, press);
    QFETCH(QPointF, to);
    QFETCH(int, corner);
    QFETCH(QSizeF, size);
    QFETCH(QPointF, fixedCorner);
    const QString before = editor_->savedDocument();

    mouse_->drag(press, to);
    QCOMPARE(QSizeF(data(2)->hmi().width, data(2)->hmi().height), size);
    // The item's origin is its centre, so the outline reaches half the size to each side.
    const QRectF rect = item(2)->mapRectToScene(QRectF(-size.width() / 2, -size.height() / 2, size.width(), size.height()));
    // The second condition allows for rounding when the pointer is exactly on the top left corner.
    QVERIFY(rect.contains(to) || (rect.topLeft() - to).manhattanLength() < 1e-9);
    const QPointF corners[] = {rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()};
    // The array runs clockwise from the top left and is indexed by the ResizePoint values. Two
    // steps on is the opposite corner, which must not move: bottom left is 3, and (3 + 2) % 4
    // gives 1, the top right.
    QCOMPARE(corners[(corner + 2) % 4], fixedCorner);
    // Resizing with one corner fixed shifts the centre, so the stored position has to follow the
    // item.
    QCOMPARE(QPointF(data(2)->hmi().x, data(2)->hmi().y), item(2)->pos());

    // One command, pushed without a second resize.
    QCOMPARE(editor_->history.count(), 1);
    const auto *command = dynamic_cast<const ResizeStateCommand *>(editor_->history.command(0));
    QVERIFY(command);
    QCOMPARE(command->stateResize().corner, corner);
    // The command holds the growth of the state, not the path of the pointer: (17, 27) for the top
    // left row.
    QCOMPARE(command->stateResize().change, QPointF(size.width() - 144, size.height() - 80));
    const QString after = editor_->savedDocument();

    // Comparing whole documents also catches a change to anything other than the size and
    // position.
    editor_->history.undo();
    QCOMPARE(editor_->savedDocument(), before);
    editor_->history.redo();
    QCOMPARE(editor_->savedDocument(), after);
}

void TestStateItems::resizeStopsAtLimits()
{
    // Presses 3 units inside a corner: 2 inside lies outside the rounding.
    mouse_->drag(BottomRight - QPointF(3, 3), BottomRight + QPointF(1000, 1000));
    // A pointer 1000 units away would ask for far more; growth stops at 360 by 200.
    QCOMPARE(QSizeF(data(2)->hmi().width, data(2)->hmi().height), QSizeF(360, 200));
    // The top left stays at (128, 110), so the corner is now 216 and 120 beyond its old place, and
    // the press is again 3 units inside it. Dragging onto the fixed corner would leave no size at
    // all; it stops at 72 by 40.
    mouse_->drag(BottomRight + QPointF(213, 117), TopLeft);
    QCOMPARE(QSizeF(data(2)->hmi().width, data(2)->hmi().height), QSizeF(72, 40));
    QCOMPARE(editor_->history.count(), 2);

    // The corner follows the pointer; a drag that ends where it started
    // pushes nothing.
    const QPointF corner = item(2)->mapToScene(QPointF(33, 17));
    mouse_->drag(corner, corner + QPointF(20, 20), 2);
    // The pointer ends at (217, 167), which is 89 and 57 from the fixed corner at (128, 110).
    QCOMPARE(QSizeF(data(2)->hmi().width, data(2)->hmi().height), QSizeF(89, 57));
    // The press is 3 units inside the grown corner. The end asks for 66 by 34, which the lower
    // limit makes 72 by 40 again.
    mouse_->drag(corner + QPointF(17, 17), corner - QPointF(3, 3), 2);
    QCOMPARE(QSizeF(data(2)->hmi().width, data(2)->hmi().height), QSizeF(72, 40));
    QCOMPARE(editor_->history.count(), 4);
    mouse_->press(corner);
    mouse_->move(corner + QPointF(5, 5));
    // Back at (197, 147) the pointer asks for 69 by 37, which the limit raises to the 72 by 40 the
    // state had at the press. The net change is zero, so there is nothing to undo.
    mouse_->move(corner);
    mouse_->release(corner);
    QCOMPARE(editor_->history.count(), 4);
}

void TestStateItems::resizeNearSceneOriginDoesNothing()
{
    OrvTest::EditorFixture editor;
    OrvTest::MachineBuilder machine("r1");
    OrvTest::placeState(machine.state(1), 80, 50);
    QVERIFY(editor.loadMachine(machine.take()));
    OrvTest::SceneMouse mouse(&editor.scene);
    // The state's corner is at (8, 10). Following the pointer to (3, 2) would give 149 by 88, well
    // under the upper limit, so it is the nearness of the scene's origin that stops the resize.
    mouse.drag(QPointF(11, 13), QPointF(3, 2), 1);
    const StateData *state = editor.manager.getGraphicState(1)->stateData();
    QCOMPARE(QSizeF(state->hmi().width, state->hmi().height), QSizeF(144, 80));
    QCOMPARE(editor.history.count(), 0);
}

void TestStateItems::edgeDragStartsTransition()
{
    const QPointF topEdge(RegularCentre.x() + 10, TopLeft.y() + 2);
    mouse_->press(topEdge);
    QVERIFY(item(2)->isSelected());
    // The state must not be movable while the border is held, or the drag would carry it along
    // instead of drawing a transition.
    QVERIFY(!item(2)->isMovable());
    mouse_->move(topEdge + QPointF(5, -20));

    // The press alone is not what is checked: the transition is looked up after the first move,
    // under the first free id.
    GraphicTransition *transition = editor_->manager.getGraphicTransition(1);
    QVERIFY(transition);
    QCOMPARE(transition->getSourceState(), editor_->manager.getGraphicState(2));
    // Where the button went down, on the outline.
    QCOMPARE(transition->startPoint(), QPointF(topEdge.x(), TopLeft.y()));
    // The state had no outgoing transition before, so the new one is first in order.
    QCOMPARE(transition->getPriority(), TransitionPriority(1));
    QVERIFY(transition->isCreating());
    QVERIFY(transition->isIncomplete());
    QCOMPARE(editor_->manager.getGraphicState(2)->outgoingTransitions().size(), std::size_t(1));
    // Once the transition exists, the state gives up its selection and can be moved again.
    QVERIFY(!item(2)->isSelected());
    QVERIFY(item(2)->isMovable());
    mouse_->release(topEdge + QPointF(5, -20));
}

void TestStateItems::rightClickDoesNotSelect()
{
    mouse_->click(RegularCentre, Qt::RightButton);
    QVERIFY(!item(2)->isSelected());
    mouse_->click(RegularCentre);
    QVERIFY(item(2)->isSelected());
    // A left click also records where the state is.
    QCOMPARE(editor_->manager.getGraphicState(2)->savedPosition(), RegularCentre);
}

void TestStateItems::regionsOfAndStateIgnorePress()
{
    // The regions 8 and 9 are shown on the level of state 6, so that level is opened before the
    // mouse can reach them.
    editor_->manager.openSuperState(6);
    const QPointF region = item(8)->scenePos();
    // A cursor the other tests never expect from an item: if it is still there after the move, the
    // region did not react to the pointer.
    item(8)->setCursor(Qt::IBeamCursor);
    mouse_->move(region);
    QCOMPARE(item(8)->cursor().shape(), Qt::IBeamCursor);
    mouse_->drag(region + QPointF(70, 38), region + QPointF(120, 80));
    QVERIFY(!item(8)->isSelected());
    QCOMPARE(data(8)->hmi().width, 144.0);
    QVERIFY(!item(8)->isMovable());
}

void TestStateItems::attachmentPoints_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QPointF>("attached");
    // The distance from each side to the middle of the rounding: 8 less 8 times the cosine of 45
    // degrees, about 2.34.
    const double k = 8 - 8 * 0.7071067811865476;
    QTest::newRow("inside the left side") << 2 << QPointF(TopLeft.x() + 1, RegularCentre.y()) << QPointF(TopLeft.x(), RegularCentre.y());
    // Within the rounding every side is given up for the middle of the arc, so (3, 5) goes to (k,
    // k) although it is not on the diagonal.
    QTest::newRow("top-left rounding") << 2 << TopLeft + QPointF(3, 5) << TopLeft + QPointF(k, k);
    QTest::newRow("bottom side") << 2 << QPointF(230, BottomRight.y() - 4) << QPointF(230, BottomRight.y());
    // A history state has four fixed points, on top, bottom, left and right. The offset is larger
    // upwards, 18 against 15, so the top is taken.
    QTest::newRow("history, nearer top") << 4 << HistoryCentre + QPointF(-15, -18) << HistoryCentre + QPointF(0, -20);
    QTest::newRow("history, tie goes left") << 4 << HistoryCentre + QPointF(-18, -18) << HistoryCentre + QPointF(-20, 0);
    // A junction takes any point of its circle, in the direction of the given one: (30, 40) has
    // length 50 and is scaled to the radius of 10.
    QTest::newRow("junction") << 5 << JunctionCentre + QPointF(30, 40) << JunctionCentre + QPointF(6, 8);
}

void TestStateItems::attachmentPoints()
{
    QFETCH(int, id);
    QFETCH(QPointF, point);
    QFETCH(QPointF, attached);
    QCOMPARE(item(id)->adjustPosition(point), attached);
}

void TestStateItems::historyItem()
{
    editor_->manager.openSuperState(3);
    HistoryStateItem *history = static_cast<HistoryStateItem *>(item(4));
    // The radius of 20 plus 4 units on each side.
    QCOMPARE(history->boundingRect(), QRectF(-24, -24, 48, 48));
    // A transition may end at a history state but not start from one.
    QVERIFY(history->isPositionValid(HistoryCentre, TransitionItem_EndPoint));
    QVERIFY(!history->isPositionValid(HistoryCentre, TransitionItem_StartPoint));

    // No border bands: a drag from its edge neither resizes nor draws.
    mouse_->drag(HistoryCentre + QPointF(0, -19), HistoryCentre + QPointF(0, -60));
    // The press near the edge acts like one in the middle: it selects the state, and neither its
    // radius nor the undo history changes.
    QVERIFY(history->isSelected());
    QCOMPARE(data(4)->hmi().radius, 20.0);
    QVERIFY(!editor_->manager.getGraphicTransition(1));
    QCOMPARE(editor_->history.count(), 0);
}

void TestStateItems::junctionRingStartsTransition_data()
{
    QTest::addColumn<double>("distance");
    QTest::addColumn<bool>("starts");
    // The radius is 10. A press 7 from the centre is in the outer ring that draws transitions; one
    // at 4 is not.
    QTest::newRow("on the ring") << 7.0 << true;
    QTest::newRow("inner half") << 4.0 << false;
}

void TestStateItems::junctionRingStartsTransition()
{
    QFETCH(double, distance);
    QFETCH(bool, starts);
    const QPointF press = JunctionCentre + QPointF(0, distance);
    mouse_->press(press);
    // A move of one unit is enough to start the transition, so no minimum distance has to be
    // covered first.
    mouse_->move(press - QPointF(0, 1));
    GraphicTransition *transition = editor_->manager.getGraphicTransition(1);
    QCOMPARE(transition != nullptr, starts);
    if (transition) {
        // The start is pushed out along the same direction, from 7 units to the outline at 10.
        QCOMPARE(transition->startPoint(), JunctionCentre + QPointF(0, 10));
        QVERIFY(!item(5)->isSelected());
    }
    // Both rows release the button, so no drag is left open when cleanup() removes the scene.
    mouse_->release(press - QPointF(0, 1));
}

void TestStateItems::levelRendersNotBlank()
{
    // Replaces the machine from init(). The folder macro must expand to a string literal, because
    // it is joined to the file name at compile time.
    QVERIFY(editor_->manager.load(QStringLiteral(ORV_EXAMPLES_DIR "/pump-station.xml")));
    // Read after the load, so that it covers the items of the new level.
    const QRectF area = editor_->scene.itemsBoundingRect();
    QVERIFY(!area.isEmpty());
    const QImage image = render(area);
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            drawn += image.pixel(x, y) != qRgb(255, 255, 255);
    }
    // A low bar: it shows that something other than white was drawn, not that the picture is
    // right.
    QVERIFY2(drawn > 500, qPrintable(QString::number(drawn)));
}

ORV_TEST_MAIN(TestStateItems)
#include "tst_stateitems.moc"

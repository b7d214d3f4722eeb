/*
 * Checks how an OR super state behaves as a closed item on its parent's level and as an open frame
 * around its own level. Before each test, init() loads the same nested machine, and the tests then
 * drive it by mouse or through the manager. They compare frame sizes, transition ends, the canvas
 * size and the undo history, and several also compare the saved document before and after undo and
 * redo. Tests that need the inside of a super state have to open it first. Opening by double click
 * leaves a history entry, opening through the manager does not, and the step counts rely on that.
 */
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "Common/EditorPreferences.h"
#include "GraphicItems/ConnectionPointItem.h"
#include "GraphicItems/ExternalOrStateItem.h"
#include "GraphicItems/LineItem.h"
#include "GraphicObjects/GraphicOrSuperState.h"
#include "GraphicObjects/GraphicTransition.h"
#include "GraphicItems/EditorCommon.h"
#include "editor/NavigationCommands.h"
#include "editor/StateCommands.h"

#include "EditorFixture.h"
#include "MachineBuilder.h"
#include "SceneMouse.h"

#include <QtTest>

#include <memory>

namespace {

// Distance of the frame's left and top sides from the canvas origin. A frame of 600 x 400
// therefore spans x from 10 to 610 and y from 10 to 410.
const double Margin = 10.0;
const QPointF ClosedCentre(200, 150); // the closed OR super state 1
// x = 10 + 600 and y = 10 + 400 / 2.
const QPointF RightEnd(610, 210);     // start of 4: the middle of the frame's right side
// 290 below the top side, the length that gripResizeCarriesFrameEnds() scales.
const QPointF LeftEnd(10, 300);       // end of 5 on the frame's left side

} // namespace

// An OR super state 1 at the top level, frame 600 x 400, holding r2, r3 and
// the OR super state 7 (frame 576 x 320) with r8. Transition 4 leaves the
// frame for r2, transition 5 comes from r3 onto the frame.
class TestSuperStates : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void openAndCloseLevelByLevel();
    void scaledFramePoint_data();
    void scaledFramePoint();
    void gripResizeCarriesFrameEnds();
    void gripStops_data();
    void gripStops();
    void keepInside_data();
    void keepInside();
    void borderTakesEnds_data();
    void borderTakesEnds();
    void transitionDrawnFromFrame();
    void marksAndSelection();
    void frameShowsFirstActionLines();
    void sceneFitsShownFrameOnly();

private:
    // The cast is not checked at run time, so pass only the ids of OR super states, here 1 and 7.
    GraphicOrSuperState *orState(int id) const
    {
        return static_cast<GraphicOrSuperState *>(editor_->manager.getGraphicState(id));
    }
    // The frame item exists while its super state is closed as well; it is then just not in the
    // scene.
    ExternalOrStateItem *frame(int id) const { return static_cast<ExternalOrStateItem *>(orState(id)->frameItem()); }
    GraphicTransition *transition(int id) const { return editor_->manager.getGraphicTransition(id); }
    QSizeF frameSize(int id) const { return QSizeF(orState(id)->frameWidth(), orState(id)->frameHeight()); }

    // The mouse works on this editor's scene, so the editor has to be created first and destroyed
    // last.
    std::unique_ptr<OrvTest::EditorFixture> editor_;
    std::unique_ptr<OrvTest::SceneMouse> mouse_;
};

// Gives each test and each data row a fresh editor, so neither history nor selection carries over.
void TestSuperStates::init()
{
    editor_ = std::make_unique<OrvTest::EditorFixture>();
    mouse_ = std::make_unique<OrvTest::SceneMouse>(&editor_->scene);
    OrvTest::MachineBuilder machine("o1{r2 r3 o7{r8}}");
    OrvTest::placeState(machine.state(1), ClosedCentre.x(), ClosedCentre.y());
    // Two lines, so that frameShowsFirstActionLines() can tell the shortened text from the full
    // one.
    machine.state(1)->setEntryAction("x = 1;\ny = 2;");
    machine.superState(1)->superHmi().width = 600;
    machine.superState(1)->superHmi().height = 400;
    OrvTest::placeState(machine.state(2), 200, 150);
    OrvTest::placeState(machine.state(3), 450, 300);
    OrvTest::placeState(machine.state(7), 200, 320);
    // The least size a frame may have, which is also the limit that gripStops() runs into.
    machine.superState(7)->superHmi().width = 576;
    machine.superState(7)->superHmi().height = 320;
    OrvTest::placeState(machine.state(8), 200, 150);
    // Both lines belong to the level inside state 1. The inner ends lie on the states' edges, half
    // a width of 72 from the centre: 200 + 72 = 272 for r2 and 450 - 72 = 378 for r3.
    OrvTest::drawLine(machine.addTransition(1, 4, 1, 2), RightEnd, QPointF(272, 150));
    OrvTest::drawLine(machine.addTransition(1, 5, 3, 1), QPointF(378, 300), LeftEnd);
    QVERIFY(editor_->loadMachine(machine.take()));
}

void TestSuperStates::cleanup()
{
    // The mouse goes before the scene it refers to.
    mouse_.reset();
    editor_.reset();
}

void TestSuperStates::openAndCloseLevelByLevel()
{
    FsmManager &manager = editor_->manager;
    // A refused close must not leave an empty step in the history.
    QVERIFY(!manager.closeShownSuperState()); // the top level: nothing to close
    QCOMPARE(editor_->history.count(), 0);

    mouse_->doubleClick(ClosedCentre);
    QCOMPARE(manager.getOpenSuperStateId(), 1);
    // Opening swaps the two pictures of the state: the frame enters the scene and the closed item
    // leaves it.
    QVERIFY(frame(1)->scene());
    QVERIFY(!orState(1)->item()->scene());
    QVERIFY(transition(4)->lineItem()->scene());
    mouse_->doubleClick(QPointF(200, 320)); // the closed o7 inside
    QCOMPARE(manager.getOpenSuperStateId(), 7);
    // Only the innermost open level is shown, so frame 1 gives way to frame 7.
    QVERIFY(!frame(1)->scene());
    QVERIFY(frame(7)->scene());

    QVERIFY(manager.closeShownSuperState());
    QCOMPARE(manager.getOpenSuperStateId(), 1);
    QVERIFY(manager.closeShownSuperState());
    QCOMPARE(manager.getOpenSuperStateId(), -1);
    QStringList texts;
    for (int i = 0; i < editor_->history.count(); ++i) {
        texts << editor_->history.command(i)->text();
        // Changes of level can be undone, yet they do not count as changes to the document.
        QVERIFY(!editor_->history.command(i)->modifiesDocument());
    }
    QCOMPARE(texts, (QStringList{"Open super state", "Open super state", "Close super state", "Close super state"}));

    // Undo walks back level by level, redo forth again.
    const QList<int> undone{1, 7, 1, -1};
    // The steps were open 1, open 7, close 7, close 1. Taken back from the end they lead from the
    // top level to 1, 7, 1 and back to -1, the top level.
    for (int level : undone) {
        editor_->history.undo();
        QCOMPARE(manager.getOpenSuperStateId(), level);
    }
    // Two redos repeat both openings, from the top level to 1 and on to 7.
    editor_->history.redo();
    editor_->history.redo();
    QCOMPARE(manager.getOpenSuperStateId(), 7);
    QVERIFY(frame(7)->scene());
}

// The frame is 600 x 400 in these rows. A point on a side keeps its relative place along that
// side, and a point inside moves by the whole change or not at all on each axis.
void TestSuperStates::scaledFramePoint_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QPointF>("change");
    QTest::addColumn<QPointF>("expected");
    QTest::newRow("right side") << RightEnd << QPointF(30, 0) << QPointF(640, 210);
    QTest::newRow("left side") << LeftEnd << QPointF(30, 0) << LeftEnd;
    // The same relative place along a side, which begins at the margin.
    QTest::newRow("bottom side") << QPointF(310, 410) << QPointF(30, 20) << QPointF(325, 430);
    // (300 - 10) / 600 of the new width 630 is 304.5, plus the margin 314.5. The top side itself
    // stays at y = 10.
    QTest::newRow("top side") << QPointF(300, 10) << QPointF(30, 20) << QPointF(314.5, 10);
    // Found a hair inside the side, as on a zoomed canvas.
    QTest::newRow("a hair inside the right side") << RightEnd - QPointF(1e-9, 0) << QPointF(30, 0)
                                                  << QPointF(640, 210);
    // 4 inside the bottom side still counts as on it, so y lands on the new side at 430 and x is
    // scaled: 10 + 300 x 630 / 600 = 325.
    QTest::newRow("in the band of the bottom side") << QPointF(310, 406) << QPointF(30, 20) << QPointF(325, 430);
    // The centre is (310, 210). Right of it x follows the right side by 30, and below it y follows
    // the bottom side by 20; left of it or above it the coordinate stays.
    QTest::newRow("lower right quarter") << QPointF(500, 350) << QPointF(30, 20) << QPointF(530, 370);
    QTest::newRow("lower left quarter") << QPointF(100, 350) << QPointF(30, 20) << QPointF(100, 370);
    QTest::newRow("upper right quarter") << QPointF(500, 100) << QPointF(30, 20) << QPointF(530, 100);
    QTest::newRow("upper left quarter") << QPointF(100, 100) << QPointF(30, 20) << QPointF(100, 100);
    // A point exactly on the centre line belongs to no quarter, so its y stays as well, although
    // 350 is below the centre.
    QTest::newRow("vertical centre line") << QPointF(310, 350) << QPointF(30, 20) << QPointF(310, 350);
}

void TestSuperStates::scaledFramePoint()
{
    QFETCH(QPointF, point);
    QFETCH(QPointF, change);
    QFETCH(QPointF, expected);
    // The change is handed in as numbers and the frame keeps its size, so the state need not be
    // open.
    QCOMPARE(orState(1)->scaledFramePoint(point, change.x(), change.y()), expected);
}

// One grip drag is one "Resize state" step; the frame's ends follow and
// undo puts frame and ends back.
void TestSuperStates::gripResizeCarriesFrameEnds()
{
    // This adds no history entry, so the entry found below is the drag's.
    editor_->manager.openSuperState(1);
    const QString before = editor_->savedDocument();
    // The press is 2 inside the corner (610, 410), but the corner goes to the pointer instead of
    // moving by the pointer's way: 660 - 10 = 650 and 430 - 10 = 420. The change is thus (50, 20),
    // not (52, 22).
    mouse_->drag(QPointF(608, 408), QPointF(660, 430));

    QCOMPARE(frameSize(1), QSizeF(650, 420));
    QCOMPARE(editor_->history.count(), 1);
    // The resize, then the moves of the ends it took along.
    const auto *step = dynamic_cast<const CompositeCommand *>(editor_->history.command(0));
    // The cast gives null for another kind of command, so this has to be checked before the step
    // is used.
    QVERIFY(step);
    QCOMPARE(step->text(), QStringLiteral("Resize state"));
    const auto *resize = dynamic_cast<const ResizeStateCommand *>(step->command(0));
    QVERIFY(resize);
    QCOMPARE(resize->stateResize().change, QPointF(50, 20));
    // The start stays on the right side, which now lies at 10 + 650.
    QCOMPARE(transition(4)->startPoint().x(), 660.0);
    // The same relative place along the side, which begins at y = 10.
    QCOMPARE(transition(5)->endPoint(), LeftEnd + QPointF(0, 14.5)); // 10 + 290 x 420 / 400
    // The saved position must have moved along with the shown one.
    QCOMPARE(transition(4)->savedItemPosition(TransitionItem_StartPoint), transition(4)->startPoint());
    // The canvas reaches 5 + 10 beyond the frame's size, here 665 x 435.
    QCOMPARE(editor_->scene.sceneRect(), QRectF(0, 0, 650 + 5 + 10, 420 + 5 + 10));
    QVERIFY(editor_->undoRedoGives(before, editor_->savedDocument()));
}

void TestSuperStates::gripStops_data()
{
    QTest::addColumn<QList<QPointF>>("moves");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("locked");
    // Each axis stops on its own below 576 x 320, without snapping to it.
    QTest::newRow("narrower than the least width") << QList<QPointF>{{560, 450}} << QSizeF(600, 440) << false;
    // The pointer asks for 630 x 290. The width is taken, while 290 is below 320 and so the height
    // keeps its last allowed value, 400.
    QTest::newRow("lower than the least height") << QList<QPointF>{{640, 300}} << QSizeF(630, 400) << false;
    // A size that would be allowed, so that only the lock can be what stops it.
    QTest::newRow("locked by a simulation") << QList<QPointF>{{700, 450}} << QSizeF(600, 400) << true;
    // r3 reaches x = 526 (its item with the handle margin): the move that
    // cuts into it is the last one; the release takes it in again.
    QTest::newRow("stops at a state") << QList<QPointF>{{580, 410}, {520, 410}, {500, 410}} << QSizeF(516, 400)
                                      << false;
}

void TestSuperStates::gripStops()
{
    QFETCH(QList<QPointF>, moves);
    QFETCH(QSizeF, size);
    QFETCH(bool, locked);
    // Without the least size in the way for the last row.
    EditorPreferences::instance()->minStateWidth_ = moves.size() > 1 ? 40 : 72;
    editor_->manager.openSuperState(1);
    if (locked)
        editor_->manager.disableSelection();
    mouse_->press(QPointF(608, 408));
    // The moves are sent one by one, because the result depends on the sizes passed on the way and
    // not just on the release point.
    for (const QPointF &p : moves)
        mouse_->move(p);
    mouse_->release(moves.last());
    // The preferences are shared by all tests of this program. They are put back before the
    // checks, since a failing check returns at once and would leave the changed width behind.
    EditorPreferences::instance()->minStateWidth_ = 72;
    QCOMPARE(frameSize(1), size);
    // However many moves a drag has, it is one step; a locked frame leaves none.
    QCOMPARE(editor_->history.count(), locked ? 0 : 1);
}

void TestSuperStates::keepInside_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QPointF>("topLeft");
    QTest::newRow("inside") << QRectF(100, 100, 144, 80) << QPointF(100, 100);
    QTest::newRow("out on the left") << QRectF(-20, 100, 144, 80) << QPointF(Margin, 100);
    // 500 + 144 = 644 passes the right side at 610, so the left edge goes to 610 - 144 = 466.
    QTest::newRow("out on the right") << QRectF(500, 100, 144, 80) << QPointF(466, 100);
    // 380 + 80 = 460 passes the bottom side at 410, so the top goes to 410 - 80 = 330.
    QTest::newRow("out at the top and bottom") << QRectF(100, 380, 144, 80) << QPointF(100, 330);
    // 700 does not fit into 600, so one side has to stick out. With the left side outside, that
    // side is put on the margin.
    QTest::newRow("wider, left side out") << QRectF(-50, 100, 700, 80) << QPointF(Margin, 100);
    // With the left side inside, the right side is put on the frame instead: 610 - 700 = -90.
    QTest::newRow("wider, left side in") << QRectF(20, 100, 700, 80) << QPointF(-90, 100);
}

void TestSuperStates::keepInside()
{
    QFETCH(QRectF, rect);
    QFETCH(QPointF, topLeft);
    // The frame can answer before it is opened; the manager answers for the open super state and
    // must agree.
    QCOMPARE(frame(1)->keepInside(rect), topLeft);
    editor_->manager.openSuperState(1);
    QCOMPARE(editor_->manager.adjustToOpenSuperState(rect), topLeft);
}

void TestSuperStates::borderTakesEnds_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("stateId");
    QTest::addColumn<QPointF>("attached");
    QTest::newRow("1 inside the top side") << QPointF(300, 11) << 1 << QPointF(300, Margin);
    QTest::newRow("1 inside the right side") << QPointF(609, 300) << 1 << QPointF(610, 300);
    QTest::newRow("4 inside the top side") << QPointF(300, 14) << 1 << QPointF(300, Margin);
    // The band ends between 4 and 6 inside the side. -1 means that no state takes the end, and the
    // last column is then not read.
    QTest::newRow("6 inside the top side") << QPointF(300, 16) << -1 << QPointF();
    QTest::newRow("inside the frame") << QPointF(300, 250) << -1 << QPointF();
}

void TestSuperStates::borderTakesEnds()
{
    QFETCH(QPointF, point);
    QFETCH(int, stateId);
    QFETCH(QPointF, attached);
    editor_->manager.openSuperState(1);
    // An end dropped on the border band connects to the super state itself.
    QCOMPARE(transition(5)->endHandle()->stateIdAt(point), stateId);
    // The place is compared only where the frame takes the end; it is the nearest point on the
    // side, not the point of the drop.
    if (stateId == 1)
        QCOMPARE(frame(1)->adjustPosition(point), attached);
}

// A move from the border band draws a new transition from the frame.
void TestSuperStates::transitionDrawnFromFrame()
{
    editor_->manager.openSuperState(1);
    const QString before = editor_->savedDocument();
    mouse_->press(QPointF(300, 11));
    // The press is 1 inside the top side, and this small move begins the drawing; the later ones
    // carry the new end to r2.
    mouse_->move(QPointF(300, 12));
    mouse_->move(QPointF(230, 60));
    mouse_->move(QPointF(200, 111));
    mouse_->release(QPointF(200, 111));

    QCOMPARE(editor_->history.count(), 1);
    QCOMPARE(editor_->history.command(0)->text(), QStringLiteral("Add transition"));
    // The new transition has just taken the highest id in use, one below the next free one.
    const int id = editor_->manager.firstFreeTransitionId() - 1;
    GraphicTransition *drawn = transition(id);
    QVERIFY(drawn);
    QCOMPARE(drawn->getSourceState(), orState(1));
    QCOMPARE(drawn->getTargetState(), editor_->manager.getGraphicState(2));
    QVERIFY(orState(1)->hasFrameOutgoingTransition(id));
    // Transition 4 leaves the frame already, so the new one is the second and gets priority 2.
    QCOMPARE(orState(1)->outgoingTransitionsCount(), 2);
    QCOMPARE(drawn->getPriority().value(), 2);
    QVERIFY(editor_->undoRedoGives(before, editor_->savedDocument()));
}

void TestSuperStates::marksAndSelection()
{
    // One call has to reach both pictures of the state, whichever of them is shown.
    orState(1)->setError(true);
    QVERIFY(orState(1)->item()->isError());
    QVERIFY(frame(1)->isError());
    orState(1)->disableSelection();
    QVERIFY(!(orState(1)->item()->flags() & QGraphicsItem::ItemIsSelectable));
    // The flags are compared as a whole: locking and unlocking must neither make the frame
    // selectable nor take this flag from it.
    QCOMPARE(frame(1)->flags(), QGraphicsItem::ItemSendsScenePositionChanges);
    orState(1)->enableSelection();
    QVERIFY(orState(1)->item()->flags() & QGraphicsItem::ItemIsSelectable);
    QCOMPARE(frame(1)->flags(), QGraphicsItem::ItemSendsScenePositionChanges);
}

void TestSuperStates::frameShowsFirstActionLines()
{
    // The frame shows the first line and dots for the rest, the closed item the full action.
    QCOMPARE(frame(1)->actionText(), QStringLiteral("En: x = 1;..."));
    QCOMPARE(orState(1)->item()->actionText(), QStringLiteral("En: x = 1;\ny = 2;"));
}

// A frame resized while another level is shown leaves the canvas alone.
void TestSuperStates::sceneFitsShownFrameOnly()
{
    FsmManager &manager = editor_->manager;
    manager.openSuperState(1);
    const QRectF shown = editor_->scene.sceneRect();
    // Makes 7 the level that commands work on, while frame 1 remains the shown one.
    manager.setActualSuperState(7);
    ResizeStateCommand resize(&manager);
    resize.stateResize() = {7, ResizePoint_BottomRight, QPointF(100, 50)};
    // Executed directly, without the history, so the test isolates what the command does to the
    // canvas.
    resize.execute();
    manager.setActualSuperState(1);
    // 576 + 100 and 320 + 50.
    QCOMPARE(frameSize(7), QSizeF(676, 370));
    QCOMPARE(editor_->scene.sceneRect(), shown);
    manager.openSuperState(7);
    // Only opening the level fits the canvas to the new size, 691 x 385.
    QCOMPARE(editor_->scene.sceneRect(), QRectF(0, 0, 676 + 5 + 10, 370 + 5 + 10));
}

QTEST_MAIN(TestSuperStates)
#include "tst_superstates.moc"

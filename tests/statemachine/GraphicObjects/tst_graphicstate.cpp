/*
 * Checks how a state's graphic object resizes, moves, takes over new data and renumbers its
 * outgoing transitions, and that the recorded commands can be undone and redone. init() loads the
 * same small machine into a fresh editor before each test and data row, and cleanup() drops it, so
 * nothing carries over between rows. The tests fetch graphic objects by id from the manager and
 * compare them with the stored data, because an edit has to change both.
 */
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "GraphicItems/StateItem.h"
#include "GraphicObjects/GraphicJunctionState.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicObjects/GraphicTransition.h"
#include "GraphicItems/LineItem.h"
#include "GraphicItems/EditorCommon.h"
#include "editor/StateCommands.h"

#include "EditorFixture.h"
#include "MachineBuilder.h"
#include "TestEnvironment.h"

#include <QGraphicsScene>

#include <cmath>
#include <memory>

namespace {

// A state's position is its centre. With half sizes 72 and 40 the borders lie at x 128 and 272 and
// at y 110 and 190.
const QPointF RegularCentre(200, 150); // state 2, 144 x 80
const QPointF TargetCentre(600, 150);  // state 6
const QPointF JunctionCentre(200, 400);

using Priorities = QList<int>;

} // namespace

// QtTest pairs a test slot with the slot of the same name plus _data, so rename both together.
class TestGraphicState : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void resizeKeepsOppositeCorner_data();
    void resizeKeepsOppositeCorner();
    void scaledBorderPoint_data();
    void scaledBorderPoint();
    void resizeCarriesTransitionEnds();
    void applyStateData();
    void releaseOutgoingPriority_data();
    void releaseOutgoingPriority();
    void shiftOutgoingPriorities_data();
    void shiftOutgoingPriorities();
    void releaseAllOutgoingPriorities();
    void historyStateIgnoresGeometry();
    void junctionAttachesOnItsCircle_data();
    void junctionAttachesOnItsCircle();
    void moveTransitionEndsCommand();
    void fitSceneRectNeverShrinks();

private:
    GraphicState *state(int id) const { return editor_->manager.getGraphicState(id); }
    GraphicTransition *transition(int id) const { return editor_->manager.getGraphicTransition(id); }
    // Index i holds the priority of transition i + 1, and -1 means no priority. The lists in the
    // data rows use the same order: {3, 1, 2} gives transition 1 priority 3.
    Priorities priorities() const
    {
        return {transition(1)->getPriority().value(), transition(2)->getPriority().value(),
                transition(3)->getPriority().value()};
    }
    // Writes straight to the transitions, without a command, so these values are the baseline that
    // undoing must return to.
    void setPriorities(const Priorities &values)
    {
        for (int i = 0; i < 3; ++i)
            transition(i + 1)->setPriority(TransitionPriority(values.at(i)));
    }

    // Owns the manager that the commands point to. The commands are locals of the tests, so they
    // are gone before cleanup() resets this.
    std::unique_ptr<OrvTest::EditorFixture> editor_;
};

void TestGraphicState::init()
{
    editor_ = std::make_unique<OrvTest::EditorFixture>();
    OrvTest::MachineBuilder machine("r2 r6 j7 o3{h4} r8");
    OrvTest::placeState(machine.state(2), RegularCentre.x(), RegularCentre.y());
    OrvTest::placeState(machine.state(6), TargetCentre.x(), TargetCentre.y());
    OrvTest::placeState(machine.state(7), JunctionCentre.x(), JunctionCentre.y(), 20, 20, 10);
    OrvTest::placeState(machine.state(4), 300, 300, 40, 40, 20);
    OrvTest::placeState(machine.state(8), 600, 500);
    // Same source and target for all three, with the id as priority, so every test starts from {1,
    // 2, 3}.
    for (int id = 1; id <= 3; ++id) {
        TransitionData *t = machine.addTransition(-1, id, 2, 6, id);
        t->hmi().startPoint = RegularCentre + QPointF(72, 0);
        t->hmi().controlPoint = QPointF(400, 100 + 10 * id);
        t->hmi().endPoint = TargetCentre - QPointF(72, 0);
    }
    TransitionData *t = machine.addTransition(-1, 4, 8, 7);
    t->hmi().startPoint = QPointF(600, 460);
    t->hmi().controlPoint = QPointF(400, 400);
    t->hmi().endPoint = JunctionCentre;
    QVERIFY(editor_->loadMachine(machine.take()));
}

void TestGraphicState::cleanup()
{
    editor_.reset();
}

// The size grows by (10, 20) and the centre moves half of that towards the dragged corner. For the
// top left corner the centre goes to (195, 140) and the half size to 77 x 50, which leaves the
// bottom right corner at (272, 190).
void TestGraphicState::resizeKeepsOppositeCorner_data()
{
    QTest::addColumn<int>("corner");
    QTest::addColumn<QPointF>("shift");
    QTest::newRow("top left") << int(ResizePoint_TopLeft) << QPointF(-5, -10);
    QTest::newRow("top right") << int(ResizePoint_TopRight) << QPointF(5, -10);
    QTest::newRow("bottom right") << int(ResizePoint_BottomRight) << QPointF(5, 10);
    QTest::newRow("bottom left") << int(ResizePoint_BottomLeft) << QPointF(-5, 10);
}

void TestGraphicState::resizeKeepsOppositeCorner()
{
    QFETCH(int, corner);
    QFETCH(QPointF, shift);
    ResizeStateCommand command(&editor_->manager);
    command.stateResize() = StateResize{2, corner, QPointF(10, 20)};
    command.execute();
    QCOMPARE(state(2)->pos(), RegularCentre + shift);
    QCOMPARE(state(2)->stateData()->hmi().width, 154.0);
    QCOMPARE(state(2)->stateData()->hmi().height, 100.0);
    QCOMPARE(state(2)->item()->width(), 154.0);
    QCOMPARE(state(2)->stateData()->hmi().x, RegularCentre.x() + shift.x());
    command.unexecute();
    QCOMPARE(state(2)->pos(), RegularCentre);
    QCOMPARE(state(2)->stateData()->hmi().width, 144.0);
}

// A point on a border scales with the state: (36, 40) becomes (36 * 164 / 144, 40 * 90 / 80) =
// (41, 45). A point inside moves by half the growth, (10, 5), away from the centre on both axes:
// (60, 30) becomes (70, 35). Inside, on a centre line, there is no side to move to and the result
// is the centre.
void TestGraphicState::scaledBorderPoint_data()
{
    QTest::addColumn<QPointF>("point"); // item coordinates of a 144 x 80 state
    QTest::addColumn<QPointF>("scaled");  // after growing by (20, 10)
    QTest::newRow("middle of the right border") << QPointF(72, 0) << QPointF(82, 0);
    QTest::newRow("left border") << QPointF(-72, 20) << QPointF(-82, 22.5);
    QTest::newRow("bottom border") << QPointF(36, 40) << QPointF(41, 45);
    QTest::newRow("top border") << QPointF(-36, -40) << QPointF(-41, -45);
    QTest::newRow("inside, lower right") << QPointF(60, 30) << QPointF(70, 35);
    QTest::newRow("inside, upper left") << QPointF(-60, -30) << QPointF(-70, -35);
    QTest::newRow("inside, lower left") << QPointF(-60, 30) << QPointF(-70, 35);
    QTest::newRow("centre") << QPointF(0, 0) << QPointF(0, 0);
    QTest::newRow("on a centre line") << QPointF(0, 20) << QPointF(0, 0);
    // On a zoomed canvas an end drawn on the border is found a hair inside.
    QTest::newRow("a hair inside the middle of the right border") << QPointF(72 - 1e-9, 0) << QPointF(82, 0);
    QTest::newRow("a hair inside the top border") << QPointF(-36, -40 + 1e-9) << QPointF(-41, -45);
    // Four units inside the border at 40 still counts as on it, so the end lands on the new border
    // at 45 and not at the centre, as (0, 20) does.
    QTest::newRow("in the band of the bottom border, on a centre line") << QPointF(0, 36) << QPointF(0, 45);
    // A rounded corner's end (the bands of two borders) stays in its corner.
    QTest::newRow("rounded corner") << QPointF(-70, -38) << QPointF(-80, -43);
    // An exact test against 0 would take this for an inside point and return about (10, 25).
    QTest::newRow("a hair off a centre line") << QPointF(1e-9, 20) << QPointF(0, 0);
}

void TestGraphicState::scaledBorderPoint()
{
    QFETCH(QPointF, point);
    QFETCH(QPointF, scaled);
    // The argument is in scene coordinates, the result is relative to the centre. The growth is
    // passed in, so the state still has its old size here.
    QCOMPARE(state(2)->scaledBorderPoint(RegularCentre + point, 20, 10), scaled);
}

void TestGraphicState::resizeCarriesTransitionEnds()
{
    editor_->manager.resizeState(StateResize{2, ResizePoint_BottomRight, QPointF(20, 10)});
    // The end in the middle of the right border stays there.
    const QPointF rightMiddle = RegularCentre + QPointF(10, 5) + QPointF(82, 0);
    // The centre moved by (10, 5) and the half width became 82, so the start goes from (272, 150)
    // to (292, 155). Item, data and saved position must agree on it, while the far end belongs to
    // state 6 and stays.
    QCOMPARE(transition(1)->startPoint(), rightMiddle);
    QCOMPARE(transition(1)->getTransitionData()->hmi().startPoint, rightMiddle);
    QCOMPARE(transition(1)->savedItemPosition(TransitionItem_StartPoint), rightMiddle);
    QCOMPARE(transition(1)->endPoint(), TargetCentre - QPointF(72, 0));
}

void TestGraphicState::applyStateData()
{
    StateData values = *state(2)->stateData();
    values.setName("Running");
    values.setEntryAction("x = 1;");
    values.setType(StateData::Junction); // not applied
    state(2)->applyStateData(&values);
    QCOMPARE(state(2)->pos(), RegularCentre);
    QCOMPARE(state(2)->stateData()->name(), std::string("Running"));
    QCOMPARE(state(2)->stateData()->type(), int(StateData::Regular));
    QCOMPARE(state(2)->item()->actionText(), QString("En: x = 1;"));

    values.hmi().width = 164; // a changed width resizes from the bottom right
    state(2)->applyStateData(&values);
    // The state is 20 wider, so its centre moves by 10 and the left border stays at x 128.
    QCOMPARE(state(2)->pos(), RegularCentre + QPointF(10, 0));
    QCOMPARE(state(2)->item()->width(), 164.0);
}

// The released number is a transition id, not a priority. In "the middle one" transition 3 gives
// up priority 2, so transition 1 drops from 3 to 2 and transition 2 keeps 1. The children are the
// transitions written, including the released one even if it had no priority.
void TestGraphicState::releaseOutgoingPriority_data()
{
    QTest::addColumn<Priorities>("before");
    QTest::addColumn<int>("released");
    QTest::addColumn<int>("children");
    QTest::addColumn<Priorities>("after");
    QTest::newRow("the highest") << Priorities{1, 2, 3} << 3 << 1 << Priorities{1, 2, -1};
    QTest::newRow("priority 1 of three") << Priorities{1, 2, 3} << 1 << 3 << Priorities{-1, 1, 2};
    QTest::newRow("the middle one") << Priorities{3, 1, 2} << 3 << 2 << Priorities{2, 1, -1};
    QTest::newRow("one without priority") << Priorities{-1, 1, 2} << 1 << 1 << Priorities{-1, 1, 2};
}

void TestGraphicState::releaseOutgoingPriority()
{
    QFETCH(Priorities, before);
    QFETCH(int, released);
    QFETCH(int, children);
    QFETCH(Priorities, after);
    setPriorities(before);
    CompositeCommand cmd(&editor_->manager);
    // The changes take effect while the command is being filled, so they are compared before any
    // execute().
    state(2)->releaseOutgoingPriority(released, &cmd);
    QCOMPARE(cmd.count(), children);
    QCOMPARE(priorities(), after);
    QCOMPARE(transition(1)->lineItem()->priority(), TransitionPriority(after.at(0)));
    cmd.unexecute();
    QCOMPARE(priorities(), before);
    cmd.execute();
    QCOMPARE(priorities(), after);
}

// Only the priorities between the two places shift; the moved transition keeps its old one. From 1
// to 3, priorities 2 and 3 drop to 1 and 2, which leaves {1, 1, 2} with a duplicate until the
// caller gives transition 1 its new priority.
void TestGraphicState::shiftOutgoingPriorities_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<Priorities>("after");
    QTest::newRow("down") << 1 << 3 << Priorities{1, 1, 2};
    QTest::newRow("up") << 3 << 1 << Priorities{2, 3, 3};
    QTest::newRow("same") << 2 << 2 << Priorities{1, 2, 3};
}

void TestGraphicState::shiftOutgoingPriorities()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(Priorities, after);
    CompositeCommand cmd(&editor_->manager);
    state(2)->shiftOutgoingPriorities(from, to, &cmd);
    QCOMPARE(priorities(), after);
    cmd.unexecute();
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
    QCOMPARE(priorities(), (Priorities{1, 2, 3}));
}

void TestGraphicState::releaseAllOutgoingPriorities()
{
    // State 6 has no outgoing transitions, and the result is then null, not an empty command.
    QVERIFY(!editor_->manager.releaseAllOutgoingPriorities(6));
    std::unique_ptr<CompositeCommand> cmd(editor_->manager.releaseAllOutgoingPriorities(2));
    QVERIFY(cmd);
    QCOMPARE(cmd->count(), 3);
    // Applied while built; executing writes the same values again.
    QCOMPARE(priorities(), (Priorities{-1, -1, -1}));
    cmd->execute();
    QCOMPARE(priorities(), (Priorities{-1, -1, -1}));
    cmd->unexecute();
    QCOMPARE(priorities(), (Priorities{1, 2, 3}));
}

// These calls are ignored without an error, so the test can only look for values that did not
// change.
void TestGraphicState::historyStateIgnoresGeometry()
{
    GraphicState *history = state(4);
    history->resize(ResizePoint_BottomRight, 30, 30);
    QCOMPARE(history->stateData()->hmi().width, 40.0);
    history->addOutgoingTransition(transition(1));
    QCOMPARE(history->outgoingTransitionsCount(), 0);
    StateData values = *history->stateData();
    values.setName("other");
    history->applyStateData(&values);
    QCOMPARE(history->stateData()->name(), std::string("S4"));
}

// The end lies on the circle of radius 10, in the direction of the middle point: (30, -40) has
// length 50 and gives (6, -8). (3, 3) is about 4.2 from the centre, inside the circle, so the
// start sets the direction instead. With no direction at all the end goes to the right.
void TestGraphicState::junctionAttachesOnItsCircle_data()
{
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("middle");
    QTest::addColumn<QPointF>("end");
    QTest::newRow("towards the middle point") << QPointF(600, 460) << JunctionCentre + QPointF(30, -40)
                                               << JunctionCentre + QPointF(6, -8);
    QTest::newRow("middle inside: towards the start") << JunctionCentre + QPointF(0, 50)
                                                      << JunctionCentre + QPointF(3, 3) << JunctionCentre + QPointF(0, 10);
    QTest::newRow("all at the centre") << JunctionCentre << JunctionCentre << JunctionCentre + QPointF(10, 0);
}

void TestGraphicState::junctionAttachesOnItsCircle()
{
    QFETCH(QPointF, start);
    QFETCH(QPointF, middle);
    QFETCH(QPointF, end);
    GraphicTransition *t = transition(4);
    t->setStartPoint(start);
    t->setMiddlePoint(middle);
    state(7)->attachIncomingTransition(t);
    QCOMPARE(t->endPoint(), end);
    // The null point has no effect on the result, which comes from the transition's own points.
    QCOMPARE(state(7)->attachPoint(QPointF(), t, true), end);
}

void TestGraphicState::moveTransitionEndsCommand()
{
    // Only selected transitions: nothing to record.
    for (int id = 1; id <= 3; ++id)
        transition(id)->lineItem()->setSelected(true);
    QVERIFY(!state(2)->createMoveTransitionsCommand(false));
    for (int id = 1; id <= 3; ++id)
        transition(id)->lineItem()->setSelected(false);

    const QPointF start = transition(1)->startPoint();
    // The state moves first, then the ends, and the command is built last. It must still undo to
    // the point before the move, and building it brings the saved position up to date.
    state(2)->moveBy(QPointF(15, 25));
    state(2)->moveTransitionEnds(QPointF(15, 25), false);
    QCOMPARE(transition(1)->startPoint(), start + QPointF(15, 25));
    std::unique_ptr<CompositeCommand> cmd(state(2)->createMoveTransitionsCommand(false));
    QVERIFY(cmd);
    QCOMPARE(cmd->count(), 3);
    QCOMPARE(transition(1)->savedItemPosition(TransitionItem_StartPoint), start + QPointF(15, 25));
    cmd->unexecute();
    QCOMPARE(transition(1)->startPoint(), start);
    QCOMPARE(transition(1)->getTransitionData()->hmi().startPoint, start);
    cmd->execute();
    QCOMPARE(transition(1)->startPoint(), start + QPointF(15, 25));

    // The junction puts the ends back on its circle instead.
    state(7)->moveBy(QPointF(0, 100));
    state(7)->moveTransitionEnds(QPointF(0, 100), true);
    const QPointF offset = transition(4)->endPoint() - (JunctionCentre + QPointF(0, 100));
    // The direction from the centre may change, as the other end stays put, so only the distance
    // is checked.
    QVERIFY(std::abs(std::hypot(offset.x(), offset.y()) - 10) < 1e-9);
}

void TestGraphicState::fitSceneRectNeverShrinks()
{
    editor_->scene.setSceneRect(0, 0, 2000, 1500);
    state(2)->fitSceneRect();
    QCOMPARE(editor_->scene.sceneRect(), QRectF(0, 0, 2000, 1500));
    editor_->scene.setSceneRect(0, 0, 100, 100);
    state(2)->fitSceneRect();
    // The rectangle reaches the state's right and bottom borders: 200 + 72 = 272 and 150 + 40 =
    // 190.
    QCOMPARE(editor_->scene.sceneRect(), QRectF(0, 0, 272, 190));
}

ORV_TEST_MAIN(TestGraphicState)
#include "tst_graphicstate.moc"

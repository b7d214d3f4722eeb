/*
 * Checks how an AND super state keeps its regions in equal columns ordered by priority when one is
 * added, removed or given another priority. Each test loads a small machine into a fresh editor,
 * opens the super state and makes one change, through the manager or through a command built by
 * hand. It then compares the regions' priorities and centres, the frame width or the child
 * commands of the history step with worked-out values. The tests that change the layout mostly end
 * by comparing the saved document before and after the change with what undo and redo give back.
 */
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "GraphicItems/ExternalAndStateItem.h"
#include "GraphicItems/TextItem.h"
#include "GraphicObjects/GraphicAndSuperState.h"
#include "GraphicObjects/GraphicTransition.h"
#include "GraphicItems/EditorCommon.h"
#include "editor/RegionCommands.h"
#include "editor/StateCommands.h"

#include "EditorFixture.h"
#include "MachineBuilder.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QtTest>

#include <memory>

namespace {

// Offset of the frame's top left corner in the coordinates the regions are placed in. A frame 320
// high therefore has its regions' centres at y = 10 + 160 = 170.
const double Margin = 10.0;
// Region ids start right after this one, so the helpers and data rows count them from 2.
const int AndId = 1;

// An AND super state 1 (frame 576 x 320) with regions of ids 2, 3, ... in
// the columns of their priorities; priorities[i] is that of region i + 2.
// With withLine, transition 1 with its labels shown runs from the frame's
// top side to the top of region 3.
bool loadRegions(OrvTest::EditorFixture &editor, const QList<int> &priorities, double frameWidth = 576,
                 bool withLine = false)
{
    // The machine is built as plain data first and handed to the editor at the end, so nothing
    // here leaves a step in the history.
    OrvTest::MachineBuilder machine;
    SuperStateData *andState = machine.addAndState(-1, AndId);
    OrvTest::placeState(andState, 200, 200);
    andState->superHmi().width = frameWidth;
    andState->superHmi().height = 320;
    // The lower bound of 1 keeps an empty list from dividing by zero. Three regions in 576 give
    // columns of 192, with centres at 10 + 96, 10 + 288 and 10 + 480.
    const double column = frameWidth / std::max(1, int(priorities.size()));
    for (int i = 0; i < priorities.size(); ++i) {
        StateData *region = machine.addState(AndId, i + 2, StateData::Regular);
        region->setPriority(StatePriority(priorities.at(i)));
        OrvTest::placeState(region, Margin + (priorities.at(i) - 0.5) * column, 170);
    }
    // Needs at least two priorities, since the line ends at region 3. Its end lies at the region's
    // centre x and at y 130, 40 above the centre.
    if (withLine) {
        TransitionData *line = machine.addTransition(AndId, 1, AndId, 3, 1, "ready", "go();");
        const StateHmi &target = machine.state(3)->hmi();
        OrvTest::drawLine(line, QPointF(300, Margin), QPointF(target.x, 130));
        line->hmi().visible = true;
    }
    if (!editor.loadMachine(machine.take()))
        return false;
    // The tests add states without naming a parent, so the super state has to be the open one
    // before they start.
    editor.manager.openSuperState(AndId);
    return true;
}

// The cast is unchecked and relies on loadRegions having put an AND super state under AndId. The
// object is looked up on every call, not kept.
GraphicAndSuperState *andState(OrvTest::EditorFixture &editor)
{
    return static_cast<GraphicAndSuperState *>(editor.manager.getGraphicState(AndId));
}

// Looks the region up by id in the current state of the editor. Tests that expect a new region
// check the result for null before reading it.
const StateData *region(OrvTest::EditorFixture &editor, int id)
{
    return andState(editor)->findRegion(StateId(id));
}

// Priority and centre x of each region, ascending id.
QList<QPointF> layout(OrvTest::EditorFixture &editor)
{
    // Each region becomes a point only to pair two numbers: x holds the priority and y the
    // centre's x. That lets a single QCOMPARE check both for the whole list.
    std::vector<StateData *> regions;
    andState(editor)->getRegions(regions);
    QList<QPointF> result;
    for (const StateData *data : regions)
        result << QPointF(data->priority().value(), data->hmi().x);
    return result;
}

// Goes one level deep: a child that is itself a composite gives its own text and not those of its
// children. The order is kept, so a comparison also checks the order of execution.
QStringList childTexts(const CompositeCommand *command)
{
    QStringList texts;
    for (int i = 0; i < command->count(); ++i)
        texts << command->command(i)->text();
    return texts;
}

// Removes a region as the state removal does: the state first, then the
// rearrangement of the rest, as one step.
void removeRegion(OrvTest::EditorFixture &editor, int id)
{
    auto removal = std::make_unique<CompositeCommand>(&editor.manager);
    // Read before the removal, because the region can no longer be looked up by its id once the
    // state is gone.
    const int priority = region(editor, id)->priority().value();
    auto *remove = new RemoveStateCommand(&editor.manager);
    remove->setState(region(editor, id));
    remove->execute();
    removal->addCommand(remove);
    auto *rearrange = new RemoveConcurrentStateCommand(&editor.manager);
    // Fills the command with the changes for the regions that are left, so it has to come after
    // the removal has been executed.
    andState(editor)->removeRegion(priority, rearrange);
    rearrange->execute();
    removal->addCommand(rearrange);
    // The rearrangement is child 1 of this step, which the removal test relies on. Until release()
    // hands the step on, the unique_ptr owns it.
    editor.history.push(removal.release());
}

} // namespace

// QtTest runs a slot once for each row of the _data slot with the same name, and a slot without
// one just once. As every run builds its own editor, no row sees another's changes.
class TestRegions : public QObject
{
    Q_OBJECT
private slots:
    void regionGeometry_data();
    void regionGeometry();
    void dividersStandBetweenColumns_data();
    void dividersStandBetweenColumns();
    void firstRegion();
    void fourthRegionWidensFrame();
    void addStateInsideAndAddsRegion_data();
    void addStateInsideAndAddsRegion();
    void removeRegion_data();
    void removeRegion();
    void changeRegionPriority_data();
    void changeRegionPriority();
    void linesFollowTheRelayout_data();
    void linesFollowTheRelayout();
};

void TestRegions::regionGeometry_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("width");
    QTest::addColumn<QList<double>>("centres");
    // Up to three regions share the 576 of the frame. Five would get only 115.2 each, so the 180
    // minimum applies and the width becomes 5 * 180 = 900.
    QTest::newRow("none") << 0 << 576.0 << QList<double>{};
    QTest::newRow("one") << 1 << 576.0 << QList<double>{Margin + 288};
    QTest::newRow("three") << 3 << 576.0 << QList<double>{Margin + 96, Margin + 288, Margin + 480};
    QTest::newRow("five") << 5 << 900.0
                          << QList<double>{Margin + 90, Margin + 270, Margin + 450, Margin + 630, Margin + 810};
}

void TestRegions::regionGeometry()
{
    QFETCH(int, count);
    QFETCH(double, width);
    QFETCH(QList<double>, centres);
    OrvTest::EditorFixture editor;
    // No regions are loaded because the count is passed to the frame item as an argument, so one
    // empty frame serves all rows.
    QVERIFY(loadRegions(editor, {}));
    const auto *frame = static_cast<const ExternalAndStateItem *>(andState(editor)->frameItem());
    std::map<int, QPointF> points;
    double total = 0;
    frame->regionCentres(count, points, total);
    QCOMPARE(total, width);
    QCOMPARE(frame->regionsWidth(count), width);
    QCOMPARE(int(points.size()), centres.size());
    // The centres are keyed by priority, starting at 1, while the expected list starts at 0.
    for (int p = 1; p <= count; ++p)
        QCOMPARE(points.at(p), QPointF(centres.at(p - 1), Margin + 160));
}

void TestRegions::dividersStandBetweenColumns_data()
{
    QTest::addColumn<QList<int>>("priorities");
    QTest::addColumn<QList<double>>("dividers");
    // There is one divider fewer than there are regions, as the outer edges are the frame's own.
    QTest::newRow("3 regions: 192 wide") << QList<int>{1, 2, 3} << QList<double>{Margin + 192, Margin + 384};
    // Never narrower than 180: the last column reaches beyond the frame.
    QTest::newRow("4 regions: 180 wide") << QList<int>{1, 2, 3, 4}
                                         << QList<double>{Margin + 180, Margin + 360, Margin + 540};
}

// The frame alone, painted: a dashed divider darkens its column somewhere
// between the name and the bottom; a column beside it stays white.
void TestRegions::dividersStandBetweenColumns()
{
    QFETCH(QList<int>, priorities);
    QFETCH(QList<double>, dividers);
    OrvTest::EditorFixture editor;
    QVERIFY(loadRegions(editor, priorities));
    // Painting this item directly leaves out the region items, whose outlines could darken the
    // columns as well. With no transform on the painter, pixel positions equal the item's own
    // coordinates.
    QGraphicsItem *frame = andState(editor)->frameItem();
    QImage image(700, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    frame->paint(&painter, &option, nullptr);
    painter.end();
    // Scans 200 rows since a single row could fall into a gap between two dashes. One dark pixel
    // is enough.
    const auto darkIn = [&image](int x) {
        for (int y = 100; y < 300; ++y) {
            if (qGray(image.pixel(x, y)) < 128)
                return true;
        }
        return false;
    };
    for (double x : dividers) {
        QVERIFY2(darkIn(int(x)), qPrintable(QString::number(x)));
        QVERIFY(!darkIn(int(x) + 8));
    }
    // x = 106 lies inside the first column in both rows, whether that is 192 or 180 wide, so no
    // divider may show there.
    QVERIFY(!darkIn(int(Margin + 96)));
}

void TestRegions::firstRegion()
{
    OrvTest::EditorFixture editor;
    // The frame starts at 400, narrower than the 576 expected for a single region, so that adding
    // one has to resize it.
    QVERIFY(loadRegions(editor, {}, 400));
    const QString before = editor.savedDocument();
    editor.manager.addConcurrentState(StateData::Regular);

    QCOMPARE(editor.history.count(), 1);
    const auto *command = dynamic_cast<const AddConcurrentStateCommand *>(editor.history.command(0));
    QVERIFY(command);
    QCOMPARE(command->text(), QStringLiteral("Add concurrent state within AND super state"));
    // There is no "Move state" child, as no other region exists that could change its column.
    QCOMPARE(childTexts(command), (QStringList{"Resize state", "Add state"}));
    QCOMPARE(andState(editor)->frameWidth(), 576.0);
    const StateData *added = region(editor, 2);
    QVERIFY(added);
    QCOMPARE(added->name(), std::string("State_2"));
    QCOMPARE(added->priority().value(), 1);
    QCOMPARE(QSizeF(added->hmi().width, added->hmi().height), QSizeF(144, 80));
    QCOMPARE(QPointF(added->hmi().x, added->hmi().y), QPointF(Margin + 288, Margin + 160));
    // The second argument is evaluated before the call, so it is the document as the addition left
    // it.
    QVERIFY(editor.undoRedoGives(before, editor.savedDocument()));
}

void TestRegions::fourthRegionWidensFrame()
{
    OrvTest::EditorFixture editor;
    // Region 3 already stands in the middle of the second 180-wide column.
    QVERIFY(loadRegions(editor, {1, 2, 3}));
    // Shifts region 3 from 298 to 280. The new columns have centres at 100, 280, 460 and 640, so
    // only regions 2 and 4 need a move, which accounts for the two "Move state" children.
    editor.manager.getGraphicState(3)->moveBy(QPointF(Margin + 270 - region(editor, 3)->hmi().x, 0));
    editor.manager.moveState({3, QPointF(), {}});
    const QString before = editor.savedDocument();
    editor.manager.addConcurrentState(StateData::Regular);

    const auto *command = static_cast<const CompositeCommand *>(editor.history.command(0));
    QCOMPARE(childTexts(command), (QStringList{"Resize state", "Move state", "Move state", "Add state"}));
    QCOMPARE(andState(editor)->frameWidth(), 720.0);
    QCOMPARE(layout(editor), (QList<QPointF>{{1, Margin + 90}, {2, Margin + 270}, {3, Margin + 450},
                                             {4, Margin + 630}}));
    QVERIFY(editor.undoRedoGives(before, editor.savedDocument()));
}

void TestRegions::addStateInsideAndAddsRegion_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QSizeF>("frame");
    // A size of 0 x 0 stands for "not a super state", matching what the test substitutes when
    // asSuperState gives null.
    QTest::newRow("regular") << int(StateData::Regular) << QSizeF(0, 0);
    QTest::newRow("OR super state") << int(StateData::SuperOr) << QSizeF(576, 320);
    QTest::newRow("AND super state") << int(StateData::SuperAnd) << QSizeF(576, 320);
}

void TestRegions::addStateInsideAndAddsRegion()
{
    QFETCH(int, type);
    QFETCH(QSizeF, frame);
    OrvTest::EditorFixture editor;
    QVERIFY(loadRegions(editor, {1}));
    // The drop point does not count: the region goes to its column.
    editor.manager.addState(type, QPointF(30, 30));
    QCOMPARE(editor.history.count(), 1);
    const StateData *added = region(editor, 3);
    QVERIFY(added);
    QCOMPARE(added->type(), type);
    QCOMPARE(added->priority().value(), 2);
    // Two regions split 576 into columns of 288, so the second centre is at 10 + 288 + 144.
    QCOMPARE(QPointF(added->hmi().x, added->hmi().y), QPointF(Margin + 432, Margin + 160));
    const SuperStateData *superState = asSuperState(added);
    QCOMPARE(superState ? QSizeF(superState->superHmi().width, superState->superHmi().height) : QSizeF(0, 0),
             frame);
    QVERIFY(editor.warnings.isEmpty());
}

void TestRegions::removeRegion_data()
{
    QTest::addColumn<QList<int>>("priorities");
    QTest::addColumn<int>("removed");
    QTest::addColumn<double>("width");
    QTest::addColumn<QList<QPointF>>("after");
    QTest::addColumn<QStringList>("children");
    // The children follow ascending ids after the resize, which is listed even though the width
    // stays 576. Region 2 keeps priority 1 and only moves from 96 to 144; region 4 drops from
    // priority 3 to 2 and moves from 480 to 432.
    QTest::newRow("priority 2 of 3") << QList<int>{1, 2, 3} << 3 << 576.0
                                     << QList<QPointF>{{1, Margin + 144}, {2, Margin + 432}}
                                     << QStringList{"Resize state", "Move state", "Change state preferences",
                                                    "Move state"};
    // Region 4 holds priority 2 here. Regions 2 and 3 stood above it, so each gets a new priority
    // and a move, while region 5 with priority 1 only moves from 90 to 96 as the columns grow from
    // 180 to 192.
    QTest::newRow("one of four narrows the frame")
        << QList<int>{4, 3, 2, 1} << 4 << 576.0 << QList<QPointF>{{3, Margin + 480}, {2, Margin + 288}, {1, Margin + 96}}
        << QStringList{"Resize state", "Change state preferences", "Move state", "Change state preferences",
                       "Move state", "Move state"};
}

void TestRegions::removeRegion()
{
    QFETCH(QList<int>, priorities);
    QFETCH(int, removed);
    QFETCH(double, width);
    QFETCH(QList<QPointF>, after);
    QFETCH(QStringList, children);
    OrvTest::EditorFixture editor;
    // Four regions start in 720, which is 4 * 180, so their columns already have the minimum width
    // before the removal.
    QVERIFY(loadRegions(editor, priorities, priorities.size() == 4 ? 720 : 576));
    const QString before = editor.savedDocument();
    ::removeRegion(editor, removed);

    const auto *step = static_cast<const CompositeCommand *>(editor.history.command(0));
    // Child 0 is the removal of the state itself; only the rearrangement is compared.
    QCOMPARE(childTexts(static_cast<const CompositeCommand *>(step->command(1))), children);
    QCOMPARE(andState(editor)->frameWidth(), width);
    QCOMPARE(layout(editor), after);
    QVERIFY(editor.undoRedoGives(before, editor.savedDocument()));
}

void TestRegions::changeRegionPriority_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("priority");
    QTest::addColumn<QList<QPointF>>("after");
    // Row names give the old and new priority, not ids. Region 4 goes to 1, and regions 2 and 3,
    // which held 1 and 2, each shift up by one, so the priorities stay 1 to 3 without gaps or
    // duplicates.
    QTest::newRow("3 to 1") << 4 << 1
                            << QList<QPointF>{{2, Margin + 288}, {3, Margin + 480}, {1, Margin + 96}};
    QTest::newRow("1 to 3") << 2 << 3
                            << QList<QPointF>{{3, Margin + 480}, {1, Margin + 96}, {2, Margin + 288}};
    // Neighbours simply swap; region 2 lies outside the range and keeps both its priority and its
    // place.
    QTest::newRow("2 to 3") << 3 << 3
                            << QList<QPointF>{{1, Margin + 96}, {3, Margin + 480}, {2, Margin + 288}};
}

void TestRegions::changeRegionPriority()
{
    QFETCH(int, id);
    QFETCH(int, priority);
    QFETCH(QList<QPointF>, after);
    OrvTest::EditorFixture editor;
    QVERIFY(loadRegions(editor, {1, 2, 3}));
    const QString before = editor.savedDocument();
    StateData values;
    values.setId(StateId(id));
    values.setName("Renamed");
    values.setPriority(StatePriority(priority));
    // Carries over the old geometry, including the old centre. The expected layout therefore shows
    // that the x comes from the new priority's column and not from these values.
    values.hmi() = region(editor, id)->hmi();
    auto *command = new ChangeConcurrentStatePriorityCommand(&editor.manager);
    andState(editor)->changeRegionPriority(&values, command);
    command->execute();
    editor.history.push(command);

    QCOMPARE(layout(editor), after);
    QCOMPARE(region(editor, id)->name(), std::string("Renamed"));
    QCOMPARE(andState(editor)->frameWidth(), 576.0);
    QVERIFY(editor.undoRedoGives(before, editor.savedDocument()));
}

void TestRegions::linesFollowTheRelayout_data()
{
    QTest::addColumn<bool>("addRegion"); // else region 3 takes priority 1
    QTest::newRow("a region added") << true;
    QTest::newRow("a priority changed") << false;
}

// The regions' new columns take the ends on them along and a wider frame
// the ends on its sides; the labels keep their places beside the line, in
// the same undo step.
void TestRegions::linesFollowTheRelayout()
{
    QFETCH(bool, addRegion);
    OrvTest::EditorFixture editor;
    QVERIFY(loadRegions(editor, {1, 2, 3}, 576, true));
    const GraphicTransition *line = editor.manager.getGraphicTransition(1);
    // Default label positions are derived from the line, so an unchanged difference means that the
    // labels travelled with it.
    const auto labelOffsets = [line] {
        return QList<QPointF>{line->actionLabel()->pos() - line->defaultActionPosition(),
                              line->guardLabel()->pos() - line->defaultGuardPosition()};
    };
    const QList<QPointF> offsets = labelOffsets();
    const QPointF end = line->endPoint();
    const double x = region(editor, 3)->hmi().x;
    const QString before = editor.savedDocument();

    if (addRegion) {
        editor.manager.addConcurrentState(StateData::Regular);
    } else {
        // Name, type and geometry repeat what the region has, leaving the priority as the one
        // change. Unlike the hand-built command in changeRegionPriority, this goes through the
        // manager, which adds the history step itself.
        StateData values;
        values.setId(StateId(3));
        values.setName(region(editor, 3)->name());
        values.setType(StateData::Regular);
        values.setPriority(StatePriority(1));
        values.hmi() = region(editor, 3)->hmi();
        editor.manager.changeStatePreferences(&values, andState(editor));
    }
    QCOMPARE(editor.history.count(), 1);
    // Guards the next check, which would hold trivially if the region had stayed put. Region 3
    // goes from 298 to 280 when a region is added and to 106 when it takes priority 1.
    QVERIFY(region(editor, 3)->hmi().x != x);
    QCOMPARE(line->endPoint(), end + QPointF(region(editor, 3)->hmi().x - x, 0));
    QCOMPARE(labelOffsets(), offsets);
    QVERIFY(editor.undoRedoGives(before, editor.savedDocument()));
}

// The moc output has to be included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(TestRegions)
#include "tst_regions.moc"

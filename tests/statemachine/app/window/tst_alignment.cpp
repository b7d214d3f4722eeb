// The alignment commands: the common coordinate of every command as a
// table, and in the window one undo step that moves the selected states with
// their transition ends.
#include "WindowTestSupport.h"

#include "app/window/Alignment.h"

#include "EditorFixture.h"
#include "MachineBuilder.h"

#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "Common/DataStructures/TransitionHmi.h"
#include "GraphicItems/StateItem.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicItems/TextItem.h"
#include "GraphicObjects/GraphicTransition.h"
#include "GraphicItems/LineItem.h"
#include "editor/Command.h"

#include "ui_FsmEditor.h"


using AlignCommand = Alignment::Command;
using WindowTest::EditorWindow;

// Needed to pass the command through addColumn() and QFETCH(), which store values as QVariant. It
// has to stand outside any namespace and before the first use; the alias AlignCommand names the
// same type.
Q_DECLARE_METATYPE(Alignment::Command)

namespace {

// States 60 x 40 grow by 4 on every side with the default border of 8.
const double HalfWidth = 34.0;
// 40 / 2 + 4 = 24, just as 60 / 2 + 4 = 34 for the width. An edge is the centre less or plus this
// half: a state centred at x 74 reaches from 40 to 108.
const double HalfHeight = 24.0;

// A machine of regular states 60 x 40 at the given centres, every state
// with a transition to the next.
TopStateData *statesAt(const QVector<QPointF> &centres)
{
    // Ids start at 1: centres[i] becomes state i + 1, and transition i + 1 leads from there to
    // state i + 2. Three centres give transitions 1 and 2; a single centre or none gives no
    // transition.
    OrvTest::MachineBuilder builder;
    for (int i = 0; i < centres.size(); ++i) {
        StateData *state = builder.addState(-1, i + 1, StateData::Regular);
        OrvTest::placeState(state, centres[i].x(), centres[i].y(), 60.0, 40.0);
    }
    // The transitions run from the right edge of a state to the left edge
    // of the next, their labels shown at the middle.
    for (int i = 0; i + 1 < centres.size(); ++i) {
        TransitionHmi &hmi = builder.addTransition(-1, i + 1, i + 1, i + 2)->hmi();
        // 30 is half the bare width, without the 4 of the border. For centres (74, 50) and (234,
        // 150) the line runs from (104, 50) to (204, 150), with its control point at (154, 100).
        hmi.startPoint = centres[i] + QPointF(30.0, 0.0);
        hmi.endPoint = centres[i + 1] - QPointF(30.0, 0.0);
        hmi.controlPoint = (hmi.startPoint + hmi.endPoint) / 2.0;
        hmi.priorityPoint = hmi.actionPoint = hmi.guardPoint = hmi.controlPoint;
        hmi.visible = true;
    }
    // The machine passes to the caller. The tests hand it straight to writeMachine(), which
    // deletes it after saving.
    return builder.take();
}

// Adds to the present selection without clearing it. The ids must exist on the open level, as the
// result of the lookup is used unchecked.
void select(FsmEditor *editor, std::initializer_list<int> ids)
{
    for (int id : ids)
        editor->fsmManager()->getGraphicState(id)->item()->setSelected(true);
}

QPointF centre(FsmEditor *editor, int id)
{
    return editor->fsmManager()->getGraphicState(id)->item()->pos();
}

} // namespace

// The rules are tested on two levels. targets() feeds plain numbers to the calculation, without a
// window; the other tests trigger the window's actions on a loaded machine and check positions,
// the undo history and the saved document.
class TestAlignment : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void targets_data();
    void targets();
    void alignIsOneUndoStep();
    void nothingToMovePushesNothing();
    void pageAreaIsTheVisibleCanvasInSceneUnits();
    void pageAreaInsideAnOrSuperState_data();
    void pageAreaInsideAnOrSuperState();
    void regionsOfAnAndSuperStateStay();
};

void TestAlignment::initTestCase()
{
    WindowTest::initialiseSettings();
}

// Expected values are centres, one for each item: x for left, right and horizontal centring, y for
// top, bottom and vertical centring.
void TestAlignment::targets_data()
{
    QTest::addColumn<AlignCommand>("command");
    QTest::addColumn<bool>("page");
    QTest::addColumn<QVector<QPointF>>("centres");
    QTest::addColumn<QVector<double>>("expected");
    using V = QVector<double>;
    using P = QVector<QPointF>;
    // Page: the area (10, 10) to (510, 410); scene 1000 x 800; view 800 x 600.
    QTest::newRow("left, edges at 40 and 100") << Alignment::Left << false << P{{74, 50}, {134, 90}} << V{74, 74};
    // The right edges are 74 + 34 = 108 and 134 + 34 = 168. The outermost wins, and 168 - 34 = 134
    // becomes the centre of both.
    QTest::newRow("right") << Alignment::Right << false << P{{74, 50}, {134, 90}} << V{134, 134};
    // In height the same rule works with 24: the top edges 26 and 66 give 26 + 24 = 50, the bottom
    // edges 74 and 114 in the next row give 114 - 24 = 90.
    QTest::newRow("top") << Alignment::Top << false << P{{74, 50}, {134, 90}} << V{50, 50};
    QTest::newRow("bottom") << Alignment::Bottom << false << P{{74, 50}, {134, 90}} << V{90, 90};
    QTest::newRow("single state moves by nothing") << Alignment::Left << false << P{{300, 300}} << V{300};
    // The left edge, 1100 - 34 = 1066, lies beyond the scene's width of 1000. It is brought back
    // to 1000, so even a single state moves, to 1034.
    QTest::newRow("left bounded by the scene") << Alignment::Left << false << P{{1100, 50}} << V{1000 + HalfWidth};
    QTest::newRow("page left") << Alignment::Left << true << P{{74, 50}, {134, 90}} << V{10 + HalfWidth, 10 + HalfWidth};
    // With the page on, the area's edges replace those of the selection: 510 - 34 = 476 here, 10 +
    // 34 = 44 for the left.
    QTest::newRow("page right") << Alignment::Right << true << P{{74, 50}} << V{510 - HalfWidth};
    QTest::newRow("page top") << Alignment::Top << true << P{{74, 50}} << V{10 + HalfHeight};
    QTest::newRow("page bottom") << Alignment::Bottom << true << P{{74, 50}} << V{410 - HalfHeight};
    // The middle of the area, (10 + 510) / 2 = 260, whatever the states' own centres are;
    // vertically it is (10 + 410) / 2 = 210.
    QTest::newRow("page centre horizontally") << Alignment::CenterHorizontally << true << P{{74, 50}, {500, 9}}
                                              << V{260, 260};
    QTest::newRow("page centre vertically") << Alignment::CenterVertically << true << P{{74, 50}} << V{210};
    QTest::newRow("centre: the mean") << Alignment::CenterHorizontally << false << P{{100, 50}, {300, 90}}
                                      << V{200, 200};
    // The mean of a single state is its own centre, 20, which would put the left edge at -14. The
    // centre is raised to 34, where the edge is at 0.
    QTest::newRow("centre kept off the left edge") << Alignment::CenterHorizontally << false << P{{20, 50}}
                                                   << V{HalfWidth};
    // 790 + 34 = 824 passes the view's width of 800, so the centre becomes 766. The bound here is
    // the view, not the wider scene that limits the left command.
    QTest::newRow("centre kept off the right edge") << Alignment::CenterHorizontally << false << P{{790, 50}}
                                                    << V{800 - HalfWidth};
    QTest::newRow("centre vertically: the mean") << Alignment::CenterVertically << false << P{{10, 100}, {10, 200}}
                                                 << V{150, 150};
    // An empty selection has neither an outermost edge nor a mean; the result is empty as well.
    QTest::newRow("nothing selected") << Alignment::Left << false << P{} << V{};
}

void TestAlignment::targets()
{
    QFETCH(AlignCommand, command);
    QFETCH(bool, page);
    QFETCH(QVector<QPointF>, centres);
    QFETCH(QVector<double>, expected);
    std::vector<Alignment::Item> items;
    for (const QPointF &c : centres)
        items.push_back({c, HalfWidth, HalfHeight});
    // Area, scene and view differ in size, so a command that used the wrong one would give a wrong
    // number in the table.
    Alignment::Frame frame;
    frame.page = page;
    frame.area = QRectF(10, 10, 500, 400);
    frame.sceneSize = QSizeF(1000, 800);
    frame.viewSize = QSizeF(800, 600);
    const std::vector<double> result = Alignment::targets(command, items, frame);
    // Copied into a QVector because QCOMPARE needs the same type on both sides.
    QCOMPARE(QVector<double>(result.begin(), result.end()), expected);
}

void TestAlignment::alignIsOneUndoStep()
{
    EditorWindow window;
    window->openFile(window.writeMachine(statesAt({{74, 50}, {234, 150}, {400, 60}}), QStringLiteral("m.xml")));
    const QString before = window.shownDocument();
    select(window.editor.get(), {1, 2});
    const QPointF start = window->fsmManager()->getGraphicTransition(1)->startPoint();
    const QPointF end = window->fsmManager()->getGraphicTransition(1)->endPoint();
    // The pointer is used again after the alignment, so the move has to change this object and not
    // replace it.
    const GraphicTransition *t = window->fsmManager()->getGraphicTransition(1);
    const QPointF guardOffset = t->guardLabel()->pos() - t->defaultGuardPosition();
    const QPointF guard = t->guardLabel()->pos();
    window.form()->act_AlignLeft->trigger();
    QCOMPARE(centre(window.editor.get(), 1), QPointF(74, 50));
    // The left edges are 40 and 200, so state 2 goes to x 74 and keeps its y. State 3 is not
    // selected and must stay where it is.
    QCOMPARE(centre(window.editor.get(), 2), QPointF(74, 150));
    QCOMPARE(centre(window.editor.get(), 3), QPointF(400, 60));
    // The ends follow their states; the transition between them is selected
    // or not, it moves all the same.
    QCOMPARE(window->fsmManager()->getGraphicTransition(1)->startPoint(), start);
    // State 2 moves from x 234 to 74, so the end attached to it goes 160 to the left. The start
    // belongs to state 1, which is already in place.
    QCOMPARE(window->fsmManager()->getGraphicTransition(1)->endPoint(), end - QPointF(160, 0));
    // Its guard label follows the line.
    QVERIFY(t->guardLabel()->pos() != guard);
    // The default position moves with the line; an equal offset from it shows that the label kept
    // its place relative to the line.
    QCOMPARE(t->guardLabel()->pos() - t->defaultGuardPosition(), guardOffset);
    const History *history = window->fsmManager()->history();
    QCOMPARE(history->count(), 1);
    QCOMPARE(history->command(0)->text(), QStringLiteral("Move items"));
    QVERIFY(window->isModified());
    QVERIFY(window.form()->act_Undo->isEnabled());
    // Whole documents are compared for undo and redo, which also covers coordinates that are not
    // checked one by one above.
    const QString aligned = window.shownDocument();
    window.form()->act_Undo->trigger();
    QCOMPARE(window.shownDocument(), before);
    window.form()->act_Redo->trigger();
    QCOMPARE(window.shownDocument(), aligned);
}

void TestAlignment::nothingToMovePushesNothing()
{
    EditorWindow window;
    window->openFile(window.writeMachine(statesAt({{74, 50}, {234, 150}}), QStringLiteral("m.xml")));
    // Nothing is selected yet. One edge command and one centring command are tried, since the two
    // kinds find their coordinate differently.
    for (QAction *action : {window.form()->act_AlignLeft, window.form()->act_AlignHCenter})
        action->trigger();
    // Only a transition selected: still nothing.
    window->fsmManager()->getGraphicTransition(1)->lineItem()->setSelected(true);
    window.form()->act_AlignBottom->trigger();
    // An empty command in the history would give the user an undo step without effect and mark an
    // unchanged document as modified.
    QCOMPARE(window->fsmManager()->history()->count(), 0);
    QVERIFY(!window->isModified());
}

// Page alignment at the top level uses the visible canvas in scene units,
// whatever the zoom.
void TestAlignment::pageAreaIsTheVisibleCanvasInSceneUnits()
{
    EditorWindow window;
    window->openFile(window.writeMachine(statesAt({{74, 50}, {234, 150}}), QStringLiteral("m.xml")));
    // The window gets its size and is shown before the viewport is measured, as the layout settles
    // the viewport's width only then.
    window->resize(900, 600);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.editor.get()));
    QGraphicsView *view = window.form()->view;
    view->setTransform(QTransform::fromScale(2.0, 2.0));
    select(window.editor.get(), {1, 2});
    window.form()->act_PageAlignment->trigger();
    QVERIFY(window.form()->act_PageAlignment->isChecked());
    window.form()->act_AlignRight->trigger();
    // At scale 2 one scene unit takes two pixels. A viewport 700 pixels wide would show 350 units
    // and put the centres at 350 - 34 = 316.
    const double right = view->viewport()->width() / 2.0;
    QCOMPARE(centre(window.editor.get(), 1).x(), right - HalfWidth);
    QCOMPARE(centre(window.editor.get(), 2).x(), right - HalfWidth);
    window.form()->act_AlignTop->trigger();
    QCOMPARE(centre(window.editor.get(), 1).y(), HalfHeight);
    window.form()->act_PageAlignment->trigger(); // back to the selection
    // Both states already share one x, so aligning to the selection leaves them there. Were the
    // page still in use, they would jump to its left edge.
    window.form()->act_AlignLeft->trigger();
    QCOMPARE(centre(window.editor.get(), 1).x(), right - HalfWidth);
}

void TestAlignment::pageAreaInsideAnOrSuperState_data()
{
    QTest::addColumn<AlignCommand>("command");
    QTest::addColumn<double>("x");
    // The inside of the super state, 500 wide, runs from x 10 to 510: 10 + 34 = 44, 510 - 34 =
    // 476, and 260 in the middle.
    QTest::newRow("left") << Alignment::Left << 10 + HalfWidth;
    QTest::newRow("right") << Alignment::Right << 510 - HalfWidth;
    QTest::newRow("centre") << Alignment::CenterHorizontally << 260.0;
}

void TestAlignment::pageAreaInsideAnOrSuperState()
{
    QFETCH(AlignCommand, command);
    QFETCH(double, x);
    EditorWindow window;
    OrvTest::MachineBuilder builder("o1{r2 r3}");
    OrvTest::placeState(builder.state(1), 200, 200);
    OrvTest::placeState(builder.state(2), 100, 100, 60.0, 40.0);
    OrvTest::placeState(builder.state(3), 300, 200, 60.0, 40.0);
    // This size gives the page area that the expected values are built on; changing it means
    // changing the rows.
    builder.superState(1)->superHmi().width = 500;
    builder.superState(1)->superHmi().height = 400;
    window->openFile(window.writeMachine(builder.take(), QStringLiteral("m.xml")));
    // The super state is opened before the selection, because states 2 and 3 lie on its level and
    // the commands act on the open level.
    window->fsmManager()->openSuperState(1);
    select(window.editor.get(), {2, 3});
    window.form()->act_PageAlignment->trigger();
    // Rows name commands, but the window is driven by actions. A row with another command needs an
    // entry here, since value() returns a null pointer for a missing key.
    const QMap<AlignCommand, QAction *> actions{{Alignment::Left, window.form()->act_AlignLeft},
                                           {Alignment::Right, window.form()->act_AlignRight},
                                           {Alignment::CenterHorizontally, window.form()->act_AlignHCenter}};
    actions.value(command)->trigger();
    // The states start at x 100 and 300, which no row expects, so a command that did nothing would
    // fail.
    QCOMPARE(centre(window.editor.get(), 2).x(), x);
    QCOMPARE(centre(window.editor.get(), 3).x(), x);
}

void TestAlignment::regionsOfAnAndSuperStateStay()
{
    EditorWindow window;
    OrvTest::MachineBuilder builder("a1{r2 r3}");
    OrvTest::placeState(builder.state(1), 200, 200);
    OrvTest::placeState(builder.state(2), 100, 100, 60.0, 40.0);
    OrvTest::placeState(builder.state(3), 300, 200, 60.0, 40.0);
    window->openFile(window.writeMachine(builder.take(), QStringLiteral("m.xml")));
    window->fsmManager()->openSuperState(1);
    select(window.editor.get(), {2, 3});
    // Both commands would have something to move: left would take state 3 from x 300 to 100, and
    // vertical centring would bring both to y 150. The empty history therefore shows that regions
    // are left out.
    window.form()->act_AlignLeft->trigger();
    window.form()->act_AlignVCenter->trigger();
    QCOMPARE(window->fsmManager()->history()->count(), 0);
}

ORV_TEST_MAIN(TestAlignment)
#include "tst_alignment.moc"

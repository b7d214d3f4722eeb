// A new transition drawn by real mouse events on the canvas view, at 100 %
// and zoomed in: it starts where the button went down and ends on the state
// where it came up, however long the first step; drawing it moves no state,
// and its undo gives back the document as it was.

#include "Common/DataStructures/SuperStateData.h"
#include "GraphicItems/ExternalStateItem.h"
#include "GraphicObjects/GraphicSuperState.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicObjects/GraphicTransition.h"

#include "CanvasView.h"
#include "MachineBuilder.h"
#include "TestEnvironment.h"

#include <QtTest>

namespace {

// The transition the drawing adds.
const int Drawn = 1;

// Top level: regular states r1 (150, 150) and r2 (500, 150), junctions j3
// (300, 400) and j4 (600, 400) of radius 10, and the OR super state o5
// (800, 150) whose frame, opened, spans (10, 10) to (610, 410) around r6
// (300, 200).
struct DrawingCanvas : OrvTest::CanvasView
{
    DrawingCanvas(bool opened, double zoom)
    {
        OrvTest::MachineBuilder machine("r1 r2 j3 j4 o5{r6}");
        OrvTest::placeState(machine.state(1), 150, 150);
        OrvTest::placeState(machine.state(2), 500, 150);
        OrvTest::placeState(machine.state(3), 300, 400, 20, 20, 10);
        OrvTest::placeState(machine.state(4), 600, 400, 20, 20, 10);
        OrvTest::placeState(machine.state(5), 800, 150);
        machine.superState(5)->superHmi().width = 600;
        machine.superState(5)->superHmi().height = 400;
        OrvTest::placeState(machine.state(6), 300, 200);
        loaded = editor.loadMachine(machine.take());
        show(QSize(1400, 1000));
        view.setZoom(zoom);
        if (loaded && opened)
            editor.manager.openSuperState(5);
    }
};

// Whether p lies on the outline where an end of the state attaches.
bool onOutline(const StateItem *item, const QPointF &p)
{
    return QLineF(const_cast<StateItem *>(item)->adjustPosition(p), p).length() < 0.01;
}

} // namespace

class TestDrawTransition : public QObject
{
    Q_OBJECT
private slots:
    void endsWherePressedAndReleased_data();
    void endsWherePressedAndReleased();
};

void TestDrawTransition::endsWherePressedAndReleased_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QPointF>("press");
    QTest::addColumn<QPointF>("firstStep");
    QTest::addColumn<QPointF>("release");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    // Where the start attaches; none for a junction, which turns it towards
    // the line.
    QTest::addColumn<QPointF>("start");
    for (double zoom : {1.0, 1.45}) {
        QTest::addRow("right edge onto a junction's centre, %g", zoom)
            << zoom << false << QPointF(220, 150) << QPointF(260, 190) << QPointF(300, 400) << 1 << 3 << QPointF(222, 150);
        QTest::addRow("junction's ring onto a state, %g", zoom)
            << zoom << false << QPointF(608, 400) << QPointF(623, 400) << QPointF(500, 150) << 4 << 2 << QPointF();
        QTest::addRow("junction's ring, short first step, onto a state, %g", zoom)
            << zoom << false << QPointF(608, 400) << QPointF(611, 400) << QPointF(500, 150) << 4 << 2 << QPointF();
        QTest::addRow("bottom edge onto a junction's ring, %g", zoom)
            << zoom << false << QPointF(500, 188) << QPointF(500, 228) << QPointF(307, 400) << 2 << 3 << QPointF(500, 190);
        QTest::addRow("opened frame onto a state, %g", zoom)
            << zoom << true << QPointF(12, 200) << QPointF(52, 240) << QPointF(300, 200) << 5 << 6 << QPointF(10, 200);
    }
}

void TestDrawTransition::endsWherePressedAndReleased()
{
    QFETCH(double, zoom);
    QFETCH(bool, opened);
    QFETCH(QPointF, press);
    QFETCH(QPointF, firstStep);
    QFETCH(QPointF, release);
    QFETCH(int, source);
    QFETCH(int, target);
    QFETCH(QPointF, start);
    DrawingCanvas canvas(opened, zoom);
    QVERIFY(canvas.loaded);
    FsmManager &manager = canvas.editor.manager;
    const QString before = canvas.editor.savedDocument();

    canvas.mouse.press(press);
    canvas.mouse.move(firstStep);
    canvas.mouse.release(release);

    // One step, which takes back the whole drawing: every state stays where
    // it was.
    QCOMPARE(canvas.editor.history.count(), 1);
    QVERIFY(canvas.editor.undoRedoGives(before, canvas.editor.savedDocument()));
    const GraphicTransition *t = manager.getGraphicTransition(Drawn);
    QVERIFY(t);
    const GraphicState *from = manager.getGraphicState(source);
    const GraphicState *to = manager.getGraphicState(target);
    QCOMPARE(t->getSourceState(), from);
    QCOMPARE(t->getTargetState(), to);
    // From the opened super state's frame, or from the state's own drawing.
    const auto *frame = opened ? dynamic_cast<const GraphicSuperState *>(from) : nullptr;
    QVERIFY(onOutline(frame ? static_cast<const StateItem *>(frame->frameItem()) : from->item(), t->startPoint()));
    // A zoomed view rounds the pointer to its pixels.
    if (!start.isNull())
        QVERIFY2(QLineF(t->startPoint(), start).length() < 1.0,
                 qPrintable(QStringLiteral("start (%1, %2)").arg(t->startPoint().x()).arg(t->startPoint().y())));
    QVERIFY(onOutline(to->item(), t->endPoint()));
}

ORV_TEST_MAIN(TestDrawTransition)
#include "tst_drawtransition.moc"

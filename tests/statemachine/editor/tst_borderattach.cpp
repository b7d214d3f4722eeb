// A transition's end dragged by real mouse events on the canvas view and
// released on the border band of a state attaches to that state: on each of
// its four sides, at 100 % and zoomed in, for regular states, closed OR
// super states, the frame of an opened OR super state and junctions, and
// wherever on its handle the user took the end.

#include "Common/DataStructures/SuperStateData.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicObjects/GraphicTransition.h"

#include "CanvasView.h"
#include "MachineBuilder.h"
#include "TestEnvironment.h"

#include <QtTest>

namespace {

enum Kind { Regular, OrState, OrFrame, Junction };
enum Side { Left, Right, Top, Bottom };
// Where on the end's handle (8 wide) the pointer holds it, across the side.
enum Grab { Centre, Outer, Inner };

// Top level: the transition 1 from r1 (150, 150) to r7 (800, 450) is the
// one dragged; r2 (500, 150), the OR super state o3 (500, 450) and the
// junction j4 (150, 450) take its end. Inside o3, whose frame spans (10, 10)
// to (610, 410), the transition 2 from r5 (150, 150) to r6 (450, 300) is
// dragged onto the frame.
struct BorderCanvas : OrvTest::CanvasView
{
    BorderCanvas(bool opened, double zoom)
    {
        OrvTest::MachineBuilder machine("r1 r2 o3{r5 r6} j4 r7");
        OrvTest::placeState(machine.state(1), 150, 150);
        OrvTest::placeState(machine.state(2), 500, 150);
        OrvTest::placeState(machine.state(3), 500, 450);
        OrvTest::placeState(machine.state(4), 150, 450, 20, 20, 10);
        OrvTest::placeState(machine.state(7), 800, 450);
        machine.superState(3)->superHmi().width = 600;
        machine.superState(3)->superHmi().height = 400;
        OrvTest::placeState(machine.state(5), 150, 150);
        OrvTest::placeState(machine.state(6), 450, 300);
        OrvTest::drawLine(machine.addTransition(-1, 1, 1, 7, 1), QPointF(222, 150), QPointF(728, 450));
        OrvTest::drawLine(machine.addTransition(3, 2, 5, 6, 1), QPointF(222, 150), QPointF(378, 300));
        loaded = editor.loadMachine(machine.take());
        show(QSize(1400, 1000));
        view.setZoom(zoom);
        if (loaded && opened)
            editor.manager.openSuperState(3);
    }
};

// A point depth inside the side of the box of half sizes (w, h) around c.
QPointF inside(const QPointF &c, double w, double h, int side, double depth)
{
    switch (side) {
    case Left: return c + QPointF(-w + depth, 0);
    case Right: return c + QPointF(w - depth, 0);
    case Top: return c + QPointF(0, -h + depth);
    default: return c + QPointF(0, h - depth);
    }
}

// The pointer's offset from the handle's centre, outwards across the side
// for the outer grab.
QPointF grabOffset(int grab, int side)
{
    const double d = grab == Centre ? 0.0 : grab == Outer ? 3.0 : -3.0;
    switch (side) {
    case Left: return QPointF(-d, 0);
    case Right: return QPointF(d, 0);
    case Top: return QPointF(0, -d);
    default: return QPointF(0, d);
    }
}

} // namespace

class TestBorderAttach : public QObject
{
    Q_OBJECT
private slots:
    void endAttachesOnBorderBand_data();
    void endAttachesOnBorderBand();
};

void TestBorderAttach::endAttachesOnBorderBand_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("side");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("grab");
    const char *kinds[] = {"regular", "OR state", "OR frame", "junction"};
    const char *sides[] = {"left", "right", "top", "bottom"};
    const char *grabs[] = {"centre", "outer", "inner"};
    for (int kind : {Regular, OrState, OrFrame, Junction}) {
        for (int side : {Left, Right, Top, Bottom}) {
            for (double zoom : {1.0, 1.45}) {
                for (int grab : {Centre, Outer, Inner})
                    QTest::addRow("%s %s %g %s", kinds[kind], sides[side], zoom, grabs[grab])
                        << kind << side << zoom << grab;
            }
        }
    }
}

void TestBorderAttach::endAttachesOnBorderBand()
{
    QFETCH(int, kind);
    QFETCH(int, side);
    QFETCH(double, zoom);
    QFETCH(int, grab);
    BorderCanvas canvas(kind == OrFrame, zoom);
    QVERIFY(canvas.loaded);
    struct Target
    {
        int id;
        QPointF centre;
        double halfWidth;
        double halfHeight;
    };
    const Target targets[] = {{2, QPointF(500, 150), 72, 40},
                              {3, QPointF(500, 450), 72, 40},
                              {3, QPointF(310, 210), 300, 200},
                              {4, QPointF(150, 450), 10, 10}};
    const Target &target = targets[kind];
    GraphicTransition *t = canvas.editor.manager.getGraphicTransition(kind == OrFrame ? 2 : 1);
    const GraphicState *oldTarget = t->getTargetState();
    const QPointF oldEnd = t->endPoint();

    // Anywhere across the band, which is 5 wide inside the outline.
    for (double depth : {1.5, 2.5, 4.0}) {
        const QPointF drop = inside(target.centre, target.halfWidth, target.halfHeight, side, depth);
        canvas.mouse.click((t->startPoint() + t->endPoint()) / 2);
        QVERIFY(t->handlesVisible());
        const QPointF offset = grabOffset(grab, side);
        canvas.mouse.drag(t->endPoint() + offset, drop + offset);
        QVERIFY2(t->getTargetState() == canvas.editor.manager.getGraphicState(target.id),
                 qPrintable(QStringLiteral("depth %1").arg(depth)));
        QVERIFY(canvas.editor.warnings.isEmpty());
        canvas.editor.history.undo();
        QCOMPARE(t->getTargetState(), oldTarget);
        QCOMPARE(t->endPoint(), oldEnd);
    }
}

ORV_TEST_MAIN(TestBorderAttach)
#include "tst_borderattach.moc"

// The canvas view inside an opened super state's frame, driven by real mouse
// events: drags of the content stay inside an OR frame, and a right click
// on a frame opens the canvas menu.

#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "GraphicObjects/GraphicState.h"
#include "editor/Command.h"

#include "CanvasView.h"
#include "MachineBuilder.h"

#include <QtTest>

namespace {

// The OR super state o1 (frame 600 x 400 from (10, 10)) holds r2 at
// (200, 150) and r3, which a document left sticking out of the frame's
// right side at (600, 300). The AND super state a4 has the region r5.
struct FrameCanvas : OrvTest::CanvasView
{
    explicit FrameCanvas(int opened)
    {
        OrvTest::MachineBuilder machine("o1{r2 r3} a4{r5}");
        OrvTest::placeState(machine.state(1), 150, 150);
        OrvTest::placeState(machine.state(4), 400, 150);
        for (int id : {1, 4}) {
            machine.superState(id)->superHmi().width = 600;
            machine.superState(id)->superHmi().height = 400;
        }
        OrvTest::placeState(machine.state(2), 200, 150);
        OrvTest::placeState(machine.state(3), 600, 300);
        OrvTest::placeState(machine.state(5), 310, 210);
        machine.state(5)->setPriority(StatePriority(1));
        loaded = editor.loadMachine(machine.take());
        show(QSize(900, 700));
        if (loaded)
            editor.manager.openSuperState(opened);
    }

};

} // namespace

class TestFrameCanvas : public QObject
{
    Q_OBJECT
private slots:
    void dragStaysInsideOrFrame_data();
    void dragStaysInsideOrFrame();
    void rightClickOnFrameOpensCanvasMenu_data();
    void rightClickOnFrameOpensCanvasMenu();
};

void TestFrameCanvas::dragStaysInsideOrFrame_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<QPointF>("end");
    QTest::newRow("inside") << 2 << QPointF(100, 50) << QPointF(300, 200);
    // Steps of a quarter each: the one that would cross the side is lost.
    QTest::newRow("up to the left side") << 2 << QPointF(-200, 0) << QPointF(100, 150);
    QTest::newRow("up to the top side") << 2 << QPointF(0, -160) << QPointF(200, 70);
    QTest::newRow("up to the right side") << 2 << QPointF(400, 0) << QPointF(500, 150);
    QTest::newRow("out on the right moves back") << 3 << QPointF(-40, 0) << QPointF(560, 300);
    QTest::newRow("out on the right stays out") << 3 << QPointF(40, 0) << QPointF(600, 300);
}

void TestFrameCanvas::dragStaysInsideOrFrame()
{
    QFETCH(int, id);
    QFETCH(QPointF, offset);
    QFETCH(QPointF, end);
    FrameCanvas canvas(1);
    QVERIFY(canvas.loaded);
    const QPointF start = canvas.position(id);
    canvas.mouse.drag(start, start + offset);
    QCOMPARE(canvas.position(id), end);
    QCOMPARE(canvas.editor.history.count(), 1);
    QCOMPARE(canvas.editor.history.command(0)->text(), QStringLiteral("Move items"));
}

void TestFrameCanvas::rightClickOnFrameOpensCanvasMenu_data()
{
    QTest::addColumn<int>("opened");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("opens");
    QTest::newRow("OR frame's border") << 1 << QPointF(300, 11) << true;
    QTest::newRow("inside the OR frame") << 1 << QPointF(400, 350) << true;
    QTest::newRow("state inside the OR frame") << 1 << QPointF(200, 150) << false;
    QTest::newRow("AND frame") << 4 << QPointF(500, 350) << true;
}

void TestFrameCanvas::rightClickOnFrameOpensCanvasMenu()
{
    QFETCH(int, opened);
    QFETCH(QPointF, point);
    QFETCH(bool, opens);
    FrameCanvas canvas(opened);
    QVERIFY(canvas.loaded);
    canvas.mouse.click(point, Qt::RightButton);
    // A state opens a menu of its own.
    QCOMPARE(canvas.editor.menus.filter(QStringLiteral("Preferences...")).size(), opens ? 1 : 0);
    QCOMPARE(canvas.editor.history.count(), 0);
}

QTEST_MAIN(TestFrameCanvas)
#include "tst_framecanvas.moc"

// What the canvas shows right after an edit is what a full repaint shows:
// the transitions that lost an end to a deleted state are drawn dashed at
// once, not when something else repaints them.

#include "GraphicItems/StateItem.h"
#include "GraphicObjects/GraphicState.h"

#include "CanvasView.h"
#include "MachineBuilder.h"
#include "TestEnvironment.h"

#include <QScreen>
#include <QtTest>

namespace {

// r1 (150, 150) -> r2 (450, 150) (transition 1), r1 -> j3 (300, 350)
// (transition 2) and j3 -> r2 (transition 3).
struct RepaintCanvas : OrvTest::CanvasView
{
    RepaintCanvas()
    {
        OrvTest::MachineBuilder machine("r1 r2 j3");
        OrvTest::placeState(machine.state(1), 150, 150);
        OrvTest::placeState(machine.state(2), 450, 150);
        OrvTest::placeState(machine.state(3), 300, 350, 20, 20, 10);
        OrvTest::drawLine(machine.addTransition(-1, 1, 1, 2, 1), QPointF(222, 150), QPointF(378, 150));
        OrvTest::drawLine(machine.addTransition(-1, 2, 1, 3, 2), QPointF(180, 190), QPointF(293, 343));
        OrvTest::drawLine(machine.addTransition(-1, 3, 3, 2, 1), QPointF(307, 343), QPointF(420, 190));
        loaded = editor.loadMachine(machine.take());
        show(QSize(700, 500));
    }

    // The viewport as the window system holds it now.
    QImage shown() const
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QWidget *window = view.window();
        const QRect viewport(view.viewport()->mapTo(window, QPoint(0, 0)), view.viewport()->size());
        return window->screen()->grabWindow(window->winId()).copy(viewport).toImage().convertToFormat(
            QImage::Format_RGB32);
    }
    // The viewport painted anew from the scene.
    QImage repainted() const { return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

} // namespace

class TestCanvasRepaint : public QObject
{
    Q_OBJECT
private slots:
    void deletedStateLeavesDashedLines_data();
    void deletedStateLeavesDashedLines();
};

void TestCanvasRepaint::deletedStateLeavesDashedLines_data()
{
    QTest::addColumn<int>("deleted");
    QTest::newRow("junction between two lines") << 3;
    QTest::newRow("target of two lines") << 2;
    QTest::newRow("source of two lines") << 1;
}

void TestCanvasRepaint::deletedStateLeavesDashedLines()
{
    QFETCH(int, deleted);
    RepaintCanvas canvas;
    QVERIFY(canvas.loaded);
    QVERIFY(QTest::qWaitForWindowExposed(&canvas.view));
    canvas.mouse.click(canvas.position(deleted));
    QVERIFY(canvas.editor.manager.getGraphicState(deleted)->item()->isSelected());
    QCOMPARE(canvas.shown(), canvas.repainted());

    canvas.editor.manager.deleteSelection();
    QVERIFY(!canvas.editor.manager.getGraphicState(deleted));
    QCOMPARE(canvas.shown(), canvas.repainted());
}

ORV_TEST_MAIN(TestCanvasRepaint)
#include "tst_canvasrepaint.moc"

// Resizes of a state from each corner by real mouse events on the canvas
// view, at 100 % and zoomed: one step, whose undo and redo give back the
// saved document byte for byte, with the labels of the lines whose ends
// moved going along.

#include "Common/DataStructures/StateData.h"
#include "GraphicItems/EditorCommon.h"
#include "GraphicItems/TextItem.h"
#include "GraphicObjects/GraphicState.h"
#include "GraphicObjects/GraphicTransition.h"

#include "CanvasView.h"
#include "CornerGrip.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "TransitionMachine.h"

#include <QtTest>

namespace {

// State 3 of the transition machine (see TransitionMachine.h): 144 x 80 at
// (450, 150). Transition 1 ends on its left side and shows its labels;
// transition 6 starts at the middle of its bottom side.
const int Resized = 3;

struct Canvas : OrvTest::CanvasView
{
    explicit Canvas(double zoom)
    {
        loaded = OrvTest::loadTransitionMachine(editor);
        show(QSize(1000, 700));
        view.setZoom(zoom);
    }

    QByteArray savedBytes()
    {
        const QString path = editor.newPath(QStringLiteral("saved.xml"));
        return editor.manager.save(path) ? OrvTest::readFile(path) : QByteArray("not saved");
    }
    GraphicTransition *transition(int id) const { return editor.manager.getGraphicTransition(id); }
    // Each label of a transition relative to its default place beside the line.
    std::vector<QPointF> labelOffsets(int id) const
    {
        const GraphicTransition *t = transition(id);
        return {t->actionLabel()->pos() - t->defaultActionPosition(),
                t->guardLabel()->pos() - t->defaultGuardPosition()};
    }
};

void addCornersAtZooms(const std::vector<double> &zooms)
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("corner");
    const char *names[] = {"top left", "top right", "bottom right", "bottom left"};
    for (double zoom : zooms) {
        for (int corner : {ResizePoint_TopLeft, ResizePoint_TopRight, ResizePoint_BottomRight,
                           ResizePoint_BottomLeft})
            QTest::addRow("%s at %g", names[corner], zoom) << zoom << corner;
    }
}

// Undo and redo, twice: each gives back its document byte for byte.
void undoRedoGivesBytes(Canvas &canvas, const QByteArray &before, const QByteArray &after)
{
    for (int round = 0; round < 2; ++round) {
        canvas.editor.history.undo();
        QCOMPARE(canvas.savedBytes(), before);
        canvas.editor.history.redo();
        QCOMPARE(canvas.savedBytes(), after);
    }
}

} // namespace

using OrvTest::cornerGrip;
using OrvTest::outward;

class TestResizeGestures : public QObject
{
    Q_OBJECT
private slots:
    void resizeUndoesToTheByte_data();
    void resizeUndoesToTheByte();
    void labelsFollowAResize_data();
    void labelsFollowAResize();
};

void TestResizeGestures::resizeUndoesToTheByte_data()
{
    addCornersAtZooms({0.6, 1.0, 1.45});
}

// A new state at (91, 73), resized from a corner.
void TestResizeGestures::resizeUndoesToTheByte()
{
    QFETCH(double, zoom);
    QFETCH(int, corner);
    Canvas canvas(zoom);
    QVERIFY(canvas.loaded);
    const int added = canvas.editor.manager.firstFreeStateId();
    canvas.editor.manager.addState(StateData::Regular, QPointF(91, 73));
    const QByteArray before = canvas.savedBytes();

    const QPointF from = cornerGrip(canvas.editor.manager.getGraphicState(added), corner);
    const QPointF away = outward(corner);
    canvas.mouse.drag(from, from + QPointF(away.x() * 27.3, away.y() * 23.7), 3);
    QCOMPARE(canvas.editor.history.count(), 2);
    const QByteArray after = canvas.savedBytes();
    QVERIFY(after != before);
    undoRedoGivesBytes(canvas, before, after);
}

void TestResizeGestures::labelsFollowAResize_data()
{
    addCornersAtZooms({1.0, 1.45});
}

void TestResizeGestures::labelsFollowAResize()
{
    QFETCH(double, zoom);
    QFETCH(int, corner);
    Canvas canvas(zoom);
    QVERIFY(canvas.loaded);
    const QByteArray before = canvas.savedBytes();
    const std::vector<QPointF> labelOffsets = canvas.labelOffsets(1);
    const QPointF end = canvas.transition(1)->endPoint();

    const QPointF from = cornerGrip(canvas.editor.manager.getGraphicState(Resized), corner);
    const QPointF away = outward(corner);
    canvas.mouse.drag(from, from + QPointF(away.x() * 47.3, away.y() * 33.7), 3);
    QCOMPARE(canvas.editor.history.count(), 1);
    // The line's end moved with the state's side; its labels kept their
    // places beside the line.
    QVERIFY(canvas.transition(1)->endPoint() != end);
    QCOMPARE(canvas.labelOffsets(1), labelOffsets);
    undoRedoGivesBytes(canvas, before, canvas.savedBytes());
}

ORV_TEST_MAIN(TestResizeGestures)
#include "tst_resizegestures.moc"

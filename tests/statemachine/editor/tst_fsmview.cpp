// The canvas view driven by real mouse events on its viewport: zoom, rubber
// band, drags of the selection, the canvas menu and drops from the palette.

#include "Common/DataStructures/StateData.h"
#include "GraphicObjects/GraphicState.h"
#include "editor/Command.h"
#include "editor/FsmView.h"
#include "editor/PaletteButton.h"

#include "CanvasView.h"
#include "MachineBuilder.h"
#include "TestEnvironment.h"

#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>

namespace {

// r1 at (150, 150), r2 at (400, 150), r3 at (150, 400), all 144 x 80.
struct CanvasFixture : OrvTest::CanvasView
{
    // Positions are centres, so r1 spans x 78 to 222 and y 110 to 190; the mouse points in the
    // tests are chosen from such boxes. The result of loading is only stored, and each test checks
    // it before using the canvas.
    CanvasFixture()
    {
        OrvTest::MachineBuilder machine("r1 r2 r3");
        OrvTest::placeState(machine.state(1), 150, 150);
        OrvTest::placeState(machine.state(2), 400, 150);
        OrvTest::placeState(machine.state(3), 150, 400);
        loaded = editor.loadMachine(machine.take());
        show(QSize(800, 600));
    }

    // Ids are probed in ascending order, so the result doesn't depend on the order of selection
    // and expected lists have to be ascending. The machine must be loaded, as the lookup isn't
    // checked for null.
    QList<int> selectedStates() const
    {
        QList<int> ids;
        for (int id : {1, 2, 3}) {
            if (editor.manager.getGraphicState(id)->isSelected())
                ids << id;
        }
        return ids;
    }
};

} // namespace

class TestFsmView : public QObject
{
    Q_OBJECT
private slots:
    void zoomSteps();
    void zoomFitThenStep();
    void rubberBandSelectsWhollyInside_data();
    void rubberBandSelectsWhollyInside();
    void dragMovesSelectionAsOneCommand();
    void rightClickOpensCanvasMenu_data();
    void rightClickOpensCanvasMenu();
    void dropFromPalette_data();
    void dropFromPalette();
    void dropEventsOfOtherSourcesAreIgnored();
};

// Zooming moves by a fixed 0.15 instead of multiplying. Six steps out give 1 - 0.90 = 0.10, and a
// seventh would give -0.05, so it is dropped and the factor stays. Twenty steps in give 1 + 3.00 =
// 4.0.
void TestFsmView::zoomSteps()
{
    FsmView view;
    for (int i = 0; i < 6; ++i)
        view.SL_ZoomOut();
    // Sums of 0.15 are not exact in binary, hence the tolerance.
    QVERIFY(qAbs(view.zoomFactor() - 0.10) < 1e-9);
    QVERIFY(qAbs(view.transform().m11() - 0.10) < 1e-9);
    view.SL_ZoomOut(); // would go below 0.01
    QVERIFY(qAbs(view.zoomFactor() - 0.10) < 1e-9);

    view.SL_ZoomEqual();
    for (int i = 0; i < 20; ++i)
        view.SL_ZoomIn();
    QVERIFY(qAbs(view.zoomFactor() - 4.0) < 1e-9);
    QVERIFY(qAbs(view.transform().m22() - 4.0) < 1e-9);
    view.SL_ZoomEqual();
    QCOMPARE(view.zoomFactor(), 1.0);
    QVERIFY(view.transform().isIdentity());
}

void TestFsmView::zoomFitThenStep()
{
    CanvasFixture canvas;
    QVERIFY(canvas.loaded);
    canvas.view.SL_ZoomFit();
    // Fitting makes the fitted scale the new base: the factor reads 1.0 while the transform holds
    // the real scale.
    QCOMPARE(canvas.view.zoomFactor(), 1.0);
    // The items' box from the origin fills the view.
    const QRectF scene = canvas.editor.scene.sceneRect();
    QCOMPARE(scene.topLeft(), QPointF(0, 0));
    QCOMPARE(scene.bottomRight(), canvas.editor.scene.itemsBoundingRect().bottomRight());
    const double fitted = canvas.view.transform().m11();
    // The states reach to about 472 x 440, less than the 800 x 600 view, so fitting has to enlarge
    // them.
    QVERIFY(fitted > 1.0);
    const QRect shown = canvas.view.mapFromScene(scene).boundingRect();
    QVERIFY(shown.width() <= canvas.view.viewport()->width() && shown.height() <= canvas.view.viewport()->height());

    canvas.view.SL_ZoomIn();
    // The step applies to the fitted base: a factor of 1.0 + 0.15 times the fitted scale.
    QVERIFY(qAbs(canvas.view.transform().m11() - fitted * 1.15) < 1e-9);
}

void TestFsmView::rubberBandSelectsWhollyInside_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QList<int>>("selected");
    QTest::newRow("one whole state") << QPointF(20, 20) << QPointF(300, 250) << QList<int>{1};
    // The band ends at x = 400, the centre of r2, which spans 328 to 472. Touching a state is not
    // enough to select it.
    QTest::newRow("half of another") << QPointF(20, 20) << QPointF(400, 250) << QList<int>{1};
    // Dragged from the lower right to the upper left, so the band must work with its corners
    // swapped.
    QTest::newRow("two, upwards") << QPointF(600, 250) << QPointF(20, 20) << QList<int>{1, 2};
    QTest::newRow("all") << QPointF(5, 5) << QPointF(700, 500) << QList<int>{1, 2, 3};
    QTest::newRow("none") << QPointF(250, 300) << QPointF(350, 500) << QList<int>();
}

void TestFsmView::rubberBandSelectsWhollyInside()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QList<int>, selected);
    CanvasFixture canvas;
    QVERIFY(canvas.loaded);
    // The drag has to start on empty canvas; on a state it would move that state instead.
    canvas.mouse.drag(from, to);
    QCOMPARE(canvas.selectedStates(), selected);
    // Selecting is not an undoable step.
    QCOMPARE(canvas.editor.history.count(), 0);
}

void TestFsmView::dragMovesSelectionAsOneCommand()
{
    CanvasFixture canvas;
    QVERIFY(canvas.loaded);
    const QString before = canvas.editor.savedDocument();
    canvas.mouse.drag(QPointF(20, 20), QPointF(600, 250)); // selects r1 and r2
    // Grabs r2 at its centre and moves it by (30, 20) in three steps. r1 is selected too and has
    // to follow by the same offset, while r3 stays.
    canvas.mouse.drag(QPointF(400, 150), QPointF(430, 170), 3);

    QCOMPARE(canvas.editor.history.count(), 1);
    // The three mouse steps end up in one entry with a part for each moved state. The cast relies
    // on such a move being pushed as a composite command.
    const auto *command = static_cast<const CompositeCommand *>(canvas.editor.history.command(0));
    QCOMPARE(command->text(), QStringLiteral("Move items"));
    QCOMPARE(command->count(), 2);
    QCOMPARE(canvas.position(1), QPointF(180, 170));
    QCOMPARE(canvas.position(2), QPointF(430, 170));
    QCOMPARE(canvas.position(3), QPointF(150, 400));
    const QString after = canvas.editor.savedDocument();

    canvas.editor.history.undo();
    QCOMPARE(canvas.editor.savedDocument(), before);
    canvas.editor.history.redo();
    QCOMPARE(canvas.editor.savedDocument(), after);

    // A click without movement adds nothing.
    canvas.mouse.click(QPointF(150, 400));
    // The plain click still replaces the selection of r1 and r2 with r3.
    QCOMPARE(canvas.selectedStates(), QList<int>{3});
    QCOMPARE(canvas.editor.history.count(), 1);
}

void TestFsmView::rightClickOpensCanvasMenu_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("opens");
    // Clear of all states: r2 ends at x = 472 and r3 at y = 440.
    QTest::newRow("empty canvas") << QPointF(600, 450) << true;
    QTest::newRow("state") << QPointF(150, 150) << false;
}

// The canvas menu is recognised by its Preferences... entry among the menu texts the fixture has
// collected.
void TestFsmView::rightClickOpensCanvasMenu()
{
    QFETCH(QPointF, point);
    QFETCH(bool, opens);
    CanvasFixture canvas;
    QVERIFY(canvas.loaded);
    canvas.mouse.click(point, Qt::RightButton);
    // A state opens a menu of its own.
    QCOMPARE(canvas.editor.menus.filter(QStringLiteral("Preferences...")).size(), opens ? 1 : 0);
}

void TestFsmView::dropFromPalette_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("zoom");
    QTest::newRow("initial state") << int(EditorItem_InitialState) << 1.0;
    QTest::newRow("state, zoomed in") << int(EditorItem_State) << 2.0;
    QTest::newRow("OR super state, zoomed out") << int(EditorItem_SuperStateOr) << 0.5;
    QTest::newRow("AND super state") << int(EditorItem_SuperStateAnd) << 1.0;
    QTest::newRow("junction") << int(EditorItem_JunctionState) << 1.0;
}

void TestFsmView::dropFromPalette()
{
    QFETCH(int, kind);
    QFETCH(double, zoom);
    CanvasFixture canvas;
    QVERIFY(canvas.loaded);
    // Set before the drop so that view and scene coordinates differ in the zoomed rows, and a
    // missing conversion would show.
    canvas.view.setZoom(zoom);
    QSignalSpy added(&canvas.view, &FsmView::SI_AddItem);
    PaletteButton button(QIcon(), QStringLiteral("Item"), EditorItemId(kind));
    // The drop is handed over directly with its source widget; the point is in viewport pixels,
    // and the signal carries the scene point.
    QVERIFY(canvas.view.dropItem(&button, QPoint(100, 60)));
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.at(0).at(0).value<EditorItemId>(), EditorItemId(kind));
    // The scene point under the drop, wherever the zoom has scrolled to.
    QCOMPARE(added.at(0).at(1).toPointF(), canvas.view.mapToScene(QPoint(100, 60)));
    QCOMPARE(canvas.view.mapFromScene(added.at(0).at(1).toPointF()), QPoint(100, 60));

    QPushButton other(QStringLiteral("Not from the palette"));
    QVERIFY(!canvas.view.dropItem(&other, QPoint(100, 60)));
    // A drop without a source widget is refused just like one from a foreign button, and neither
    // emits the signal.
    QVERIFY(!canvas.view.dropItem(nullptr, QPoint(100, 60)));
    QCOMPARE(added.count(), 1);
}

// The view takes whatever is dragged over it, but a drop that does not come
// from a palette button adds nothing.
void TestFsmView::dropEventsOfOtherSourcesAreIgnored()
{
    CanvasFixture canvas;
    QVERIFY(canvas.loaded);
    QSignalSpy added(&canvas.view, &FsmView::SI_AddItem);
    QMimeData data;
    data.setText(QStringLiteral("state"));
    // A scroll area gets its drag and drop events through the viewport, so they are sent there.
    QWidget *viewport = canvas.view.viewport();
    QDragEnterEvent enter(QPoint(300, 300), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QVERIFY(enter.isAccepted());
    // No drag is running in the application, so this event has no source widget. Its text alone
    // must not be taken for a palette item.
    QDropEvent drop(QPointF(300, 300), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    QCOMPARE(added.count(), 0);
    QCOMPARE(canvas.editor.history.count(), 0);
}

ORV_TEST_MAIN(TestFsmView)
#include "tst_fsmview.moc"

// What the canvas shows right after an edit is what a full repaint shows:
// the transitions that lost an end to a deleted state are drawn dashed at
// once, not when something else repaints them, and the initial states take
// a new radius from the preferences at once.

#include "Common/EditorPreferences.h"
#include "GraphicItems/StateItem.h"
#include "GraphicObjects/GraphicState.h"
#include "app/dialogs/PreferencesDialog.h"
#include "ui_PreferencesDialog.h"

#include "CanvasView.h"
#include "DialogTestSupport.h"
#include "MachineBuilder.h"
#include "TestEnvironment.h"

#include <QScreen>
#include <QtTest>

namespace {

// r1 (150, 150) -> r2 (450, 150) (transition 1), r1 -> j3 (300, 350)
// (transition 2) and j3 -> r2 (transition 3).
TopStateData *threeStates()
{
    OrvTest::MachineBuilder machine("r1 r2 j3");
    OrvTest::placeState(machine.state(1), 150, 150);
    OrvTest::placeState(machine.state(2), 450, 150);
    OrvTest::placeState(machine.state(3), 300, 350, 20, 20, 10);
    OrvTest::drawLine(machine.addTransition(-1, 1, 1, 2, 1), QPointF(222, 150), QPointF(378, 150));
    OrvTest::drawLine(machine.addTransition(-1, 2, 1, 3, 2), QPointF(180, 190), QPointF(293, 343));
    OrvTest::drawLine(machine.addTransition(-1, 3, 3, 2, 1), QPointF(307, 343), QPointF(420, 190));
    return machine.take();
}

// The initial state i1 at (150, 150) with its transition 1 to r2 (450, 150).
TopStateData *initialState()
{
    OrvTest::MachineBuilder machine("i1 r2");
    OrvTest::placeState(machine.state(1), 150, 150, 12, 12, 6);
    OrvTest::placeState(machine.state(2), 450, 150);
    OrvTest::drawLine(machine.addTransition(-1, 1, 1, 2), QPointF(150, 150), QPointF(378, 150));
    return machine.take();
}

struct RepaintCanvas : OrvTest::CanvasView
{
    explicit RepaintCanvas(TopStateData *machine)
    {
        loaded = editor.loadMachine(machine);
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
    void preferencesRedrawInitialStates();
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
    RepaintCanvas canvas(threeStates());
    QVERIFY(canvas.loaded);
    QVERIFY(QTest::qWaitForWindowExposed(&canvas.view));
    canvas.mouse.click(canvas.position(deleted));
    QVERIFY(canvas.editor.manager.getGraphicState(deleted)->item()->isSelected());
    QCOMPARE(canvas.shown(), canvas.repainted());

    canvas.editor.manager.deleteSelection();
    QVERIFY(!canvas.editor.manager.getGraphicState(deleted));
    QCOMPARE(canvas.shown(), canvas.repainted());
}

// A radius far too large is limited, and going back to a small one leaves
// no trace of the large one.
void TestCanvasRepaint::preferencesRedrawInitialStates()
{
    RepaintCanvas canvas(initialState());
    QVERIFY(canvas.loaded);
    QVERIFY(QTest::qWaitForWindowExposed(&canvas.view));
    const QImage before = canvas.repainted();
    for (const char *radius : {"100000", "6"}) {
        canvas.editor.menuChoice = QStringLiteral("Preferences...");
        canvas.editor.answerDialogs({[radius](QDialog *dialog) {
            Ui::PreferencesDialog *form = static_cast<PreferencesDialog *>(dialog)->form();
            DialogTest::retype(form->le_InitialStateRadius, QLatin1String(radius));
            QTest::mouseClick(form->btn_Save, Qt::LeftButton);
        }});
        canvas.mouse.click(QPointF(300, 400), Qt::RightButton);
        // Shown first: a grab paints the items, and what it paints counts as
        // already shown for the updates that are still pending.
        const QImage shown = canvas.shown();
        QCOMPARE(shown, canvas.repainted());
    }
    QCOMPARE(EditorPreferences::instance()->initialStateRadius(), 6.0);
    QCOMPARE(canvas.shown(), before);
}

ORV_TEST_MAIN(TestCanvasRepaint)
#include "tst_canvasrepaint.moc"

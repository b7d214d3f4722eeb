// The system diagram's roads that only a real display shows, under Xvfb:
// the palette's "State machine" dragged onto the diagram, and the double
// click that opens the machine's editor window.
#include "WindowTestSupport.h"

#include "DisplayMouse.h"

#include "app/diagram/GraphicStateMachine.h"
#include "app/diagram/MainView.h"
#include "app/diagram/MainWindow.h"
#include "app/diagram/StateMachineItem.h"

#include "editor/PaletteButton.h"
#include "editor/PaletteWidget.h"

#include "ui_MainWindow.h"

class TestSystemDiagramDisplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void dropAMachineAndOpenItsEditor();
};

void TestSystemDiagramDisplay::initTestCase()
{
    WindowTest::initialiseSettings();
}

// On a diagram that holds a machine a second one is refused; on an empty
// one the dropped machine lands where it was dropped, and a double click on
// it shows its editor.
void TestSystemDiagramDisplay::dropAMachineAndOpenItsEditor()
{
    DialogTest::ScriptedPrompts prompts;
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PaletteButton *button = window.findChild<PaletteWidget *>()->buttons().first();
    MainView *view = window.form()->view;
    const QPoint target(200, 150);
    QVERIFY(OrvTest::dragAndDrop(button, button->rect().center(), view->viewport(), target));
    QCOMPARE(prompts.texts(), QStringList{"State machine already present!"});
    QCOMPARE(window.machines().size(), 1);

    // Closing empties the diagram.
    QVERIFY(window.close());
    QVERIFY(window.machines().isEmpty());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(OrvTest::dragAndDrop(button, button->rect().center(), view->viewport(), target));
    QCOMPARE(window.machines().size(), 1);
    GraphicStateMachine *machine = window.machines().first();
    QCOMPARE(machine->block()->pos(), view->mapToScene(target));
    QVERIFY(machine->editor()->isHidden());

    const QPoint block = view->viewport()->mapTo(&window, view->mapFromScene(machine->block()->pos()));
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, block);
    QTRY_VERIFY(machine->editor()->isVisible());
    QCOMPARE(prompts.boxes.size(), 1);
}

ORV_DISPLAY_TEST_MAIN(TestSystemDiagramDisplay)
#include "display_systemdiagram.moc"

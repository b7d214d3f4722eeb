// The editor window's roads that only a real display shows, under Xvfb: the
// palette's drags onto the canvas, and the context menus of a state and of
// the canvas as real popup menus.
#include "WindowTestSupport.h"

#include "DisplayMouse.h"
#include "EditorFixture.h"
#include "MachineBuilder.h"

#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/StateMachineData.h"
#include "editor/FsmView.h"
#include "editor/PaletteButton.h"
#include "editor/PaletteWidget.h"

#include "ui_FsmEditor.h"

using WindowTest::EditorWindow;

class TestEditorWindowDisplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void paletteDrops_data();
    void paletteDrops();
    void stateAndCanvasMenus();
};

namespace {

void showWindow(EditorWindow &window)
{
    window->resize(900, 600);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.editor.get()));
}

QVector<int> stateTypes(FsmEditor *editor)
{
    std::vector<const StateData *> states;
    editor->fsmManager()->actualStateMachine()->getStates(states);
    QVector<int> types;
    for (const StateData *state : states)
        types.push_back(state->type());
    return types;
}

// A left click at a view point, through the window as the window system
// delivers it.
void click(QWidget *widget, const QPoint &point)
{
    QWidget *window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(window, point));
}

} // namespace

void TestEditorWindowDisplay::initTestCase()
{
    WindowTest::initialiseSettings();
}

void TestEditorWindowDisplay::paletteDrops_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("type");
    QTest::newRow("initial state") << "Initial state" << int(StateData::Initial);
    QTest::newRow("state") << "State" << int(StateData::Regular);
    QTest::newRow("super state OR") << "Super state OR" << int(StateData::SuperOr);
    QTest::newRow("super state AND") << "Super state AND" << int(StateData::SuperAnd);
    QTest::newRow("junction") << "Junction" << int(StateData::Junction);
}

// Each palette entry dragged onto the canvas adds its kind of state, as one
// edit of the document.
void TestEditorWindowDisplay::paletteDrops()
{
    QFETCH(QString, button);
    QFETCH(int, type);
    EditorWindow window;
    showWindow(window);
    PaletteButton *source = nullptr;
    for (PaletteButton *candidate : window->findChild<PaletteWidget *>()->buttons()) {
        if (candidate->text() == button)
            source = candidate;
    }
    QVERIFY(source);
    QVERIFY(OrvTest::dragAndDrop(source, source->rect().center(), window.form()->view->viewport(), QPoint(300, 200)));
    QVERIFY(stateTypes(window.editor.get()).contains(type));
    QCOMPARE(window->fsmManager()->history()->count(), 1);
    QVERIFY(window->isModified());
    QVERIFY(window.prompts.boxes.isEmpty());
}

// A state chosen with the mouse is copied from its menu and pasted from the
// canvas menu.
void TestEditorWindowDisplay::stateAndCanvasMenus()
{
    EditorWindow window;
    OrvTest::MachineBuilder builder("r1");
    OrvTest::placeState(builder.state(1), 200, 150);
    window->openFile(window.writeMachine(builder.take(), QStringLiteral("m.xml")));
    showWindow(window);
    FsmView *view = window.form()->view;
    const QPoint state = view->mapFromScene(QPointF(200, 150));
    click(view->viewport(), state);

    const QStringList stateMenu = OrvTest::chooseFromContextMenu(view->viewport(), state, QStringLiteral("Copy"));
    QCOMPARE(stateMenu, (QStringList{"Cut", "Copy", "Edit preferences"}));
    const QStringList canvasMenu =
        OrvTest::chooseFromContextMenu(view->viewport(), view->mapFromScene(QPointF(500, 400)), QStringLiteral("Paste"));
    QCOMPARE(canvasMenu, (QStringList{"Paste", "Preferences..."}));
    QCOMPARE(stateTypes(window.editor.get()), (QVector<int>{StateData::Regular, StateData::Regular}));
    QCOMPARE(window->fsmManager()->history()->count(), 1);
    QVERIFY(window.prompts.boxes.isEmpty());
}

ORV_DISPLAY_TEST_MAIN(TestEditorWindowDisplay)
#include "display_editorwindow.moc"

// The editor window's roads that only a real display shows, under Xvfb: the
// palette's drags onto the canvas, and the context menus of a state and of
// the canvas as real popup menus, with the dialog one of them opens.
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

#include <QLineEdit>

using WindowTest::EditorWindow;
using WindowTest::stateTypes;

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

// A state chosen with the mouse is copied from its menu, pasted from the
// canvas menu, and renamed through its menu's preferences dialog.
void TestEditorWindowDisplay::stateAndCanvasMenus()
{
    EditorWindow window;
    OrvTest::MachineBuilder builder("r1");
    OrvTest::placeState(builder.state(1), 200, 150);
    window->openFile(window.writeMachine(builder.take(), QStringLiteral("m.xml")));
    showWindow(window);
    QWidget *canvas = window.form()->view->viewport();
    const QPoint state = window.form()->view->mapFromScene(QPointF(200, 150));
    OrvTest::windowClick(canvas, state);

    DialogTest::MenuScript copy(QStringLiteral("Copy"));
    OrvTest::windowClick(canvas, state, Qt::RightButton);
    QCOMPARE(copy.entries, (QStringList{"Cut", "Copy", "Paste", "-", "Edit preferences"}));
    QCOMPARE(copy.disabled, QStringList{"Paste"});

    DialogTest::MenuScript paste(QStringLiteral("Paste"));
    OrvTest::windowClick(canvas, window.form()->view->mapFromScene(QPointF(500, 400)), Qt::RightButton);
    QCOMPARE(paste.entries, (QStringList{"Paste", "-", "Preferences..."}));
    QCOMPARE(stateTypes(window.editor.get()), (QVector<int>{StateData::Regular, StateData::Regular}));

    DialogTest::MenuScript preferences(QStringLiteral("Edit preferences"));
    DialogTest::ModalScript rename({[](QDialog *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("le_Name"))->setText(QStringLiteral("Heater"));
        dialog->accept();
    }});
    OrvTest::windowClick(canvas, state, Qt::RightButton);
    QVERIFY(preferences.shown());
    QVERIFY(rename.finished());
    QVERIFY(window.shownDocument().contains(QStringLiteral("name=\"Heater\"")));
    QCOMPARE(window->fsmManager()->history()->count(), 2);
    QVERIFY(window.prompts.boxes.isEmpty());
}

ORV_DISPLAY_TEST_MAIN(TestEditorWindowDisplay)
#include "display_editorwindow.moc"

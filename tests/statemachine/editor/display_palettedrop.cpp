// One real drag and drop from the palette onto the canvas: the palette
// button's own drag runs in the window system's drag loop. Drags need a real
// display (the offscreen platform's drags end at once): the test runs under
// Xvfb.

#include "Common/DataStructures/StateData.h"
#include "editor/FsmView.h"
#include "editor/PaletteButton.h"
#include "editor/PaletteWidget.h"

#include "DisplayMouse.h"
#include "EditorFixture.h"
#include "TestEnvironment.h"
#include "XmlDocuments.h"

#include <QHBoxLayout>
#include <QSignalSpy>

class TestPaletteDrop : public QObject
{
    Q_OBJECT
private slots:
    void dragStateOntoCanvas();
};

void TestPaletteDrop::dragStateOntoCanvas()
{
    OrvTest::EditorFixture editor;
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *palette = new PaletteWidget(QStringLiteral("State machine diagram"));
    palette->addButton(QIcon(), QStringLiteral("State"), EditorItem_State);
    auto *view = new FsmView;
    view->setFsmManager(&editor.manager);
    layout->addWidget(palette, 0, Qt::AlignTop);
    layout->addWidget(view, 1);
    window.resize(700, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The editor window's part of the road: a dropped "State" adds a
    // regular state where it was dropped.
    QSignalSpy added(view, &FsmView::SI_AddItem);
    connect(view, &FsmView::SI_AddItem, &editor.manager, [&editor](EditorItemId kind, QPointF point) {
        if (kind == EditorItem_State)
            editor.manager.addState(StateData::Regular, point);
    });

    const QPoint target(250, 150);
    PaletteButton *button = palette->buttons().first();
    QVERIFY(OrvTest::dragAndDrop(button, button->rect().center(), view->viewport(), target));

    QCOMPARE(added.count(), 1);
    QCOMPARE(added.at(0).at(0).value<EditorItemId>(), EditorItem_State);
    QCOMPARE(added.at(0).at(1).toPointF(), view->mapToScene(target));
    QCOMPARE(editor.history.count(), 1);
    QVERIFY(editor.savedDocument().contains(QStringLiteral("name=\"State_1\"")));
}

ORV_DISPLAY_TEST_MAIN(TestPaletteDrop)
#include "display_palettedrop.moc"

// One real drag and drop from the palette onto the canvas: the palette
// button's own drag runs in the window system's drag loop, which the test
// feeds with mouse events. Drags need a real display (the offscreen
// platform's drags end at once): the test runs under Xvfb.

#include "Common/DataStructures/StateData.h"
#include "editor/FsmView.h"
#include "editor/PaletteButton.h"
#include "editor/PaletteWidget.h"

#include "EditorFixture.h"
#include "TestEnvironment.h"
#include "XmlDocuments.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTimer>

class TestPaletteDrop : public QObject
{
    Q_OBJECT
private slots:
    void dragStateOntoCanvas();
};

namespace {

void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &point, Qt::MouseButtons held)
{
    QMouseEvent event(type, point, widget->mapToGlobal(point),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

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

    QWidget *viewport = view->viewport();
    const QPoint target(250, 150);
    bool fed = false;
    QTimer::singleShot(100, [&] {
        // Inside the drag loop: move over the canvas, then let go there.
        for (const QPoint &point : {QPoint(50, 50), QPoint(150, 100), target}) {
            sendMouse(viewport, QEvent::MouseMove, point, Qt::LeftButton);
            QTest::qWait(30);
        }
        sendMouse(viewport, QEvent::MouseButtonRelease, target, Qt::NoButton);
        fed = true;
    });
    PaletteButton *button = palette->buttons().first();
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    QVERIFY(fed);

    QCOMPARE(added.count(), 1);
    QCOMPARE(added.at(0).at(0).value<EditorItemId>(), EditorItem_State);
    QCOMPARE(added.at(0).at(1).toPointF(), view->mapToScene(target));
    QCOMPARE(editor.history.count(), 1);
    QVERIFY(editor.savedDocument().contains(QStringLiteral("name=\"State_1\"")));
}

ORV_DISPLAY_TEST_MAIN(TestPaletteDrop)
#include "display_palettedrop.moc"

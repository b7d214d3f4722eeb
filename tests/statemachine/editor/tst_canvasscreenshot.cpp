// Renders the editor's canvas: the palette, the door controller's top level
// with the simulation's current state and a check error marked, and the
// content of its super state "Moving" opened. Saved as editor-canvas.png
// beside the test program, or at the path in ORV_CANVAS_SCREENSHOT; the
// picture in docs/ is made by scripts/screenshot-editor.sh, which runs this
// test under Xvfb.

#include "prompts/DialogResources.h"
#include "editor/FsmView.h"
#include "editor/PaletteWidget.h"

#include "EditorFixture.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QHBoxLayout>

class TestCanvasScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void render();
};

namespace {

const int MovingId = 3;
const int ClosedId = 2;
const int ClosingId = 12;

PaletteWidget *createPalette()
{
    auto *palette = new PaletteWidget(QStringLiteral("State machine diagram"));
    palette->addButton(QIcon(QStringLiteral(":/Images/initialState.png")), QStringLiteral("Initial state"),
                       EditorItem_InitialState);
    palette->addButton(QIcon(QStringLiteral(":/Images/regularState.png")), QStringLiteral("State"), EditorItem_State);
    palette->addButton(QIcon(QStringLiteral(":/Images/superStateOr.png")), QStringLiteral("Super state OR"),
                       EditorItem_SuperStateOr);
    palette->addButton(QIcon(QStringLiteral(":/Images/superStateAnd.png")), QStringLiteral("Super state AND"),
                       EditorItem_SuperStateAnd);
    palette->addButton(QIcon(QStringLiteral(":/Images/junctionState.png")), QStringLiteral("Junction"),
                       EditorItem_JunctionState);
    return palette;
}

FsmView *createView(FsmManager *manager)
{
    auto *view = new FsmView;
    view->setFsmManager(manager);
    view->setBackgroundBrush(Qt::white);
    return view;
}

} // namespace

void TestCanvasScreenshot::render()
{
    initDialogResources();
    const QString document = QStringLiteral(ORV_EXAMPLES_DIR "/door-controller.xml");
    OrvTest::EditorFixture top;
    OrvTest::EditorFixture opened;
    QVERIFY(top.manager.load(document));
    QVERIFY(opened.manager.load(document));
    opened.manager.openSuperState(MovingId);
    // The marks as a running simulation and a failed check leave them.
    for (FsmManager *manager : {&top.manager, &opened.manager}) {
        manager->setCurrentState(ClosedId, true);
        manager->setStateError(ClosingId, true);
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Orvane canvas"));
    auto *layout = new QHBoxLayout(&window);
    layout->addWidget(createPalette(), 0, Qt::AlignTop);
    FsmView *topView = createView(&top.manager);
    FsmView *openedView = createView(&opened.manager);
    layout->addWidget(topView, 1);
    layout->addWidget(openedView, 1);
    window.resize(1280, 560);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    topView->SL_ZoomFit();
    openedView->SL_ZoomFit();
    QCoreApplication::processEvents();

    const QImage image = window.grab().toImage();
    // Something is drawn on both canvases: outlines in the marks' colours.
    int marked = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const QColor colour = image.pixelColor(x, y);
            if ((colour.red() > 200 && colour.green() < 60) || (colour.green() > 200 && colour.red() < 60))
                ++marked;
        }
    }
    QVERIFY2(marked > 20, qPrintable(QString::number(marked)));

    QString path = qEnvironmentVariable("ORV_CANVAS_SCREENSHOT");
    if (path.isEmpty())
        path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("editor-canvas.png"));
    QVERIFY2(image.save(path), qPrintable(path));
}

ORV_TEST_MAIN(TestCanvasScreenshot)
#include "tst_canvasscreenshot.moc"

/*
 * Sets up the system diagram with one machine already in it, and passes drops from the view on to
 * the code that adds machines. At most one machine is held at a time. Closing runs in two passes,
 * first asking and then deleting, so a refusal leaves everything as it was.
 */
#include "app/diagram/MainWindow.h"

#include "app/diagram/GraphicStateMachine.h"
#include "prompts/Prompts.h"
#include "app/window/FsmEditor.h"
#include "app/window/WindowResources.h"

#include "editor/PaletteWidget.h"

#include "ui_MainWindow.h"

#include <QCloseEvent>

namespace {

// Where the machine's block stands when the window opens.
const QPointF FirstMachinePosition(310, 280);

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent),
      ui_(new Ui_MainWindow)
{
    initWindowResources();
    ui_->setupUi(this);
    ui_->view->setScene(&scene_);
    // The scene starts at the size the view has at this point; blocks moved beyond it enlarge it
    // later.
    scene_.setSceneRect(0, 0, ui_->view->width(), ui_->view->height());
    createPalette();
    createConnections();

    auto *editor = new FsmEditor;
    // Queued: the editor's close handler has returned before this window
    // deletes the editor.
    connect(editor, &FsmEditor::SI_Closed, this, &MainWindow::close, Qt::QueuedConnection);
    connect(editor, &FsmEditor::SI_BringToBack, this, &MainWindow::SL_BringOnTop);
    machines_.insert(firstFreeId(), new GraphicStateMachine(FirstMachinePosition, editor, &scene_));
}

MainWindow::~MainWindow()
{
    delete ui_;
    // This must happen in the destructor's body: each machine deletes its block, and the scene,
    // being a member, is destroyed only after the body. After an accepted close the map is empty
    // and nothing is deleted twice.
    qDeleteAll(machines_);
}

void MainWindow::createPalette()
{
    auto *palette = new PaletteWidget(tr("Diagrams"), this);
    palette->addButton(QIcon(QPixmap(QStringLiteral(":Images/fsm.png"))), tr("State machine"),
                       EditorItem_StateMachine);
    ui_->layout_Palettes->addWidget(palette, 0, Qt::AlignTop);
}

void MainWindow::createConnections()
{
    connect(ui_->view, &MainView::SI_View, this, &MainWindow::SL_View);
}

int MainWindow::firstFreeId() const
{
    int id = 1;
    // The map iterates its keys in ascending order, so the first mismatch is the lowest gap: keys
    // 1, 2 and 4 give 3, and an empty map gives 1.
    for (auto it = machines_.keyBegin(); it != machines_.keyEnd() && *it == id; ++it)
        ++id;
    return id;
}

void MainWindow::SL_BringOnTop()
{
    // Showing the window in its matching state also restores it from being minimized, which raise
    // alone would not do; a maximized window stays maximized.
    if (isMaximized())
        showMaximized();
    else
        showNormal();
    raise();
}

void MainWindow::SL_View(ViewCommand command, QPointF pos)
{
    if (command != ViewCommand_AddStateMachine)
        return;
    // A drop while a machine is held only warns and leaves that machine untouched.
    if (!machines_.isEmpty()) {
        Prompts::message(this, QMessageBox::Warning, tr("Orvane editor"), tr("State machine already present!"),
                         QMessageBox::Ok);
        return;
    }
    machines_.insert(firstFreeId(), new GraphicStateMachine(pos, new FsmEditor, &scene_));
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    for (GraphicStateMachine *machine : qAsConst(machines_)) {
        if (!machine->canClose()) {
            event->ignore();
            return;
        }
    }
    // The machines write their settings as they go, which may wait for
    // another run's lock: no window of theirs or this one stays shown
    // meanwhile.
    hide();
    for (GraphicStateMachine *machine : qAsConst(machines_))
        machine->editor()->hideWindows();
    qDeleteAll(machines_);
    // The pointers are dangling by now; the destructor goes through this map again.
    machines_.clear();
    event->accept();
}

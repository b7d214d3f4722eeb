// The window's one selection, handed between the canvas, the elements tree,
// the port tables and the property table, and the edits that act on it.
#include "window/Editor.h"

#include "canvas/FrameScene.h"
#include "commands/AddElementCommand.h"
#include "commands/AddPortCommand.h"
#include "commands/DeleteCommand.h"
#include "commands/MoveCommand.h"
#include "editors/Prompts.h"
#include "panelfile/PanelLimits.h"
#include "properties/PropertiesModel.h"
#include "window/ElementsTreeWidget.h"
#include "window/PortsTableWidget.h"

#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "Ports/InputPort.h"
#include "Ports/OutputPort.h"

#include "ui_Editor.h"

#include <QStatusBar>
#include <QUndoStack>

namespace {

// The values are the page indexes of the tool box: setSelection writes them to it and
// updateSelection reads them back, so they must follow the order of its pages.
enum Page { ElementsPage = 0, InputsPage = 1, OutputsPage = 2 };

} // namespace

// Called before selection_ changes, so that a value still being typed is committed while the old
// object is the selection.
void Editor::clearPropertyTable()
{
    // Commits and closes a value editor that is open.
    ui_->tableView->setCurrentIndex(QModelIndex());
    // There is no model before the first object is shown, nor while several are selected.
    if (!propertiesModel_)
        return;
    // The view lets go of the model before the model is deleted, and the commit above needs both
    // still joined.
    ui_->tableView->setModel(nullptr);
    delete propertiesModel_;
    propertiesModel_ = nullptr;
}

void Editor::showInPropertyTable(TypedObject *object)
{
    // A nested selection change may have shown an object already.
    clearPropertyTable();
    statusBar()->clearMessage(); // a limit note speaks of the object shown before
    // This model lives until the next clearPropertyTable, which deletes it; its connections end
    // with it.
    propertiesModel_ = new PropertiesModel(gui_, object, undoStack_);
    connect(propertiesModel_, &PropertiesModel::limitNote, this,
            [this](const QString &note) { statusBar()->showMessage(note); });
    // Queued: a box shown while the value editor commits would take its focus.
    connect(
        propertiesModel_, &PropertiesModel::refused, this,
        [this](const QString &reason) {
            Prompts::current()->message(this, QMessageBox::Warning, tr("Warning"), reason);
        },
        Qt::QueuedConnection);
    ui_->tableView->setModel(propertiesModel_);
    ui_->tableView->resizeColumnToContents(0);
}

void Editor::setSelection(TypedObject *object)
{
    // The commit in here can run a command and so lead back into a selection change, which is why
    // it comes before selection_ is rebuilt.
    clearPropertyTable();
    selection_.clear();
    if (object)
        selection_ << object;
    // The cast gives null for the frame, for a port and for no object, so in those cases the
    // canvas shows no selected element.
    scene_->setSelectedElement(qobject_cast<Element *>(object));
    if (!object)
        return;
    if (auto *port = qobject_cast<InputPort *>(object)) {
        ui_->toolBox->setCurrentIndex(InputsPage);
        ui_->inputPortsWidget->setSelection(port);
    } else if (auto *port = qobject_cast<OutputPort *>(object)) {
        ui_->toolBox->setCurrentIndex(OutputsPage);
        ui_->outputPortsWidget->setSelection(port);
    } else {
        // What is not a port is the frame or an element, and both have their rows in the tree.
        ui_->toolBox->setCurrentIndex(ElementsPage);
        ui_->elementsWidget->setSelection(object);
    }
    showInPropertyTable(object);
}

// Takes a selection from the tree and passes it to the canvas and the property table; it leaves
// the page and the tree as they are. Two elements are both marked on the canvas and the property
// table stays empty, while the frame alone marks nothing there but has its properties shown.
void Editor::setSelection(QList<TypedObject *> objects)
{
    clearPropertyTable();
    selection_ = objects;
    QList<Element *> elements;
    for (TypedObject *object : objects) {
        if (auto *element = qobject_cast<Element *>(object))
            elements << element;
    }
    scene_->setSelectedElements(elements);
    if (selection_.size() == 1)
        showInPropertyTable(selection_.first());
}

// The pane on the current page decides the selection; what the other panes have selected does not
// count.
void Editor::updateSelection()
{
    switch (ui_->toolBox->currentIndex()) {
    case InputsPage:
        // The cast picks the overload for one object, which also accepts null and then clears the
        // selection.
        setSelection(static_cast<TypedObject *>(ui_->inputPortsWidget->selectedPort()));
        break;
    case OutputsPage:
        setSelection(static_cast<TypedObject *>(ui_->outputPortsWidget->selectedPort()));
        break;
    case ElementsPage:
        setSelection(ui_->elementsWidget->selectedObjects());
        break;
    // QToolBox gives the index -1 when it has no page.
    default:
        setSelection(static_cast<TypedObject *>(nullptr));
        break;
    }
}

// The way from the canvas to the other panes: the scene is only read here, not set again. An empty
// canvas selection stands for the frame, so selection_ then holds the frame and its properties are
// shown.
void Editor::updateFrameSelection()
{
    clearPropertyTable();
    selection_.clear();
    for (Element *element : scene_->selectedElements())
        selection_ << element;
    if (selection_.isEmpty() && gui_)
        selection_ << gui_->frame();
    // When the page changes, the tree's selection is applied first.
    ui_->toolBox->setCurrentIndex(ElementsPage);
    // The tree keeps its own signal blocked while it selects these rows, so this does not come
    // back through updateSelection unless the tree cannot show them all.
    ui_->elementsWidget->setSelection(selection_);
    if (selection_.size() == 1)
        showInPropertyTable(selection_.first());
}

// A null element means the frame, unlike in setSelection, where null means nothing selected.
void Editor::selectElement(Element *element)
{
    if (element)
        setSelection(static_cast<TypedObject *>(element));
    else if (gui_)
        setSelection(static_cast<TypedObject *>(gui_->frame()));
}

void Editor::selectPort(Port *port)
{
    setSelection(static_cast<TypedObject *>(port));
}

void Editor::addElement()
{
    // The action that was triggered carries the type in its data, so this slot works only when a
    // QAction's signal calls it; otherwise the cast gives null and nothing is added.
    auto *action = qobject_cast<QAction *>(sender());
    if (!action || !gui_)
        return;
    // Checked before a command exists, so a refused element leaves no step on the undo stack.
    if (!PanelLimits::hasRoomForElement(gui_->frame())) {
        Prompts::current()->message(this, QMessageBox::Warning, tr("Warning"),
                                    tr("No element is added: the frame holds %1 elements, the most a panel file "
                                       "may hold.")
                                        .arg(PanelLimits::MaxElements));
        return;
    }
    // The element is selected through the frame's elementAdded, queued.
    undoStack_->push(new AddElementCommand(gui_->frame(), action->data().toString(), QRect()));
}

void Editor::addPort()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action || !gui_)
        return;
    const QString type = action->data().toString();
    // The limit for ports counts bytes, not ports, and the check is given the type to be added.
    if (!PanelLimits::hasRoomForPort(gui_, type)) {
        Prompts::current()->message(this, QMessageBox::Warning, tr("Warning"),
                                    tr("No port is added: the ports of one direction may hold %1 bytes, and a "
                                       "new port would make them larger.")
                                        .arg(PanelLimits::MaxPortBytes));
        return;
    }
    // The stack takes ownership of the command and runs its redo at once.
    undoStack_->push(new AddPortCommand(gui_, type));
}

void Editor::moveSelectionUp()
{
    moveSelection(-1);
}

void Editor::moveSelectionDown()
{
    moveSelection(+1);
}

void Editor::moveSelection(int step)
{
    if (selection_.size() != 1 || !gui_)
        return;
    // When create returns null there is nothing to move, and no empty undo step is left behind.
    if (MoveCommand *command = MoveCommand::create(gui_, selection_.first(), step))
        undoStack_->push(command);
}

void Editor::removeSelection()
{
    // The frame cannot be deleted. Looking at the first object is enough as long as the frame is
    // not selected together with elements.
    if (selection_.isEmpty() || !gui_ || selection_.first() == gui_->frame())
        return;
    const QString text =
        tr("Do you want to delete the selected item%1?").arg(selection_.size() >= 2 ? QStringLiteral("s") : QString());
    // The answer is the index of the chosen button: 0 is Yes, and anything else keeps the objects.
    if (Prompts::current()->choose(this, tr("Confirm delete"), text, {tr("&Yes"), tr("&No")}, 0, 1) != 0)
        return;
    // Each deletion may change the selection through the panes.
    const QList<TypedObject *> objects = selection_;
    // The macro makes one undo step of all deletions: with three elements selected, three commands
    // run, and a single undo brings back all three. Every beginMacro needs its endMacro, so
    // nothing may return in between.
    undoStack_->beginMacro(QStringLiteral("REMOVE_SELECTION"));
    for (TypedObject *object : objects)
        undoStack_->push(new DeleteCommand(gui_, object));
    undoStack_->endMacro();
}

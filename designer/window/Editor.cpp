/*
 * Runs the designer's main window: it owns the open panel (gui_) and ties the canvas, the panes,
 * the property table and the undo stack to it. Edits go through the undo stack, whose clean state
 * decides the title's mark, whether Save is enabled and whether closing asks first. open()
 * replaces the panel and hands its parts to the views; save() and closeEvent() both go through
 * write(), which first commits open cell editors and asks about anything the file would lose.
 * Resources::init() must have run before the window is built.
 */
#include "window/Editor.h"

#include "canvas/FrameScene.h"
#include "editors/Prompts.h"
#include "panelfile/GUIReader.h"
#include "panelfile/GUIWriter.h"
#include "properties/PropertiesDelegate.h"
#include "properties/PropertiesModel.h"
#include "properties/UndoKeys.h"
#include "types/PortBindings.h"
#include "types/Resources.h"
#include "window/AboutBox.h"
#include "window/ElementsTreeWidget.h"
#include "window/ListToolbar.h"
#include "window/PaletteWidget.h"
#include "window/PortsTableWidget.h"

#include "Common/CustomTypes.h"
#include "Common/ProgramSettings.h"
#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"
#include "Ports/Port.h"

#include "files/WholeFile.h"

#include "ui_Editor.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPointer>
#include <QPushButton>
#include <QUndoStack>

namespace {

const char ExportDirKey[] = "GUIEditor/exportDir";

// Closes the editor open in the view's current cell, committing its value
// first or not, through the slots the view itself ends an editor with. The
// window's views hold no widgets of their own in cells: a cell's widget is an
// editor.
void endEditor(QAbstractItemView *view, bool commit)
{
    // Guarded, because committing may delete the editor; the pointer then turns null and the
    // second step is skipped.
    QPointer<QWidget> editor = view->indexWidget(view->currentIndex());
    if (!editor)
        return;
    // The view's slots are protected, so they are called by name. The direct connection makes them
    // finish before the next line runs.
    if (commit)
        QMetaObject::invokeMethod(view, "commitData", Qt::DirectConnection, Q_ARG(QWidget *, editor));
    // What the value changed may have closed the editor already.
    if (editor) {
        // NoHint closes the editor without opening one in a neighbouring cell.
        QMetaObject::invokeMethod(view, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget *, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
}

} // namespace

Editor::Editor()
    : ui_(new Ui_Editor),
      scene_(new FrameScene(this)),
      undoStack_(new QUndoStack(this)),
      delegate_(new PropertiesDelegate(this))
{
    ui_->setupUi(this);
    ui_->splitter->setSizes({200, 300, 100});
    // The outer panes keep their width when the window grows; the middle one takes the extra
    // space.
    ui_->splitter->setStretchFactor(0, 0);
    ui_->splitter->setStretchFactor(1, 1);
    ui_->splitter->setStretchFactor(2, 0);
    ui_->verticalSplitter->setSizes({400, 200});
    ui_->verticalSplitter->setStretchFactor(0, 1);
    ui_->verticalSplitter->setStretchFactor(1, 0);

    // The actions must exist before connectPanes() below hands them to the panes' toolbars, and
    // the undo stack before this call, which makes its actions from it.
    createEditActions();
    createTypeActions();
    createBanner();

    connect(ui_->actionLeft, &QAction::triggered, scene_, &FrameScene::alignLeft);
    connect(ui_->actionRight, &QAction::triggered, scene_, &FrameScene::alignRight);
    connect(ui_->actionTop, &QAction::triggered, scene_, &FrameScene::alignTop);
    connect(ui_->actionBottom, &QAction::triggered, scene_, &FrameScene::alignBottom);
    connect(ui_->actionVCenter, &QAction::triggered, scene_, &FrameScene::centerVertically);
    connect(ui_->actionHCenter, &QAction::triggered, scene_, &FrameScene::centerHorizontally);
    connect(ui_->actionPage, &QAction::triggered, scene_, &FrameScene::alignWrtPage);
    ui_->toolBar->addSeparator();
    // The toolbar shares the menu's action objects, so both stay enabled or disabled together.
    ui_->toolBar->addActions(ui_->menuAlignment->actions());

    connect(ui_->actionQuit, &QAction::triggered, this, &QWidget::close);
    connect(ui_->actionAbout, &QAction::triggered, this, &Editor::showAbout);
    connect(ui_->actionExport, &QAction::triggered, this, &Editor::exportImage);
    connect(ui_->actionSave, &QAction::triggered, this, &Editor::save);

    auto *palette = new PaletteWidget(tr("Add Elements"), ui_->rightFrame);
    ui_->palettesLayout->addWidget(palette, 0, Qt::AlignTop);
    palette->addTypes(Element::elementTypes());

    // Canvas edits thereby land on the same stack as those of the property table, and undo steps
    // back through both in one order.
    scene_->setUndoStack(undoStack_);
    connect(undoStack_, &QUndoStack::cleanChanged, this, &Editor::updateState);
    ui_->graphicsView->setBackgroundRole(QPalette::Dark);
    ui_->graphicsView->setScene(scene_);
    connect(scene_, &FrameScene::frameSelectionChanged, this, &Editor::updateFrameSelection);
    // Column 1 is the value column of PropertiesModel; names keep the default delegate.
    ui_->tableView->setItemDelegateForColumn(1, delegate_);
    connect(delegate_, &PropertiesDelegate::editPending, this, &Editor::setEditPending);

    connectPanes();
    restoreGeometrySettings();
}

Editor::~Editor()
{
    // The table and the canvas let go of the panel, and the window stops
    // listening to the panes, which still follow the panel as it goes.
    clearPropertyTable();
    // Done while the panel still exists, so the canvas is not left with a frame that has been
    // deleted.
    scene_->setFrame(nullptr);
    // Drops only the connections that lead to this window; those between the panes and the panel
    // stay, and work while the panel is deleted.
    for (QObject *pane : std::initializer_list<QObject *>{ui_->elementsWidget, ui_->inputPortsWidget,
                                                          ui_->outputPortsWidget, ui_->toolBox, undoStack_,
                                                          delegate_})
        pane->disconnect(this);
    delete gui_;
    gui_ = nullptr;
    // After the last use of the panes above. It holds only pointers: the widgets are children of
    // the window and go with its base class.
    delete ui_;
}

void Editor::createEditActions()
{
    // The stack keeps the action's text and enabled state current, also after its trigger is led
    // elsewhere below.
    QAction *undo = undoStack_->createUndoAction(this, QString());
    undo->setShortcuts(UndoKeys::undo());
    undo->setIcon(QIcon(QStringLiteral(":/images/undo.png")));
    QAction *redo = undoStack_->createRedoAction(this, QString());
    redo->setShortcuts(UndoKeys::redo());
    redo->setIcon(QIcon(QStringLiteral(":/images/redo.png")));
    // An open cell editor ends first, uncommitted: closing it later would
    // commit what it shows over what undo or redo gave back.
    for (QAction *action : {undo, redo})
        action->disconnect(undoStack_);
    connect(undo, &QAction::triggered, this, &Editor::undo);
    connect(redo, &QAction::triggered, this, &Editor::redo);
    ui_->menuEdit->addAction(undo);
    ui_->toolBar->addAction(undo);
    ui_->menuEdit->addAction(redo);
    ui_->toolBar->addAction(redo);

    ui_->menuEdit->addSeparator();
    // A widget holds an action once: this moves the submenu behind the separator.
    ui_->menuEdit->addAction(ui_->menuAlignment->menuAction());

    // These three actions are made once and shared by the Edit menu and the toolbars of the three
    // panes.
    moveUpAction_ = new QAction(QIcon(QStringLiteral(":/images/up.png")), tr("Move Selection Up"), this);
    connect(moveUpAction_, &QAction::triggered, this, &Editor::moveSelectionUp);
    moveDownAction_ = new QAction(QIcon(QStringLiteral(":/images/down.png")), tr("Move Selection Down"), this);
    connect(moveDownAction_, &QAction::triggered, this, &Editor::moveSelectionDown);
    deleteAction_ = new QAction(QIcon(QStringLiteral(":/images/remove.png")), tr("Delete Selection"), this);
    deleteAction_->setShortcut(QKeySequence(Qt::Key_Delete));
    connect(deleteAction_, &QAction::triggered, this, &Editor::removeSelection);
    ui_->menuEdit->addActions({moveUpAction_, moveDownAction_, deleteAction_});
}

void Editor::undo()
{
    // Before the undo, so that the editor's text is dropped and not written over the restored
    // value. The property table refreshes by itself when the stack moves.
    discardOpenEditors();
    statusBar()->clearMessage(); // a limit note speaks of the edit being undone or redone
    undoStack_->undo();
}

void Editor::redo()
{
    // The same order as in undo(), for the same reason.
    discardOpenEditors();
    statusBar()->clearMessage(); // a limit note speaks of the edit being undone or redone
    undoStack_->redo();
}

void Editor::discardOpenEditors()
{
    // Searches all levels of children, so the panes' tables and trees are covered as well as the
    // property table.
    for (QAbstractItemView *view : findChildren<QAbstractItemView *>())
        endEditor(view, false);
}

bool Editor::commitOpenEditors()
{
    // Null when the current cell has no open editor, and there is then nothing to refuse.
    QWidget *cellEditor = ui_->tableView->indexWidget(ui_->tableView->currentIndex());
    // Asked before any view is touched: when the cell refuses its text, no editor has been
    // committed or closed.
    if (cellEditor && !delegate_->mayEnd(cellEditor))
        return false;
    for (QAbstractItemView *view : findChildren<QAbstractItemView *>())
        endEditor(view, true);
    return true;
}

void Editor::setEditPending(bool pending)
{
    // Typing in a cell is no command yet, so the stack may still be clean; the flag lets
    // updateState() enable Save all the same.
    editPending_ = pending;
    updateState(undoStack_->isClean());
}

void Editor::createTypeActions()
{
    // Null unless Resources::init() has run, and the loops below use it at once.
    const Resources *resources = Resources::instance();
    for (const Type &type : Element::elementTypes()) {
        auto *action = new QAction(resources->icon(type.typeName), resources->displayName(type.typeName), this);
        // The text shows the display name; the type name goes along as the action's data.
        action->setData(type.typeName);
        connect(action, &QAction::triggered, this, &Editor::addElement);
        elementActions_.insert(action->text(), action);
    }
    for (const Type &type : Port::portTypes()) {
        auto *action = new QAction(resources->displayName(type.typeName), this);
        action->setData(type.typeName);
        connect(action, &QAction::triggered, this, &Editor::addPort);
        (CustomTypes::isInputPortType(type) ? inputPortActions_ : outputPortActions_).insert(action->text(), action);
    }

    QMenu *menu = ui_->menuInsert;
    // Disabled actions serve as headings within the menu.
    menu->addAction(tr("Elements:"))->setEnabled(false);
    menu->addActions(elementActions_.values());
    menu->addSeparator();
    menu->addAction(tr("Input Ports:"))->setEnabled(false);
    menu->addActions(inputPortActions_.values());
    menu->addSeparator();
    menu->addAction(tr("Output Ports:"))->setEnabled(false);
    menu->addActions(outputPortActions_.values());
}

void Editor::createBanner()
{
    // Owned by the menu bar once it is its corner widget.
    auto *banner = new QPushButton;
    banner->setFlat(true);
    banner->setAutoFillBackground(true);
    const QPixmap picture(QStringLiteral(":/images/banner.png"));
    banner->setIcon(picture);
    banner->setIconSize(picture.size());
    banner->setStyleSheet(QStringLiteral("border:none;"));
    banner->setCursor(Qt::PointingHandCursor);
    connect(banner, &QPushButton::clicked, this, &Editor::showAbout);
    ui_->menubar->setCornerWidget(banner, Qt::TopRightCorner);
}

void Editor::connectPanes()
{
    ListToolbar *elementsBar = ui_->elementsWidget->toolbar();
    elementsBar->setAddActions(elementActions_.values());
    const QList<PortsTableWidget *> portTables = {ui_->inputPortsWidget, ui_->outputPortsWidget};
    ui_->inputPortsWidget->toolbar()->setAddActions(inputPortActions_.values());
    ui_->outputPortsWidget->toolbar()->setAddActions(outputPortActions_.values());
    // Every bar gets the same three actions, so their handlers cannot tell from the action which
    // pane was used.
    for (ListToolbar *bar : {elementsBar, ui_->inputPortsWidget->toolbar(), ui_->outputPortsWidget->toolbar()}) {
        bar->setRemoveAction(deleteAction_);
        bar->setUpAction(moveUpAction_);
        bar->setDownAction(moveDownAction_);
    }
    connect(ui_->elementsWidget, &ElementsTreeWidget::selectionChanged, this, &Editor::updateSelection);
    for (PortsTableWidget *table : portTables)
        connect(table, &PortsTableWidget::selectionChanged, this, &Editor::updateSelection);
    // Turning to another page changes which pane is in front, without any selection signal from
    // the panes themselves.
    connect(ui_->toolBox, &QToolBox::currentChanged, this, &Editor::updateSelection);
}

QString Editor::settingsKey(const char *name) const
{
    // Gives keys such as "Editor/geometry". The class name comes from the object's own
    // meta-object, so a derived window class would keep its settings apart.
    return QLatin1String(metaObject()->className()) + QLatin1Char('/') + QLatin1String(name);
}

void Editor::restoreGeometrySettings()
{
    const QVariant maximized = ProgramSettings::value(settingsKey("maximized"));
    const QVariant geometry = ProgramSettings::value(settingsKey("geometry"));
    // A window closed while maximized opens maximized, and its stored geometry is then not
    // applied.
    if (maximized.isValid() && maximized.toBool())
        setWindowState(windowState() | Qt::WindowMaximized);
    else if (geometry.isValid())
        setGeometry(geometry.toRect());
}

void Editor::open(const QString &fileName)
{
    // The commands belong to the panel that is deleted below, so they go first. The canvas and the
    // property table let go of it next, before the new file is read.
    undoStack_->clear();
    scene_->setFrame(nullptr);
    clearPropertyTable();
    // Null when the file is missing or cannot be read. The guiLoad functions used below report on
    // this load.
    GUI *loaded = loadGUIFile(fileName);
    // What opening corrected is in the panel only: no state of the stack is
    // the file until Save writes it.
    const bool corrected = loaded && (!guiLoadFittedElements().isEmpty() || !guiLoadLimitedValues().isEmpty());
    // The old panel goes even when the load failed; a fresh one then takes its place, so gui_ is
    // set when this method ends.
    delete gui_;
    gui_ = loaded;
    skippedObjects_ = guiLoadSkipped();
    unreadFile_ = false;
    fileName_ = fileName;
    if (!gui_) {
        // Tells the two kinds of failure apart: a file that is not there is a new panel and gives
        // no message, one that cannot be read is reported.
        const bool exists = QFileInfo::exists(fileName);
        if (exists) {
            QString text = tr("Error reading GUI file:\n%1").arg(fileName);
            if (!guiLoadError().isEmpty())
                text += QLatin1Char('\n') + guiLoadError();
            Prompts::current()->message(this, QMessageBox::Warning, tr("Warning"), text);
        }
        // A new panel starts with the frame's default values, as no file supplies them.
        gui_ = new GUI(fileName);
        Resources::instance()->applyDefaults(gui_->frame());
        // Makes write() ask before it replaces a file whose content was never shown. A missing
        // file has nothing to lose and is created at once.
        unreadFile_ = exists;
        if (!exists)
            write(fileName);
    } else {
        reportWhatTheLoadLeftOut();
    }
    // The loaded panel counts as saved. When the load corrected something, resetClean() takes that
    // back: the stack then has no clean state even with no commands on it, so Save is enabled and
    // closing asks.
    undoStack_->setClean();
    if (corrected)
        undoStack_->resetClean();

    // Each view gets its part of the new panel only now, after the load has been dealt with and
    // the stack set.
    ui_->elementsWidget->setFrame(gui_->frame());
    ui_->inputPortsWidget->setPortsList(gui_->inputPortsList());
    ui_->outputPortsWidget->setPortsList(gui_->outputPortsList());
    scene_->setFrame(gui_->frame());
    // Queued: a new object is selected once the command that added it is done.
    connect(gui_->frame(), &Frame::elementAdded, this, &Editor::selectElement, Qt::QueuedConnection);
    connect(gui_->inputPortsList(), &PortsList::portAdded, this, &Editor::selectPort, Qt::QueuedConnection);
    connect(gui_->outputPortsList(), &PortsList::portAdded, this, &Editor::selectPort, Qt::QueuedConnection);
    // Called directly, because cleanChanged is not sent when the clean state stays the same, and
    // the title needs the new file name anyway.
    updateState(undoStack_->isClean());
}

void Editor::save()
{
    // A write that failed or was cancelled ends here, so the warning below speaks of a file that
    // has been saved.
    if (!gui_ || fileName_.isEmpty() || !write(fileName_))
        return;
    // Saved as they are, but such bindings would fail silently when played.
    const QStringList unusable = PortBindings::bindingsCarryingNothing(gui_);
    if (!unusable.isEmpty())
        Prompts::current()->message(this, QMessageBox::Warning, tr("Warning"),
                                    tr("Some port bindings carry no values:\n%1").arg(unusable.join(QLatin1Char('\n'))));
}

bool Editor::mayReplaceUnreadFile()
{
    // Set by open() for a file that exists but could not be read, and cleared by the first
    // successful write.
    if (!unreadFile_)
        return true;
    const int answer = Prompts::current()->choose(
        this, tr("Replace File"),
        tr("The file could not be read when it was opened:\n%1\n\nDo you want to replace it with this panel?")
            .arg(fileName_),
        {tr("Replace"), tr("Cancel")}, 1, 1);
    // The answer is the place in the list of buttons, so 0 is "Replace"; any other keeps the file.
    return answer == 0;
}

void Editor::reportWhatTheLoadLeftOut()
{
    // Each kind of finding adds one part, and all are shown in a single message instead of one
    // dialog after another. A load without findings shows none.
    QStringList parts;
    if (!guiLoadWarning().isEmpty())
        parts << guiLoadWarning();
    // Uses the list kept by open(), the same one that mayDropSkippedObjects() asks about when
    // saving.
    if (!skippedObjects_.isEmpty()) {
        parts << tr("Elements or ports of this file could not be read and are left out of the panel:\n%1\n\n%2")
                     .arg(fileName_, skippedList(skippedObjects_));
    }
    if (!guiLoadPortNameFaults().isEmpty()) {
        parts << tr("Ports of this file share a name or have none, so that elements may show or set the wrong port; "
                    "rename them before saving:\n%1\n\n%2")
                     .arg(fileName_, guiLoadPortNameFaults().join(QLatin1Char('\n')));
    }
    if (!guiLoadFittedElements().isEmpty()) {
        parts << tr("Elements of this file reached out of the frame and were moved or made smaller to lie inside "
                    "it:\n%1\n\n%2")
                     .arg(fileName_, guiLoadFittedElements().join(QLatin1Char('\n')));
    }
    if (!guiLoadLimitedValues().isEmpty()) {
        parts << tr("Values of this file lay outside their element's range and were changed to lie inside "
                    "it:\n%1\n\n%2")
                     .arg(fileName_, guiLoadLimitedValues().join(QLatin1Char('\n')));
    }
    if (!parts.isEmpty())
        Prompts::current()->message(this, QMessageBox::Warning, tr("Warning"), parts.join(QStringLiteral("\n\n")));
}

bool Editor::mayDropSkippedObjects()
{
    // The list empties after a successful write, since the file then no longer holds those
    // objects; the question is not repeated at later saves.
    if (skippedObjects_.isEmpty())
        return true;
    const int answer = Prompts::current()->choose(
        this, tr("Save"),
        tr("Elements or ports of this file could not be read and would be lost:\n%1\n\n%2\n\nSave anyway?")
            .arg(fileName_, skippedList(skippedObjects_)),
        {tr("Save"), tr("Cancel")}, 1, 1);
    // As above, 0 is the first button, "Save".
    return answer == 0;
}

// Returns true only when the file has been written. Both save() and closeEvent() rely on that, as
// does a new panel's first write in open(). On false the clean state and both question flags are
// left as they were, so the next attempt asks again.
bool Editor::write(const QString &fileName)
{
    // An edit in progress is saved too.
    if (!commitOpenEditors() || !gui_ || !mayReplaceUnreadFile() || !mayDropSkippedObjects())
        return false;
    // Creates missing folders of the path. Its result is not looked at: a folder that could not be
    // made shows as a failed save below, with its reason.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QString reason;
    if (!saveGUIFile(gui_, fileName, &reason)) {
        Prompts::current()->message(this, QMessageBox::Critical, tr("Error"),
                                    tr("Unable to save GUI file:\n%1").arg(fileName) + QLatin1Char('\n') + reason);
        return false;
    }
    // The file now holds this panel, so neither question applies any longer.
    unreadFile_ = false;
    skippedObjects_.clear();
    // The stack reports this through cleanChanged, which brings updateState() to remove the
    // title's mark.
    undoStack_->setClean();
    return true;
}

void Editor::closeEvent(QCloseEvent *event)
{
    // An edit in progress is one of the changes asked about; one that its
    // cell cannot take keeps the window open.
    if (!commitOpenEditors()) {
        // An ignored close event leaves the window open, and the refused text stays in its cell.
        event->ignore();
        return;
    }
    // Without unsaved changes the window closes unasked. The commit above may just have pushed a
    // command, so the stack must be looked at after it.
    if (gui_ && !fileName_.isEmpty() && !undoStack_->isClean()) {
        const int answer =
            Prompts::current()->choose(this, QCoreApplication::applicationName(), tr("Save before closing?"),
                                       {tr("Save changes"), tr("Discard changes"), tr("Cancel")}, 0, 2);
        // Closing after a save that did not happen would lose the edits.
        if (answer == 2 || (answer == 0 && !write(fileName_))) {
            // Reached by "Cancel" and by a save that failed or was cancelled in one of its own
            // questions. "Discard changes" passes on to the closing below.
            event->ignore();
            return;
        }
    }
    // The write may wait for another run's lock: the window goes first, so
    // that it never stands frozen meanwhile.
    const QVariantMap window = {{settingsKey("maximized"), isMaximized()}, {settingsKey("geometry"), geometry()}};
    // State and geometry were read just above, while the window was still showing.
    hide();
    ProgramSettings::setValues(window);
    event->accept();
}

void Editor::exportImage()
{
    if (!gui_)
        return;
    // The home folder serves until an export folder is stored.
    const QString startDir = ProgramSettings::value(QLatin1String(ExportDirKey), QDir::homePath()).toString();
    QString fileName = Prompts::current()->saveFileName(this, tr("Export"), startDir, QStringLiteral("*.png"));
    // Empty when the user cancelled the dialog.
    if (fileName.isEmpty())
        return;
    // The dialog offers PNG only; a name without suffix names no format.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".png");
    // The frame's own widget is drawn, not the canvas, so the image has the frame's size whatever
    // the view shows of it.
    QWidget *window = gui_->frame()->qFrame();
    QImage image(window->size(), QImage::Format_ARGB32);
    window->render(&image, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);

    // Written whole or not at all; the name's suffix names the format.
    const QByteArray format = QFileInfo(fileName).suffix().toLower().toLatin1();
    // The image is encoded in memory first. If that fails, the target file has not been touched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QString reason;
    // The suffix is compared in lower case: "plot.PNG" asks for "png". An unknown one is refused
    // here with a message that names it.
    if (!QImageWriter::supportedImageFormats().contains(format))
        reason = tr("No image format has the suffix \"%1\".").arg(QString::fromLatin1(format));
    else if (QImageWriter writer(&buffer, format); !writer.write(image))
        reason = writer.errorString();
    else
        WholeFile::save(fileName, bytes, &reason);
    // The text doubles as the sign of failure: it stays empty when encoding and saving went well,
    // and whichever step fails fills it.
    if (!reason.isEmpty()) {
        Prompts::current()->message(this, QMessageBox::Critical, tr("Error"),
                                    tr("Unable to export image to: %1").arg(fileName) + QLatin1Char('\n') + reason);
    }
}

void Editor::showAbout()
{
    // Lives on the stack and is gone once exec() returns, so nothing may keep a pointer to it.
    AboutBox box(this);
    Prompts::current()->exec(&box);
}

void Editor::updateState(bool clean)
{
    // A changed "panel.xml" is titled with "*panel.xml" in front, a clean one without the star.
    // Both texts go into one arg() call, so a "%2" in the file name is left as it is.
    setWindowTitle(tr("%2%1 - LumetraGUI").arg(fileName_, clean ? QString() : QStringLiteral("*")));
    // A clean stack is not enough to disable Save: typing in an open cell is still to be taken,
    // and write() commits it first.
    ui_->actionSave->setEnabled(!clean || editPending_);
}

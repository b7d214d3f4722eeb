/*
 * Builds the editor window and looks after its title, its recent-files menu and the settings kept
 * between runs. The constructor ties the canvas, undo history and editing model together, creates
 * the dialogs, restores the settings and only then connects the signals. The recent-file list has
 * no container of its own: the visible menu actions are the list, each holding its path as data,
 * and the settings are filled from them. Changes of document pass through setCurrentFile, which
 * updates that list and the title together.
 */
#include "app/window/FsmEditor.h"

#include "app/window/AboutDlg.h"
#include "app/window/CheckReportWdg.h"
#include "app/window/WindowResources.h"

#include "prompts/Prompts.h"

#include "Common/ApplicationSettings.h"
#include "editor/FsmView.h"
#include "editor/PaletteWidget.h"

#include "simulation/CodeGenerationDlg.h"
#include "simulation/SimulationDlg.h"

#include "ui_FsmEditor.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QPushButton>

// The manager receives the addresses of history_ and scene_, so both must stay declared before
// fsmManager_ in the class: members are built in that order and destroyed in reverse. The order of
// the body matters too. The dialogs must exist before the logo button and createConnections use
// them, and the recent-file actions before readSettings fills them.
FsmEditor::FsmEditor(QWidget *parent)
    : QMainWindow(parent),
      ui_(new Ui_FsmEditor),
      fsmManager_(&history_, &scene_)
{
    initWindowResources();
    // The dialogs that the canvas opens take the scene's parent as theirs.
    scene_.setParent(this);
    ui_->setupUi(this);
    ui_->view->setScene(&scene_);
    ui_->view->setHistory(&history_);
    ui_->view->setFsmManager(&fsmManager_);
    // The scene starts at the origin with the size the view has at construction. Alignment later
    // reads this rectangle as its scene size.
    scene_.setSceneRect(0, 0, ui_->view->width(), ui_->view->height());
    fsmManager_.setWarningFunction([this](const QString &title, const QString &text) {
        message(QMessageBox::Warning, title, text);
    });
    createPalette();
    checkReportWdg_ = new CheckReportWdg(this);
    codeGenerationDlg_ = new CodeGenerationDlg(fsmManager_.topState(), currentFile_, this);
    simulationDlg_ = new SimulationDlg(&scene_, this);
    aboutDlg_ = new AboutDlg(this);
    createRecentFileActions();
    createLogoButton();
    readSettings();
    createConnections();
    setCurrentFile(QString());
}

// Geometry, dock state and recent paths are read from live objects, so they are written before
// anything goes. Deleting ui_ frees only the structure of pointers; the widgets are children of
// the window and are deleted by the base class destructor.
FsmEditor::~FsmEditor()
{
    writeSettings();
    delete ui_;
}

void FsmEditor::createPalette()
{
    palette_ = new PaletteWidget(tr("State machine diagram"), this);
    // QT_TR_NOOP only marks the texts for translation, as the table holds plain character
    // pointers; tr() in the loop looks up the translation when the button is made. A new palette
    // entry also needs a case in stateTypeOfItem, or dropping it adds nothing.
    const struct
    {
        const char *image;
        const char *text;
        EditorItemId item;
    } entries[] = {
        {":Images/initialState.png", QT_TR_NOOP("Initial state"), EditorItem_InitialState},
        {":Images/regularState.png", QT_TR_NOOP("State"), EditorItem_State},
        {":Images/superStateOr.png", QT_TR_NOOP("Super state OR"), EditorItem_SuperStateOr},
        {":Images/superStateAnd.png", QT_TR_NOOP("Super state AND"), EditorItem_SuperStateAnd},
        {":Images/junctionState.png", QT_TR_NOOP("Junction"), EditorItem_JunctionState},
    };
    for (const auto &entry : entries)
        palette_->addButton(QIcon(QPixmap(QString::fromLatin1(entry.image))), tr(entry.text), entry.item);
    ui_->layout_Palettes->addWidget(palette_, 0, Qt::AlignTop);
}

void FsmEditor::createLogoButton()
{
    // Created without a parent because setCornerWidget below hands it to the menu bar, which then
    // owns it.
    auto *button = new QPushButton;
    button->setObjectName(QStringLiteral("logoButton"));
    button->setFlat(true);
    button->setAutoFillBackground(true);
    const QPixmap logo(QStringLiteral(":/Images/orvane_logo_small.png"));
    button->setIcon(QIcon(logo));
    // Without this the icon would be drawn at the style's default icon size instead of the
    // picture's own.
    button->setIconSize(logo.size());
    button->setStyleSheet(QStringLiteral("border:none;"));
    connect(button, &QPushButton::clicked, aboutDlg_, &QDialog::exec);
    ui_->menuBar->setCornerWidget(button, Qt::TopRightCorner);
}

void FsmEditor::createRecentFileActions()
{
    // The loop variable is a reference to the pointer, so the assignment fills the array slot
    // itself. The actions are created once and reused: a hidden one is a free slot, a visible one
    // holds a path.
    for (QAction *&action : recentFileActions_) {
        action = new QAction(this);
        action->setVisible(false);
        connect(action, &QAction::triggered, this, &FsmEditor::SL_openRecentFile);
        ui_->menuRecentFiles->addAction(action);
    }
    auto *clear = new QAction(tr("Clear Menu"), this);
    clear->setObjectName(QStringLiteral("act_ClearRecentFiles"));
    connect(clear, &QAction::triggered, this, &FsmEditor::SL_clearAllRecentFile);
    ui_->menuRecentFiles->addSeparator();
    ui_->menuRecentFiles->addAction(clear);
}

void FsmEditor::createConnections()
{
    Ui_FsmEditor *f = ui_;
    connect(f->act_New, &QAction::triggered, this, &FsmEditor::SL_New);
    connect(f->act_Open, &QAction::triggered, this, &FsmEditor::SL_Open);
    connect(f->act_Save, &QAction::triggered, this, &FsmEditor::SL_Save);
    connect(f->act_SaveAs, &QAction::triggered, this, &FsmEditor::SL_SaveAs);
    // The three export actions share one slot, which tells them apart by sender().
    connect(f->act_ExportToBmp, &QAction::triggered, this, &FsmEditor::SL_ExportTo);
    connect(f->act_ExportToJpg, &QAction::triggered, this, &FsmEditor::SL_ExportTo);
    connect(f->act_ExportToPng, &QAction::triggered, this, &FsmEditor::SL_ExportTo);
    // Leaving through close() runs closeEvent, so the question about unsaved changes is asked here
    // as well.
    connect(f->act_Exit, &QAction::triggered, this, &QWidget::close);
    connect(f->act_Undo, &QAction::triggered, this, &FsmEditor::SL_Undo);
    connect(f->act_Redo, &QAction::triggered, this, &FsmEditor::SL_Redo);
    connect(f->act_Cancel, &QAction::triggered, this, &FsmEditor::SL_Cancel);
    connect(f->act_Copy, &QAction::triggered, this, &FsmEditor::SL_Copy);
    connect(f->act_Cut, &QAction::triggered, this, &FsmEditor::SL_Cut);
    connect(f->act_Paste, &QAction::triggered, this, &FsmEditor::SL_Paste);
    connect(f->act_GenerateBuildCode, &QAction::triggered, this, &FsmEditor::SL_GenerateAndBuildCode);
    connect(f->act_Simulate, &QAction::triggered, this, &FsmEditor::SL_Simulate);
    connect(f->act_ZoomIn, &QAction::triggered, f->view, &FsmView::SL_ZoomIn);
    connect(f->act_ZoomOut, &QAction::triggered, f->view, &FsmView::SL_ZoomOut);
    connect(f->act_ZoomEqual, &QAction::triggered, f->view, &FsmView::SL_ZoomEqual);
    connect(f->act_ZoomFit, &QAction::triggered, f->view, &FsmView::SL_ZoomFit);
    connect(f->act_DataModel, &QAction::triggered, this, &FsmEditor::SL_DataModel);
    connect(f->act_ExtFiles, &QAction::triggered, this, &FsmEditor::SL_ExternalFiles);
    connect(f->act_Preferences, &QAction::triggered, this, &FsmEditor::SL_Preferences);
    connect(f->act_RepositionGuardAndAction, &QAction::triggered, this, &FsmEditor::SL_RepositionGuardsAndActions);
    connect(f->act_AlignLeft, &QAction::triggered, this, &FsmEditor::SL_AlignLeft);
    connect(f->act_AlignRight, &QAction::triggered, this, &FsmEditor::SL_AlignRight);
    connect(f->act_AlignTop, &QAction::triggered, this, &FsmEditor::SL_AlignTop);
    connect(f->act_AlignBottom, &QAction::triggered, this, &FsmEditor::SL_AlignBottom);
    connect(f->act_AlignHCenter, &QAction::triggered, this, &FsmEditor::SL_CenterHorizontally);
    connect(f->act_AlignVCenter, &QAction::triggered, this, &FsmEditor::SL_CenterVertically);
    connect(f->act_PageAlignment, &QAction::triggered, this, &FsmEditor::SL_PageAlignment);
    connect(f->act_About, &QAction::triggered, aboutDlg_, &QDialog::exec);
    connect(f->act_CloseState, &QAction::triggered, this, &FsmEditor::SL_CloseSuperState);
    connect(f->view, &FsmView::SI_AddItem, this, &FsmEditor::SL_AddItem);
    connect(&history_, &History::SI_History, this, &FsmEditor::SL_History);
    // CheckReportWdg::error and SL_checkError both have a state and a transition overload, so each
    // pair must be picked explicitly.
    connect(checkReportWdg_, QOverload<StateId>::of(&CheckReportWdg::error), this,
            QOverload<StateId>::of(&FsmEditor::SL_checkError));
    connect(checkReportWdg_, QOverload<TransitionId>::of(&CheckReportWdg::error), this,
            QOverload<TransitionId>::of(&FsmEditor::SL_checkError));
    connect(&fsmManager_, &FsmManager::illegalTransition, this, &FsmEditor::SL_illegalTransition);
    connect(&fsmManager_, &FsmManager::modified, this, &FsmEditor::SL_modified);
    // Closing the check report also removes the error marks it put on the diagram.
    connect(checkReportWdg_, &CheckReportWdg::closing, &fsmManager_, &FsmManager::clearAllErrors);
    connect(simulationDlg_, &SimulationDlg::closeSuperState, this, &FsmEditor::SL_CloseSuperState);
    connect(codeGenerationDlg_, &CodeGenerationDlg::error, this, &FsmEditor::SL_CodeGenerationError);
    connect(simulationDlg_, &SimulationDlg::currentState, this, &FsmEditor::SL_CurrentState);
    connect(simulationDlg_, &SimulationDlg::currentTransition, this, &FsmEditor::SL_CurrentTransition);
}

void FsmEditor::readSettings()
{
    const ApplicationSettings *settings = ApplicationSettings::instance();
    const QStringList paths = settings->recentFiles();
    // The settings may hold more paths than there are slots: with 7 stored, only the first 5 are
    // restored.
    const int restored = std::min(int(paths.size()), MaxRecentFiles);
    for (int i = 0; i < restored; ++i)
        setRecentFileAction(recentFileActions_[std::size_t(i)], paths.at(i));
    ui_->menuRecentFiles->setEnabled(restored > 0);
    // An empty value means nothing was stored yet; the window then keeps the geometry set up by
    // the form.
    const QByteArray geometry = settings->windowGeometry();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    const QByteArray state = settings->windowState();
    // The version 0 must equal the one given to saveState in writeSettings, since Qt refuses a
    // state saved under another version.
    if (!state.isEmpty())
        restoreState(state, 0);
}

void FsmEditor::writeSettings()
{
    ApplicationSettings::instance()->setEditorWindow(recentFiles(), saveGeometry(), saveState(0));
}

void FsmEditor::updateWindowTitle()
{
    // The two-argument arg() replaces both places in one pass, so a file name that itself contains
    // %2 stays intact. A modified /tmp/door.xml gives "Orvane editor - [door.xml*]".
    const QString name = currentFile_.isEmpty() ? QStringLiteral("Untitled.xml") : QFileInfo(currentFile_).fileName();
    setWindowTitle(tr("Orvane editor - [%1%2]").arg(name, modified_ ? QStringLiteral("*") : QString()));
}

// An empty path stands for an untitled document and is not listed as recent. modified_ is left
// alone, so callers set it themselves; saveFile clears it afterwards and therefore refreshes the
// title again.
void FsmEditor::setCurrentFile(const QString &path)
{
    if (!path.isEmpty())
        addRecentFile(path);
    currentFile_ = path;
    updateWindowTitle();
}

QStringList FsmEditor::recentFiles() const
{
    QStringList paths;
    for (const QAction *action : recentFileActions_) {
        if (action->isVisible())
            paths << action->data().toString();
    }
    return paths;
}

// A path already listed keeps its place. The comparison is by exact text, so two spellings of one
// file make two entries.
void FsmEditor::addRecentFile(const QString &path)
{
    QStringList paths = recentFiles();
    if (paths.contains(path))
        return;
    if (paths.size() < MaxRecentFiles) {
        // Fewer paths than slots means at least one action is hidden, so this loop always returns.
        // It takes the first hidden slot, which may be a gap left by removeRecentFile.
        for (QAction *action : recentFileActions_) {
            if (!action->isVisible()) {
                setRecentFileAction(action, path);
                return;
            }
        }
    }
    // The list is full: the oldest entry goes.
    paths.removeFirst();
    // Here the list held exactly MaxRecentFiles paths, so after dropping one and adding one every
    // index below is valid: A B C D E with F added becomes B C D E F.
    paths << path;
    for (int i = 0; i < MaxRecentFiles; ++i)
        setRecentFileAction(recentFileActions_[std::size_t(i)], paths.at(i));
}

void FsmEditor::setRecentFileAction(QAction *action, const QString &path)
{
    action->setText(path);
    // SL_openRecentFile reads the path back from this data, not from the text.
    action->setData(path);
    action->setVisible(true);
    // A window bound to one document by openFile keeps the menu disabled, whatever is recorded
    // here.
    if (!singleFile_)
        ui_->menuRecentFiles->setEnabled(true);
}

void FsmEditor::clearRecentFileAction(QAction *action, bool disableEmptyMenu)
{
    action->setText(QString());
    action->setData(QString());
    action->setVisible(false);
    // The test must follow the hiding above, as recentFiles() counts visible actions.
    if (disableEmptyMenu && recentFiles().isEmpty())
        ui_->menuRecentFiles->setEnabled(false);
}

// Called when a recent file fails to load. The other entries stay in their slots, so a gap can
// remain in the middle.
void FsmEditor::removeRecentFile(const QString &path)
{
    for (QAction *action : recentFileActions_) {
        if (action->isVisible() && action->data().toString() == path)
            clearRecentFileAction(action, true);
    }
}

void FsmEditor::SL_clearAllRecentFile()
{
    // Passing false skips the emptiness test for each entry; the menu is disabled once at the end.
    for (QAction *action : recentFileActions_)
        clearRecentFileAction(action, false);
    ui_->menuRecentFiles->setEnabled(false);
}

QMessageBox::StandardButton FsmEditor::message(QMessageBox::Icon icon, const QString &title, const QString &text,
                                               QMessageBox::StandardButtons buttons)
{
    return Prompts::message(this, icon, title, text, buttons);
}

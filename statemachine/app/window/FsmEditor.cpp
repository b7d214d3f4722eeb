#include "app/window/FsmEditor.h"

#include "app/window/AboutDlg.h"
#include "app/window/CanvasView.h"
#include "app/window/CheckReportWdg.h"
#include "app/window/WindowResources.h"

#include "app/dialogs/Prompts.h"

#include "Common/ApplicationSettings.h"

#include "ui_FsmEditor.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

FsmEditor::FsmEditor(QWidget *parent)
    : QMainWindow(parent),
      ui_(new Ui_FsmEditor),
      fsmManager_(&history_, &scene_)
{
    initWindowResources();
    ui_->setupUi(this);
    Canvas::setUp(ui_->view, &fsmManager_);
    scene_.setSceneRect(0, 0, ui_->view->width(), ui_->view->height());
    fsmManager_.setWarningFunction([this](const QString &title, const QString &text) {
        message(QMessageBox::Warning, title, text);
    });
    createPalette();
    checkReportWdg_ = new CheckReportWdg(this);
    aboutDlg_ = new AboutDlg(this);
    createRecentFileActions();
    createLogoButton();
    readSettings();
    createConnections();
    setCurrentFile(QString());
}

FsmEditor::~FsmEditor()
{
    writeSettings();
    delete ui_;
}

void FsmEditor::createPalette()
{
    static_assert(!Canvas::HasPalette, "the palette pane shows the item palette once there is one");
    auto *label = new QLabel(tr("The item palette is not available in this version of Orvane."), this);
    label->setObjectName(QStringLiteral("paletteNotAvailable"));
    label->setWordWrap(true);
    label->setMaximumWidth(140);
    palette_ = label;
    ui_->layout_Palettes->addWidget(palette_, 0, Qt::AlignTop);
}

void FsmEditor::createLogoButton()
{
    auto *button = new QPushButton;
    button->setObjectName(QStringLiteral("logoButton"));
    button->setFlat(true);
    button->setAutoFillBackground(true);
    const QPixmap logo(QStringLiteral(":/Images/orvane_logo_small.png"));
    button->setIcon(QIcon(logo));
    button->setIconSize(logo.size());
    button->setStyleSheet(QStringLiteral("border:none;"));
    connect(button, &QPushButton::clicked, aboutDlg_, &QDialog::exec);
    ui_->menuBar->setCornerWidget(button, Qt::TopRightCorner);
}

void FsmEditor::createRecentFileActions()
{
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
    connect(f->act_ExportToBmp, &QAction::triggered, this, &FsmEditor::SL_ExportTo);
    connect(f->act_ExportToJpg, &QAction::triggered, this, &FsmEditor::SL_ExportTo);
    connect(f->act_ExportToPng, &QAction::triggered, this, &FsmEditor::SL_ExportTo);
    connect(f->act_Exit, &QAction::triggered, this, &QWidget::close);
    connect(f->act_Undo, &QAction::triggered, this, &FsmEditor::SL_Undo);
    connect(f->act_Redo, &QAction::triggered, this, &FsmEditor::SL_Redo);
    connect(f->act_Cancel, &QAction::triggered, this, &FsmEditor::SL_Cancel);
    connect(f->act_Copy, &QAction::triggered, this, &FsmEditor::SL_Copy);
    connect(f->act_Cut, &QAction::triggered, this, &FsmEditor::SL_Cut);
    connect(f->act_Paste, &QAction::triggered, this, &FsmEditor::SL_Paste);
    connect(f->act_GenerateBuildCode, &QAction::triggered, this, &FsmEditor::SL_GenerateAndBuildCode);
    connect(f->act_Simulate, &QAction::triggered, this, &FsmEditor::SL_Simulate);
    if (!Canvas::HasZoom) {
        for (QAction *zoom : {f->act_ZoomIn, f->act_ZoomOut, f->act_ZoomEqual, f->act_ZoomFit})
            connect(zoom, &QAction::triggered, this, [this] { notAvailable(tr("Zooming")); });
    }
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
    connect(&history_, &History::SI_History, this, &FsmEditor::SL_History);
    connect(checkReportWdg_, QOverload<StateId>::of(&CheckReportWdg::error), this,
            QOverload<StateId>::of(&FsmEditor::SL_checkError));
    connect(checkReportWdg_, QOverload<TransitionId>::of(&CheckReportWdg::error), this,
            QOverload<TransitionId>::of(&FsmEditor::SL_checkError));
    connect(&fsmManager_, &FsmManager::illegalTransition, this, &FsmEditor::SL_illegalTransition);
    connect(&fsmManager_, &FsmManager::modified, this, &FsmEditor::SL_modified);
    connect(checkReportWdg_, &CheckReportWdg::closing, &fsmManager_, &FsmManager::clearAllErrors);
}

void FsmEditor::readSettings()
{
    const ApplicationSettings *settings = ApplicationSettings::instance();
    const QStringList paths = settings->recentFiles();
    const int restored = std::min(int(paths.size()), MaxRecentFiles);
    for (int i = 0; i < restored; ++i)
        setRecentFileAction(recentFileActions_[std::size_t(i)], paths.at(i));
    ui_->menuRecentFiles->setEnabled(restored > 0);
    const QByteArray geometry = settings->windowGeometry();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    const QByteArray state = settings->windowState();
    if (!state.isEmpty())
        restoreState(state, 0);
}

void FsmEditor::writeSettings()
{
    ApplicationSettings *settings = ApplicationSettings::instance();
    settings->setRecentFiles(recentFiles());
    settings->setWindowGeometry(saveGeometry());
    settings->setWindowState(saveState(0));
}

void FsmEditor::updateWindowTitle()
{
    const QString name = currentFile_.isEmpty() ? QStringLiteral("Untitled.xml") : QFileInfo(currentFile_).fileName();
    setWindowTitle(tr("Orvane editor - [%1%2]").arg(name, modified_ ? QStringLiteral("*") : QString()));
}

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

void FsmEditor::addRecentFile(const QString &path)
{
    QStringList paths = recentFiles();
    if (paths.contains(path))
        return;
    if (paths.size() < MaxRecentFiles) {
        for (QAction *action : recentFileActions_) {
            if (!action->isVisible()) {
                setRecentFileAction(action, path);
                return;
            }
        }
    }
    // The list is full: the oldest entry goes.
    paths.removeFirst();
    paths << path;
    for (int i = 0; i < MaxRecentFiles; ++i)
        setRecentFileAction(recentFileActions_[std::size_t(i)], paths.at(i));
}

void FsmEditor::setRecentFileAction(QAction *action, const QString &path)
{
    action->setText(path);
    action->setData(path);
    action->setVisible(true);
    if (!singleFile_)
        ui_->menuRecentFiles->setEnabled(true);
}

void FsmEditor::clearRecentFileAction(QAction *action, bool disableEmptyMenu)
{
    action->setText(QString());
    action->setData(QString());
    action->setVisible(false);
    if (disableEmptyMenu && recentFiles().isEmpty())
        ui_->menuRecentFiles->setEnabled(false);
}

void FsmEditor::removeRecentFile(const QString &path)
{
    for (QAction *action : recentFileActions_) {
        if (action->isVisible() && action->data().toString() == path)
            clearRecentFileAction(action, true);
    }
}

void FsmEditor::SL_clearAllRecentFile()
{
    for (QAction *action : recentFileActions_)
        clearRecentFileAction(action, false);
    ui_->menuRecentFiles->setEnabled(false);
}

void FsmEditor::notAvailable(const QString &feature)
{
    message(QMessageBox::Information, tr("Orvane editor"),
            tr("%1 is not available in this version of Orvane.").arg(feature));
}

QMessageBox::StandardButton FsmEditor::message(QMessageBox::Icon icon, const QString &title, const QString &text,
                                               QMessageBox::StandardButtons buttons)
{
    return Prompts::message(this, icon, title, text, buttons);
}

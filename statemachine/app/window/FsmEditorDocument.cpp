// The document lifecycle of the editor window: new, open, recent files,
// save, save as, the unsaved-changes question and closing.
#include "app/window/FsmEditor.h"

#include "app/window/CheckReportWdg.h"

#include "prompts/Prompts.h"

#include "Common/DataStructures/ExternalFiles.h"
#include "Common/DataStructures/TopStateData.h"

#include "ui_FsmEditor.h"

#include <QCloseEvent>

namespace {

const char *const EditorTitle = QT_TRANSLATE_NOOP("FsmEditor", "Orvane editor");

} // namespace

bool FsmEditor::maybeSave()
{
    if (!modified_)
        return true;
    const QMessageBox::StandardButton answer =
        message(QMessageBox::Warning, tr(EditorTitle),
                tr("The current state machine has been modified.\nDo you want to save your changes?"),
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Yes)
        return SL_Save();
    return answer == QMessageBox::No;
}

bool FsmEditor::saveFile(const QString &path)
{
    QString error;
    if (!fsmManager_.save(path, &error)) {
        message(QMessageBox::Critical, tr(EditorTitle),
                tr("Errors occur when saving file\n\n%1\n\n%2").arg(path, error));
        return false;
    }
    // Only a written file binds the window to a new name.
    if (path != currentFile_)
        setCurrentFile(path);
    modified_ = false;
    oldVersion_ = false;
    updateWindowTitle();
    return true;
}

bool FsmEditor::SL_Save()
{
    if (currentFile_.isEmpty())
        return SL_SaveAs();
    if (oldVersion_) {
        const QMessageBox::StandardButton answer = message(
            QMessageBox::Warning, tr("Old Version File"),
            tr("This file has been produced with an older version of Orvane; if you save it now the older "
               "versions of Orvane cannot open this file anymore.\n\nDo you want to save the file with the "
               "current version of Orvane?\n"),
            QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return false;
    }
    return saveFile(currentFile_);
}

bool FsmEditor::SL_SaveAs()
{
    const QString path =
        Prompts::saveFileNameWithSuffix(this, tr("Save file"), QStringLiteral("untitled.xml"), QStringLiteral("xml"));
    if (path.isEmpty())
        return false;
    // The external files are stored relative to the new folder; a failed
    // write leaves them as they were, for the file the window stays bound to.
    ExternalFiles *files = fsmManager_.externalFiles();
    const std::vector<ExternalFile> headers = files->headerFiles;
    const std::vector<ExternalFile> sources = files->sourceFiles;
    files->makeRelativeTo(path);
    if (saveFile(path))
        return true;
    files->headerFiles = headers;
    files->sourceFiles = sources;
    return false;
}

void FsmEditor::SL_New()
{
    if (!maybeSave())
        return;
    modified_ = false;
    // A new document is no converted one, whatever was shown before.
    oldVersion_ = false;
    fsmManager_.clear();
    setCurrentFile(QString());
    emit SI_FsmEditor(fsmManager_.dataModel());
}

bool FsmEditor::loadDocument(const QString &path)
{
    bool converted = false;
    QString error;
    if (!fsmManager_.load(path, &converted, &error)) {
        message(QMessageBox::Critical, tr(EditorTitle),
                tr("Errors occur when loading file\n\n%1\n\n%2").arg(path, error));
        return false;
    }
    // Only a document that loaded replaces the flag of the shown one.
    oldVersion_ = converted;
    modified_ = false;
    setCurrentFile(path);
    emit SI_FsmEditor(fsmManager_.dataModel());
    return true;
}

void FsmEditor::SL_Open()
{
    if (!maybeSave())
        return;
    const QString path = Prompts::openFileName(this, QString(), QString(), QStringLiteral("*.xml"));
    if (!path.isEmpty())
        loadDocument(path);
}

void FsmEditor::SL_openRecentFile()
{
    if (!maybeSave())
        return;
    const auto *action = qobject_cast<const QAction *>(sender());
    if (!action)
        return;
    const QString path = action->data().toString();
    if (!loadDocument(path))
        removeRecentFile(path);
}

void FsmEditor::openFile(const QString &path)
{
    QString error;
    if (fsmManager_.load(path, nullptr, &error))
        setCurrentFile(path);
    else
        message(QMessageBox::Critical, tr(EditorTitle),
                tr("Errors occur when loading file\n\n%1\n\n%2").arg(path, error));
    singleFile_ = true;
    ui_->act_Open->setEnabled(false);
    ui_->act_New->setEnabled(false);
    ui_->act_SaveAs->setEnabled(false);
    ui_->menuRecentFiles->setEnabled(false);
    ui_->act_Simulate->setVisible(false);
}

void FsmEditor::closeEvent(QCloseEvent *event)
{
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    hideWindows();
    emit SI_Closed();
}

void FsmEditor::hideWindows()
{
    // The report belongs to this document: it must not keep the program
    // running once the window is gone.
    checkReportWdg_->close();
    hide();
}

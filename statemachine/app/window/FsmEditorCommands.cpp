// The commands of the editor window that act on the open machine: palette
// drops, undo and redo, the clipboard, levels, the data model and external
// files, the marks of the check report.
#include "app/window/FsmEditor.h"

#include "app/window/DiagramExport.h"

#include "app/dialogs/DataModelDlg.h"
#include "app/dialogs/ExternalFilesDlg.h"
#include "prompts/Prompts.h"

#include "Common/DataModel.h"
#include "Common/DataStructures/ExternalFiles.h"
#include "Common/DataStructures/StateData.h"
#include "Common/EditorPreferences.h"

#include "ui_FsmEditor.h"

#include <QFileInfo>
#include <QImageWriter>

namespace {

// The state type that a palette item adds; -1 for none.
int stateTypeOfItem(EditorItemId item)
{
    switch (item) {
    case EditorItem_InitialState:
        return StateData::Initial;
    case EditorItem_State:
        return StateData::Regular;
    case EditorItem_SuperStateOr:
        return StateData::SuperOr;
    case EditorItem_SuperStateAnd:
        return StateData::SuperAnd;
    case EditorItem_HistoryState:
        return StateData::History;
    case EditorItem_JunctionState:
        return StateData::Junction;
    default:
        return -1;
    }
}

} // namespace

// Drops that stand for no state type are ignored. The test below relies on -1 being the only
// negative result.
void FsmEditor::SL_AddItem(EditorItemId item, QPointF position)
{
    const int type = stateTypeOfItem(item);
    if (type >= 0)
        fsmManager_.addState(type, position);
}

void FsmEditor::SL_Undo()
{
    // The menu is not updated here: the history reports what is available through SL_History.
    history_.undo();
}

void FsmEditor::SL_Redo()
{
    history_.redo();
}

void FsmEditor::SL_Copy()
{
    fsmManager_.copy();
}

void FsmEditor::SL_Cut()
{
    fsmManager_.cut();
}

void FsmEditor::SL_Paste()
{
    fsmManager_.paste();
}

// Despite its name this deletes the selected items; nothing is being cancelled.
void FsmEditor::SL_Cancel()
{
    fsmManager_.deleteSelection();
}

void FsmEditor::SL_RepositionGuardsAndActions()
{
    fsmManager_.repositionGuardsAndActions();
}

void FsmEditor::SL_Preferences()
{
    fsmManager_.editPreferences();
}

// Also reached from the simulation dialog's closeSuperState signal, not just from the menu.
void FsmEditor::SL_CloseSuperState()
{
    // At the top level there is nothing to close: the main window comes back.
    if (!fsmManager_.closeShownSuperState())
        emit SI_BringToBack();
}

void FsmEditor::SL_History(HistoryAction action)
{
    switch (action) {
    case HistoryAction_Modified:
        // The flag is only set here, so undoing every step does not remove the star from the
        // title. Clearing it is left to saving, loading and New.
        modified_ = true;
        updateWindowTitle();
        break;
    case HistoryAction_UndoAvailable:
        ui_->act_Undo->setEnabled(true);
        break;
    case HistoryAction_RedoAvailable:
        ui_->act_Redo->setEnabled(true);
        break;
    case HistoryAction_UndoUnavailable:
        ui_->act_Undo->setEnabled(false);
        break;
    case HistoryAction_RedoUnavailable:
        ui_->act_Redo->setEnabled(false);
        break;
    }
}

// For changes that the manager announces itself, beside those that reach SL_History.
void FsmEditor::SL_modified()
{
    modified_ = true;
    updateWindowTitle();
}

void FsmEditor::SL_illegalTransition()
{
    message(QMessageBox::Warning, tr("Illegal Transition"), tr("This connection cannot be done."));
}

void FsmEditor::SL_checkError(StateId sid)
{
    // Old marks go first, so that only the item picked in the report stays marked.
    fsmManager_.clearAllErrors();
    fsmManager_.setStateError(sid.rawValue(), true);
}

void FsmEditor::SL_checkError(TransitionId tid)
{
    fsmManager_.clearAllErrors();
    fsmManager_.setTransitionError(tid.rawValue(), true);
}

// The dialog's result becomes a whole new model instead of an edit of the current one, so
// cancelling leaves everything untouched. modified_ is set by hand because this path pushes no
// command to the history.
void FsmEditor::SL_DataModel()
{
    DataModelDlg dialog(fsmManager_.dataModel(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    auto *model = new DataModel;
    model->inputs_ = dialog.getInputs();
    model->outputs_ = dialog.getOutputs();
    model->localVariables_ = dialog.getLocalVariables();
    model->inputEvents_ = dialog.getInputEvents();
    model->outputEvents_ = dialog.getOutputEvents();
    fsmManager_.setDataModel(model);
    modified_ = true;
    updateWindowTitle();
    // Sent last, so that receivers find the new model already in place. The pointer is used after
    // being handed over, so setDataModel has to keep this very object.
    emit SI_FsmEditor(model);
}

// Works like SL_DataModel: a new object replaces the old one on acceptance only. No SI_FsmEditor
// follows, as the data model is unchanged.
void FsmEditor::SL_ExternalFiles()
{
    ExternalFilesDlg dialog(fsmManager_.externalFiles(), currentFile_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    auto *files = new ExternalFiles;
    files->headerFiles = dialog.getHeaderFiles();
    files->sourceFiles = dialog.getSourceFiles();
    fsmManager_.setExternalFiles(files);
    modified_ = true;
    updateWindowTitle();
}

void FsmEditor::SL_ExportTo()
{
    // The export reads the saved file, not the canvas. Without this test the picture could lack
    // recent edits, or the open super state's id could be absent from the file.
    if (currentFile_.isEmpty() || modified_) {
        message(QMessageBox::Warning, tr("Warning"), tr("Save the state machine first."));
        return;
    }
    const QObject *action = sender();
    // PNG is the fallback for any sender other than the BMP and JPG actions.
    const QByteArray format = action == ui_->act_ExportToBmp   ? QByteArrayLiteral("bmp")
                              : action == ui_->act_ExportToJpg ? QByteArrayLiteral("jpg")
                                                               : QByteArrayLiteral("png");
    const QString suffix = QString::fromLatin1(format);
    const QFileInfo document(currentFile_);
    // baseName() stops at the first dot, so /tmp/door.v2.xml exported as PNG proposes
    // /tmp/door.png.
    const QString proposed = document.absolutePath() + QLatin1Char('/') + document.baseName() + QLatin1Char('.') + suffix;
    const QString path = Prompts::saveFileNameWithSuffix(this, tr("Export to ") + suffix.toUpper(), proposed, suffix);
    if (path.isEmpty())
        return; // cancelled, or an existing image kept: nothing to say
    // The formats Qt can write depend on its image plugins, so even a common one may be absent.
    // Testing here gives a clear message before the document is loaded again for drawing.
    if (!QImageWriter::supportedImageFormats().contains(format)) {
        message(QMessageBox::Warning, tr("Warning"), tr("Format %1 is not supported").arg(suffix.toUpper()));
        return;
    }
    QString error;
    // The id of the level now shown is passed on, -1 for the top level, so the picture holds that
    // level and not the whole machine.
    if (!DiagramExport::exportLevel(currentFile_, fsmManager_.getOpenSuperStateId(),
                                    EditorPreferences::instance()->exportMargin_, path, format, &error))
        message(QMessageBox::Warning, tr("Warning"), error);
}

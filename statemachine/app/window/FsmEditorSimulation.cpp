// The editor window's generate-and-build and simulate commands and the marks
// that generation errors and simulation steps leave on the canvas.
#include "app/window/FsmEditor.h"

#include "app/window/CheckReportWdg.h"

#include "simulation/CodeGenerationDlg.h"
#include "simulation/SimulationDlg.h"

#include "Common/DataStructures/TopStateData.h"

#include <QDateTime>
#include <QFileInfo>

// Works in stages, each of which can end the command: saving unsaved changes, checking the
// machine, then running the generation dialog. A refused or failed save stops before the check,
// and a failed check shows its errors in the report window without opening the dialog.
void FsmEditor::SL_GenerateAndBuildCode()
{
    if (modified_) {
        const QMessageBox::StandardButton answer =
            message(QMessageBox::Question, QString(),
                    tr("The state machine must be saved prior to start the generation.\nDo you want to save it now?"),
                    QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes || !SL_Save())
            return;
    }
    fsmManager_.clearAllErrors();
    TopStateData *machine = fsmManager_.topState();
    if (!machine->check()) {
        checkReportWdg_->setReport(machine->errors());
        checkReportWdg_->show();
        checkReportWdg_->raise();
        return;
    }
    codeGenerationDlg_->setStateMachine(machine, currentFile_);
    fsmManager_.clearAllErrors();
    // Cancelling the dialog brings no warning; the message is for an accepted dialog that ends
    // without a loaded library.
    if (codeGenerationDlg_->exec() == QDialog::Accepted && !codeGenerationDlg_->isLibraryLoaded())
        message(QMessageBox::Warning, tr("WARNING"),
                tr("Simulation not available something goes wrong during library build"));
}

// Compares the file time of the saved document with that of the library. Equal times count as up
// to date: a document saved at 10:00:05 accepts a library from 10:00:05 but not one from 10:00:04.
bool FsmEditor::isLibraryUpToDate() const
{
    const QDateTime document = QFileInfo(currentFile_).lastModified();
    // A document without a path, or whose file is gone, has no time to compare with.
    if (currentFile_.isEmpty() || !document.isValid())
        return false;
    QDateTime library;
    if (!codeGenerationDlg_->libraryLastModified(library))
        return false;
    return library >= document;
}

void FsmEditor::SL_Simulate()
{
    if (!isLibraryUpToDate()) {
        message(QMessageBox::Critical, tr("ERROR"), tr("Cannot start simulation, the library is not up to date."));
        return;
    }
    // The time comparison sees just the saved file, so edits still in memory need this separate
    // test.
    if (modified_) {
        message(QMessageBox::Critical, tr("ERROR"),
                tr("The state machine has been modified since last generation, cannot start simulation."));
        return;
    }
    // The diagram stays locked however the dialog is left.
    fsmManager_.disableSelection();
    simulationDlg_->execSimulation(fsmManager_.topState());
    fsmManager_.enableSelection();
}

void FsmEditor::setSimulationChannel(const QString &channel)
{
    simulationDlg_->setChannel(channel);
}

// The kind decides which id of the error is read; an error of another kind leaves the canvas
// unmarked.
void FsmEditor::SL_CodeGenerationError(OrvError err)
{
    if (err.kind == OrvError::State)
        fsmManager_.setStateError(err.stateId, true);
    else if (err.kind == OrvError::Transition)
        fsmManager_.setTransitionError(err.transitionId, true);
}

void FsmEditor::SL_CurrentState(const int *ids, int size)
{
    fsmManager_.showCurrentStates(ids, size);
}

void FsmEditor::SL_CurrentTransition(const int *ids, int size)
{
    fsmManager_.showCurrentTransitions(ids, size);
}

/*
 * Asks for a compiler and reports the outcome as the dialog's result. Both buttons lead to slots
 * that may refuse to close: onClose on an invalid selection, onSkip unless the user confirms. The
 * two slots share messageBox_, which starts as Prompts::message and can be replaced before either
 * runs.
 */
#include "simulation/InstallerDialog.h"
#include "ui_InstallerDialog.h"

InstallerDialog::InstallerDialog(QWidget *parent)
    : QDialog(parent),
      ui_(new Ui::InstallerDialog),
      messageBox_(Prompts::message)
{
    ui_->setupUi(this);
    ui_->infoLabel->hide();
    connect(ui_->selectBtn, &QPushButton::clicked, this, &InstallerDialog::onClose);
    connect(ui_->skipBtn, &QPushButton::clicked, this, &InstallerDialog::onSkip);
}

// Defined here because the unique_ptr needs the complete Ui::InstallerDialog to delete it, and the
// header only declares that type.
InstallerDialog::~InstallerDialog() = default;

void InstallerDialog::setInfoText(const QString &text, bool richText)
{
    ui_->infoLabel->setVisible(!text.isEmpty());
    if (text.isEmpty())
        return;
    ui_->infoLabel->setTextFormat(richText ? Qt::RichText : Qt::PlainText);
    ui_->infoLabel->setText(text);
}

void InstallerDialog::setMessageBox(MessageBoxFunction messageBox)
{
    messageBox_ = std::move(messageBox);
}

void InstallerDialog::onClose()
{
    CompilerSelectorWdg *selector = ui_->compilerSelector;
    // An invalid selection leaves the dialog open, so the user can correct it and try again.
    if (!selector->checkSelection()) {
        messageBox_(this, QMessageBox::Critical, tr("Compiler Error"), selector->errorText(), QMessageBox::Ok);
        return;
    }
    // Accepting also closes the window (and so ends the install mode, once
    // this returns). The store may wait for another run's lock: the dialog
    // goes first, so that it never stands frozen meanwhile.
    accept();
    if (!selector->storeSelection())
        emit storeFailed();
}

void InstallerDialog::onSkip()
{
    const QMessageBox::StandardButton answer =
        messageBox_(this, QMessageBox::Warning, tr("Skip Compiler Selection"),
                    tr("The compiler must be set in order to simulate with Orvane.\nIf skipped, the compiler "
                       "selection will be shown at first start, do you want to skip anyway?"),
                    QMessageBox::Yes | QMessageBox::No);
    // An answer other than Yes returns to the open dialog.
    if (answer == QMessageBox::Yes)
        reject();
}

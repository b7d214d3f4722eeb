#ifndef ORV_SIMULATION_INSTALLERDIALOG_H
#define ORV_SIMULATION_INSTALLERDIALOG_H

#include "simulation/MessageFunction.h"

#include <QDialog>

#include <memory>

namespace Ui {
class InstallerDialog;
}

// The compiler set-up dialog: an optional information text above the
// compiler selection. Select accepts a valid choice, then stores it
// (storeFailed() when it is not on disk); Skip rejects after a
// confirmation, storing nothing.
class InstallerDialog : public QDialog
{
    Q_OBJECT
public:
    // Shows a message box and returns the button that closed it.
    using MessageBoxFunction = MessageFunction;

    explicit InstallerDialog(QWidget *parent = nullptr);
    ~InstallerDialog() override;

    // Shows the text above the selection; an empty text hides it.
    void setInfoText(const QString &text, bool richText);

    // Replaces the message boxes the dialog shows.
    void setMessageBox(MessageBoxFunction messageBox);

signals:
    // Select's choice is not on disk (the settings file said why); it holds
    // for the run.
    void storeFailed();

private slots:
    void onClose();
    void onSkip();

private:
    std::unique_ptr<Ui::InstallerDialog> ui_;
    MessageBoxFunction messageBox_;
};

#endif

#ifndef ORV_APP_DIALOGS_PREFERENCESDIALOG_H
#define ORV_APP_DIALOGS_PREFERENCESDIALOG_H

#include <QDialog>

#include <memory>

namespace Ui {
class PreferencesDialog;
}

// Edits the editor's defaults for new diagrams: the machine name, the size
// and font of new states, the initial-state radius and the transition font.
// Filled from the editor preferences; "Save" stays disabled while the name
// is not a valid machine name (a loaded name left unchanged is valid).
class PreferencesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PreferencesDialog(QWidget *parent = nullptr);
    ~PreferencesDialog() override;

    // Writes the fields into the editor preferences, after an accepted run.
    // The state size is clamped to the allowed range (a text that is no
    // number gives the minimum); a radius that is no positive number keeps
    // the old radius, any other is limited as the preferences limit it.
    void storePreferences() const;

    Ui::PreferencesDialog *form() const { return ui_.get(); }

private:
    void updateSaveButton();

    std::unique_ptr<Ui::PreferencesDialog> ui_;
};

#endif

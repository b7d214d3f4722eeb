#ifndef ORV_APP_DIALOGS_TRANSITIONPREFERENCESDIALOG_H
#define ORV_APP_DIALOGS_TRANSITIONPREFERENCESDIALOG_H

#include <QDialog>

#include <memory>

class CodeEditorDlg;
class TransitionData;

namespace Ui {
class TransitionPreferencesDialog;
}

// Edits one transition: whether its labels are shown, its events, guard and
// action, its priority among the source state's outgoing transitions and its
// label font. A transition leaving an initial state shows only the visible
// flag, the action and the font. The dialog never touches the model: the
// caller reads the widgets (form()) or getTransitionData() after OK.
class TransitionPreferencesDialog : public QDialog
{
    Q_OBJECT
public:
    // priorityCount: the priorities offered, 1 to priorityCount.
    TransitionPreferencesDialog(int priorityCount, bool initialTransition, QWidget *parent = nullptr);
    ~TransitionPreferencesDialog() override;

    // Selects the entry of priority; with none (-1, or above the count) the
    // choice is disabled and the priority is kept as given.
    void setPriority(int priority);
    // The chosen priority, or the one given to setPriority when no entry
    // matched it.
    int priority() const;

    // Selects the family when the font selector offers it.
    void setFontFamily(const QString &family);

    // Words for the guard and action editors (and the code editor), and for
    // the events editor.
    void setCompletionWords(const QStringList &words);
    void setEventCompletionWords(const QStringList &words);

    // Shows the visible flag, texts, priority and font of transition.
    void setTransitionData(const TransitionData &transition);
    // Writes them back into transition (texts as they stand: trim first).
    void getTransitionData(TransitionData *transition) const;

    // Removes white space at both ends of the events, the action and the
    // guard.
    void trimTexts();

    Ui::TransitionPreferencesDialog *form() const { return ui_.get(); }
    CodeEditorDlg *codeEditor() const { return codeEditor_; }

private slots:
    void editGuardAction();

private:
    std::unique_ptr<Ui::TransitionPreferencesDialog> ui_;
    CodeEditorDlg *codeEditor_ = nullptr;
    bool initialTransition_;
    int priority_ = -1;
};

#endif

#ifndef ORV_APP_DIALOGS_STATEPREFERENCESDIALOG_H
#define ORV_APP_DIALOGS_STATEPREFERENCESDIALOG_H

#include <QDialog>

#include <memory>

class CodeEditorDlg;
class StateData;

namespace Ui {
class StatePreferencesDialog;
}

// Edits one state: name, type, the three actions, the font, and either its
// size or, for a concurrent region of an AND super state, its priority among
// the regions. It never changes the model: the caller reads the result into
// a record with getStateData() and turns it into one undoable edit.
class StatePreferencesDialog : public QDialog
{
    Q_OBJECT
public:
    enum Mode { PriorityMode = 0, SizeMode = 1 };

    // Size mode, for every state outside an AND super state.
    StatePreferencesDialog(const StateData *state, QWidget *parent = nullptr);
    // Priority mode, for a region of an AND super state with regionCount
    // regions (the priorities offered are 1 to regionCount).
    StatePreferencesDialog(int regionCount, const StateData *state, QWidget *parent = nullptr);
    ~StatePreferencesDialog() override;

    int mode() const { return mode_; }

    // The words that the three action editors and the code editor complete.
    void setCompletionWords(const QStringList &words);

    // Removes white space at both ends of the three actions.
    void trimActionTexts();

    // Writes name, type, actions and font, and in size mode the size (held
    // to the editor's limits) and the corner radius, in priority mode the
    // priority; a priority that matched no entry is written back unchanged.
    void getStateData(StateData *state) const;

    Ui::StatePreferencesDialog *form() const { return ui_.get(); }
    CodeEditorDlg *codeEditor() const { return codeEditor_; }

private slots:
    void editAction();

private:
    explicit StatePreferencesDialog(QWidget *parent);
    void setMode(int mode);
    void setStateData(const StateData *state);

    std::unique_ptr<Ui::StatePreferencesDialog> ui_;
    CodeEditorDlg *codeEditor_ = nullptr;
    int mode_ = SizeMode;
    int type_ = 0;
    int priority_ = -1;
};

#endif

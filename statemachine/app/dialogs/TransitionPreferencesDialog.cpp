/*
 * Moves one transition's data between a TransitionData record and the dialog's fields. The
 * constructor fills the priority list and hides what an initial transition does not offer; the
 * caller then loads a record with setTransitionData() and reads the fields with
 * getTransitionData(). Priority takes a path of its own: setPriority() keeps the loaded number
 * beside the combo box, and priority() decides which of the two counts.
 */
#include "app/dialogs/TransitionPreferencesDialog.h"
#include "ui_TransitionPreferencesDialog.h"

#include "app/dialogs/CodeEditorDlg.h"
#include "prompts/DialogResources.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/DataStructures/TransitionData.h"

TransitionPreferencesDialog::TransitionPreferencesDialog(int priorityCount, bool initialTransition,
                                                         QWidget *parent)
    : QDialog(parent)
    , ui_(new Ui::TransitionPreferencesDialog)
    , initialTransition_(initialTransition)
{
    initDialogResources();
    ui_->setupUi(this);
    connect(ui_->btn_Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The list must be filled before setPriority() runs, since that looks the number up here. A
    // count of 0 leaves the list empty, and any priority is then simply kept.
    for (int i = 1; i <= priorityCount; ++i)
        ui_->cmb_Priority->addItem(QString::number(i));
    if (initialTransition_) {
        // Read-only stops typing but not setPlainText(), so the hidden fields are still loaded by
        // setTransitionData() and read back by getTransitionData().
        ui_->te_Guard->setReadOnly(true);
        ui_->te_Events->setReadOnly(true);
        for (QWidget *widget : {static_cast<QWidget *>(ui_->te_Guard), static_cast<QWidget *>(ui_->te_Events),
                                static_cast<QWidget *>(ui_->label_Guard), static_cast<QWidget *>(ui_->label_Events),
                                static_cast<QWidget *>(ui_->btn_Guard), static_cast<QWidget *>(ui_->label_Priority),
                                static_cast<QWidget *>(ui_->cmb_Priority)})
            widget->hide();
    }
    // The dialog is the editor's parent and deletes it.
    codeEditor_ = new CodeEditorDlg(this);
    resize(0, 0);
    // The guard and action are edited in place; the buttons stay hidden.
    ui_->btn_Guard->hide();
    ui_->btn_Action->hide();
    connect(ui_->btn_Guard, &QPushButton::clicked, this, &TransitionPreferencesDialog::editGuardAction);
    connect(ui_->btn_Action, &QPushButton::clicked, this, &TransitionPreferencesDialog::editGuardAction);
}

TransitionPreferencesDialog::~TransitionPreferencesDialog() = default;

// Selects the entry for the number, or disables the box when there is none. With priorities 1 to
// 3, setPriority(2) selects index 1, while setPriority(5) disables the box and priority() goes on
// returning 5.
void TransitionPreferencesDialog::setPriority(int priority)
{
    priority_ = priority;
    const int index = ui_->cmb_Priority->findText(QString::number(priority), Qt::MatchExactly);
    // The disabled state is the mark that priority() tests. A filled combo box has a current entry
    // from the start, so without the mark that entry would be taken for the transition's priority.
    ui_->cmb_Priority->setEnabled(index >= 0);
    if (index >= 0)
        ui_->cmb_Priority->setCurrentIndex(index);
}

int TransitionPreferencesDialog::priority() const
{
    const QComboBox *choice = ui_->cmb_Priority;
    // Hiding does not disable a widget, so for an initial transition the hidden box still supplies
    // the number when it has a match.
    if (!choice->isEnabled() || choice->currentIndex() < 0)
        return priority_;
    return choice->currentText().toInt();
}

void TransitionPreferencesDialog::setFontFamily(const QString &family)
{
    const int index = ui_->cmb_FontFamily->findText(family, Qt::MatchExactly);
    // An unlisted family leaves the current choice alone; passing -1 to setCurrentIndex() would
    // clear it.
    if (index >= 0)
        ui_->cmb_FontFamily->setCurrentIndex(index);
}

// Action and guard share these words with the code editor; the events field has its own list, set
// by setEventCompletionWords().
void TransitionPreferencesDialog::setCompletionWords(const QStringList &words)
{
    codeEditor_->setCompletionWords(words);
    ui_->te_Action->setCompletionWords(words);
    ui_->te_Guard->setCompletionWords(words);
}

void TransitionPreferencesDialog::setEventCompletionWords(const QStringList &words)
{
    ui_->te_Events->setCompletionWords(words);
}

// Can be called again for another record: it replaces the content of the fields and, unlike the
// constructor, adds no list entries.
void TransitionPreferencesDialog::setTransitionData(const TransitionData &transition)
{
    ui_->cbox_Visible->setChecked(transition.hmi().visible);
    ui_->te_Events->setPlainText(fromModelText(transition.events()));
    ui_->te_Guard->setPlainText(fromModelText(transition.guard()));
    ui_->te_Action->setPlainText(fromModelText(transition.action()));
    setPriority(transition.priority().value());
    setFontFamily(fromModelText(transition.hmi().fontFamily));
    ui_->sbox_FontSize->setValue(transition.hmi().fontSize);
}

void TransitionPreferencesDialog::getTransitionData(TransitionData *transition) const
{
    transition->hmi().visible = ui_->cbox_Visible->isChecked();
    transition->setEvents(toModelText(ui_->te_Events->toPlainText()));
    transition->setGuard(toModelText(ui_->te_Guard->toPlainText()));
    transition->setAction(toModelText(ui_->te_Action->toPlainText()));
    // Goes through priority() instead of the combo box, so a number that is not in the list is
    // written back unchanged.
    transition->setPriority(priority());
    transition->hmi().fontFamily = toModelText(ui_->cmb_FontFamily->currentText());
    transition->hmi().fontSize = ui_->sbox_FontSize->value();
}

// Changes the fields themselves, so call it before getTransitionData() if the record is to get the
// trimmed texts.
void TransitionPreferencesDialog::trimTexts()
{
    for (QTextEdit *editor : {static_cast<QTextEdit *>(ui_->te_Events), static_cast<QTextEdit *>(ui_->te_Action),
                              static_cast<QTextEdit *>(ui_->te_Guard)})
        editor->setPlainText(editor->toPlainText().trimmed());
}

void TransitionPreferencesDialog::editGuardAction()
{
    // The sending button selects the field and the title; a call that comes from neither button
    // does nothing.
    const QObject *button = sender();
    if (button == ui_->btn_Guard)
        codeEditor_->editText(ui_->te_Guard, tr("Guard"));
    else if (button == ui_->btn_Action)
        codeEditor_->editText(ui_->te_Action, tr("Action"));
}

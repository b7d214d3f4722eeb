/*
 * Presents one state's record for editing and writes the result into a record the caller supplies.
 * Both public constructors go through the private one, choose a mode with setMode() and then load
 * the fields with setStateData(). The stored mode later decides whether getStateData() writes the
 * size or the priority. type_ and priority_ remember the loaded values, for the case that a combo
 * box has no matching entry.
 */
#include "app/dialogs/StatePreferencesDialog.h"
#include "ui_StatePreferencesDialog.h"

#include "app/dialogs/CodeEditorDlg.h"
#include "prompts/DialogResources.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/DataStructures/StateData.h"
#include "Common/EditorPreferences.h"
#include "Common/NameValidator.h"

#include <QIntValidator>

// Does the setup shared by both modes. codeEditor_ is still null after it, so a public constructor
// must go on to call setStateData().
StatePreferencesDialog::StatePreferencesDialog(QWidget *parent)
    : QDialog(parent)
    , ui_(new Ui::StatePreferencesDialog)
{
    initDialogResources();
    ui_->setupUi(this);
    connect(ui_->btn_Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The state is read without a null check, here and in setStateData(), but the pointer is not kept.
StatePreferencesDialog::StatePreferencesDialog(const StateData *state, QWidget *parent)
    : StatePreferencesDialog(parent)
{
    setMode(SizeMode);
    ui_->le_Width->setText(QString::number(state->hmi().width, 'g', 6));
    ui_->le_Height->setText(QString::number(state->hmi().height, 'g', 6));
    // The validators limit what can be typed, but btn_Ok is wired straight to accept(), so they do
    // not stop the dialog from closing. getStateData() clamps the size itself.
    ui_->le_Width->setValidator(new QIntValidator(50, 400, this));
    ui_->le_Height->setValidator(new QIntValidator(50, 400, this));
    ui_->btn_EntryAction->hide();
    ui_->btn_ExitAction->hide();
    ui_->btn_WhileAction->hide();
    setStateData(state);
}

StatePreferencesDialog::StatePreferencesDialog(int regionCount, const StateData *state, QWidget *parent)
    : StatePreferencesDialog(parent)
{
    setMode(PriorityMode);
    for (int i = 1; i <= regionCount; ++i)
        ui_->cmb_StatePriority->addItem(QString::number(i));
    priority_ = state->priority().value();
    // findText() gives -1 for a priority outside the list, which leaves the box without a choice.
    // With 3 regions and a loaded priority of 5, nothing is selected and getStateData() writes 5
    // back.
    ui_->cmb_StatePriority->setCurrentIndex(
        ui_->cmb_StatePriority->findText(QString::number(priority_), Qt::MatchExactly));
    setStateData(state);
}

StatePreferencesDialog::~StatePreferencesDialog() = default;

// Shows either the size fields or the priority box, with their labels, and hides the other group.
void StatePreferencesDialog::setMode(int mode)
{
    mode_ = mode;
    const bool sizeMode = mode == SizeMode;
    ui_->le_Width->setVisible(sizeMode);
    ui_->label_Width->setVisible(sizeMode);
    ui_->le_Height->setVisible(sizeMode);
    ui_->label_Height->setVisible(sizeMode);
    ui_->cmb_StatePriority->setVisible(!sizeMode);
    ui_->label_Priority->setVisible(!sizeMode);
}

// Meant to run once per dialog: it appends the type entries, creates the code editor and connects
// the action buttons, so a second call would double the entries and the connections.
void StatePreferencesDialog::setStateData(const StateData *state)
{
    const QString name = fromModelText(state->name());
    ui_->le_Name->setText(name);
    ui_->te_EntryAction->setPlainText(fromModelText(state->entryAction()));
    ui_->te_ExitAction->setPlainText(fromModelText(state->exitAction()));
    ui_->te_WhileAction->setPlainText(fromModelText(state->whileAction()));
    ui_->cmb_FontFamily->setCurrentFont(QFont(fromModelText(state->hmi().fontFamily)));
    ui_->sbox_FontSize->setValue(state->hmi().fontSize);

    auto *validator = new NameValidator(this);
    // The state's present name is registered with the validator, so that a loaded name left
    // unchanged is accepted.
    validator->setKeptName(name);
    ui_->le_Name->setValidator(validator);
    // Setting the range also pulls the current value into 1 to 72, and that value is what
    // getStateData() writes.
    ui_->sbox_FontSize->setRange(1, 72);

    type_ = state->type();
    ui_->cmb_StateType->addItem(QIcon(QStringLiteral(":/Images/regularState.png")), tr("Regular state"),
                                StateData::Regular);
    ui_->cmb_StateType->addItem(QIcon(QStringLiteral(":/Images/superStateOr.png")), tr("Super state OR"),
                                StateData::SuperOr);
    ui_->cmb_StateType->addItem(QIcon(QStringLiteral(":/Images/superStateAnd.png")), tr("Super state AND"),
                                StateData::SuperAnd);
    // Entries are found by the type stored as their data, not by their translated text. An unknown
    // type selects nothing and survives in type_.
    ui_->cmb_StateType->setCurrentIndex(ui_->cmb_StateType->findData(type_));

    codeEditor_ = new CodeEditorDlg(this);
    // Asks for the smallest size the layout allows, as the fields hidden by the mode need no room.
    resize(0, 0);
    connect(ui_->btn_EntryAction, &QPushButton::clicked, this, &StatePreferencesDialog::editAction);
    connect(ui_->btn_ExitAction, &QPushButton::clicked, this, &StatePreferencesDialog::editAction);
    connect(ui_->btn_WhileAction, &QPushButton::clicked, this, &StatePreferencesDialog::editAction);
}

// Relies on codeEditor_, which exists once either public constructor has finished.
void StatePreferencesDialog::setCompletionWords(const QStringList &words)
{
    codeEditor_->setCompletionWords(words);
    ui_->te_EntryAction->setCompletionWords(words);
    ui_->te_ExitAction->setCompletionWords(words);
    ui_->te_WhileAction->setCompletionWords(words);
}

void StatePreferencesDialog::trimActionTexts()
{
    // The casts give the braced list one element type, which the loop needs. setPlainText() also
    // clears the editors' undo history.
    for (QTextEdit *editor : {static_cast<QTextEdit *>(ui_->te_EntryAction),
                              static_cast<QTextEdit *>(ui_->te_ExitAction),
                              static_cast<QTextEdit *>(ui_->te_WhileAction)})
        editor->setPlainText(editor->toPlainText().trimmed());
}

void StatePreferencesDialog::getStateData(StateData *state) const
{
    state->setName(toModelText(ui_->le_Name->text()));
    const int typeIndex = ui_->cmb_StateType->currentIndex();
    state->setType(typeIndex >= 0 ? ui_->cmb_StateType->itemData(typeIndex).toInt() : type_);
    state->hmi().fontFamily = toModelText(ui_->cmb_FontFamily->currentText());
    state->hmi().fontSize = ui_->sbox_FontSize->value();
    state->setEntryAction(toModelText(ui_->te_EntryAction->toPlainText()));
    state->setExitAction(toModelText(ui_->te_ExitAction->toPlainText()));
    state->setWhileAction(toModelText(ui_->te_WhileAction->toPlainText()));

    if (mode_ == SizeMode) {
        const EditorPreferences *preferences = EditorPreferences::instance();
        // Text that is no number converts to 0, which the clamp then raises to the minimum.
        double width = ui_->le_Width->text().toDouble();
        double height = ui_->le_Height->text().toDouble();
        preferences->clampStateSize(width, height);
        // The radius comes from the minimum state width, not from this state's width: a minimum of
        // 90 would give 10 for a state of any size.
        state->hmi().radius = preferences->minStateWidth_ / 9.0;
        state->hmi().width = width;
        state->hmi().height = height;
        // Leaves the record's priority untouched in size mode; in priority mode the size and
        // radius stay as they were.
        return;
    }
    const int priorityIndex = ui_->cmb_StatePriority->currentIndex();
    state->setPriority(priorityIndex >= 0 ? ui_->cmb_StatePriority->itemText(priorityIndex).toInt() : priority_);
}

void StatePreferencesDialog::editAction()
{
    QTextEdit *editor = nullptr;
    QString title;
    // sender() is set only while a signal is being delivered, so a direct call finds no button and
    // returns.
    const QObject *button = sender();
    if (button == ui_->btn_EntryAction) {
        editor = ui_->te_EntryAction;
        title = tr("Entry Action");
    } else if (button == ui_->btn_ExitAction) {
        editor = ui_->te_ExitAction;
        title = tr("Exit Action");
    } else if (button == ui_->btn_WhileAction) {
        editor = ui_->te_WhileAction;
        title = tr("While Action");
    } else {
        return;
    }
    codeEditor_->editText(editor, title);
}

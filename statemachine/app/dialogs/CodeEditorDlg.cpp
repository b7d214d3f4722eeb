/*
 * Runs a modal editor on a copy of another editor's text and writes the result back only when the
 * user accepts it. editText loads the copy through setCode, which also sets the text that
 * isModified compares with. The completer is made here but lent to the text editor, so the check
 * box can detach it and attach it again without rebuilding the word list.
 */
#include "app/dialogs/CodeEditorDlg.h"
#include "ui_CodeEditorDlg.h"

#include "app/dialogs/CodeSyntaxHighlighter.h"
#include "prompts/DialogResources.h"
#include "prompts/Prompts.h"

#include <QCompleter>

CodeEditorDlg::CodeEditorDlg(QWidget *parent)
    : QDialog(parent)
    , ui_(new Ui::CodeEditorDlg)
{
    initDialogResources();
    ui_->setupUi(this);

    auto *highlighter = new CodeSyntaxHighlighter(ui_->bodyText);
    highlighter->setDocument(ui_->bodyText->document());
    ui_->autoCompleteCBox->setChecked(true);
    const QColor ports(0, 0, 200);
    const QColor outputs(200, 0, 200);
    const QColor variables(0, 200, 0);
    highlighter->addKeywordRule(QStringLiteral("InPort"), ports);
    highlighter->addKeywordRule(QStringLiteral("OutPort"), outputs);
    highlighter->addKeywordRule(QStringLiteral("LocVar"), variables);
    // This rule also matches the first two letters of InPort. Rules added later paint over earlier
    // ones, so both need the same colour; the same holds for Out and OutPort.
    highlighter->addKeywordRule(QStringLiteral("In"), ports);
    highlighter->addKeywordRule(QStringLiteral("Out"), outputs);
    highlighter->addKeywordRule(QStringLiteral("Var"), variables);

    connect(ui_->autoCompleteCBox, &QCheckBox::toggled, this, &CodeEditorDlg::setAutoComplete);
    connect(ui_->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui_->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// While the check box is off the editor holds no completer and would not destroy this one, so the
// dialog must.
CodeEditorDlg::~CodeEditorDlg()
{
    // An installed completer goes with the editor.
    if (ui_->bodyText->completer() != completer_)
        delete completer_;
}

void CodeEditorDlg::setCode(const QString &code)
{
    ui_->bodyText->setPlainText(code);
    referenceCode_ = code;
}

QString CodeEditorDlg::code() const
{
    return ui_->bodyText->toPlainText();
}

bool CodeEditorDlg::isModified() const
{
    return code() != referenceCode_;
}

void CodeEditorDlg::setCompletionWords(const QStringList &words)
{
    // The editor has to let go of the old completer before it is deleted, or it would keep a
    // dangling pointer.
    if (completer_) {
        if (ui_->bodyText->completer() == completer_)
            ui_->bodyText->setCompleter(nullptr);
        delete completer_;
    }
    completer_ = new QCompleter(words);
    ui_->bodyText->setCompleter(completer_);
}

void CodeEditorDlg::setAutoComplete(bool autoComplete)
{
    ui_->bodyText->setCompleter(autoComplete ? completer_ : nullptr);
}

void CodeEditorDlg::editText(QTextEdit *editor, const QString &title)
{
    setWindowTitle(title);
    setCode(editor->toPlainText());
    // The text is loaded before the loop, so a reopened editor still shows the user's changes and
    // isModified still compares with the starting text.
    for (;;) {
        if (exec() == QDialog::Accepted) {
            editor->setPlainText(code());
            return;
        }
        if (!isModified())
            return;
        const QMessageBox::StandardButton answer =
            Prompts::message(parentWidget(), QMessageBox::Warning, tr("Warning"),
                             tr("The code has been modified.\nSave the changes?"),
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Yes)
            editor->setPlainText(code());
        if (answer == QMessageBox::Yes || answer == QMessageBox::No)
            return;
    }
}

#ifndef ORV_APP_DIALOGS_CODEEDITORDLG_H
#define ORV_APP_DIALOGS_CODEEDITORDLG_H

#include <QDialog>

#include <memory>

class QCompleter;
class QTextEdit;

namespace Ui {
class CodeEditorDlg;
}

// A larger editor for one action or guard, with keyword colouring and word
// completion that the user can switch off. The properties dialogs create one
// and reuse it for each of their editors.
class CodeEditorDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CodeEditorDlg(QWidget *parent = nullptr);
    ~CodeEditorDlg() override;

    // Shows code and remembers it as the reference for isModified().
    void setCode(const QString &code);
    QString code() const;
    bool isModified() const;

    // Replaces the completer (the old one is destroyed) and installs the new
    // one, whatever the check box says.
    void setCompletionWords(const QStringList &words);

    // Edits the text of editor under title: OK takes the code over; Cancel
    // after a change asks whether to keep it (Cancel there reopens the
    // editor with the changed code).
    void editText(QTextEdit *editor, const QString &title);

    // The form, for callers and tests that drive the widgets.
    Ui::CodeEditorDlg *form() const { return ui_.get(); }

private slots:
    void setAutoComplete(bool autoComplete);

private:
    std::unique_ptr<Ui::CodeEditorDlg> ui_;
    QCompleter *completer_ = nullptr;
    QString referenceCode_;
};

#endif

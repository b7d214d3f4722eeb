#ifndef ORV_APP_DIALOGS_CODETEXTEDIT_H
#define ORV_APP_DIALOGS_CODETEXTEDIT_H

#include <QTextEdit>

class QCompleter;

// A plain-text editor for actions, guards and event lists with word
// completion: the popup opens after one typed character of a word, and
// Ctrl+A opens it on demand (then it no longer selects all).
class CodeTextEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit CodeTextEdit(QWidget *parent = nullptr);
    // Destroys the completer installed at that moment.
    ~CodeTextEdit() override;

    // Installs completer (null: completion off). The previous one is neither
    // destroyed nor unbound: whoever installed it still owns it.
    void setCompleter(QCompleter *completer);
    QCompleter *completer() const { return completer_; }

    // Installs a new completer over words that this editor owns, destroying
    // the one installed before (for editors that own their completer).
    void setCompletionWords(const QStringList &words);

    // The characters that end a word and close the popup.
    static const QString &endOfWordCharacters();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private slots:
    void insertCompletion(const QString &completion);

private:
    QString textUnderCursor() const;
    bool completionSwallows(const QKeyEvent *event) const;

    QCompleter *completer_ = nullptr;
};

#endif

/*
 * Offers word completion while the user types. keyPressEvent lets the base class change the text
 * first, then takes the word under the cursor as the prefix and shows, refreshes or hides the
 * popup. Choosing an entry makes the completer emit activated, which leads to insertCompletion. A
 * completer serves one widget at a time, so the editor claims it on installation and on each
 * focus.
 */
#include "app/dialogs/CodeTextEdit.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QScrollBar>

CodeTextEdit::CodeTextEdit(QWidget *parent)
    : QTextEdit(parent)
{
}

CodeTextEdit::~CodeTextEdit()
{
    // Closing a visible popup gives the focus back to this editor: by then
    // it must no longer know the completer.
    QCompleter *completer = completer_;
    completer_ = nullptr;
    delete completer;
}

const QString &CodeTextEdit::endOfWordCharacters()
{
    static const QString characters = QStringLiteral("~!@#$%^&*_+{}|:\"<>?,./;'[]\\-=");
    return characters;
}

void CodeTextEdit::setCompleter(QCompleter *completer)
{
    // Without this, installing the same completer again would connect it twice and insert each
    // chosen word twice.
    if (completer_)
        disconnect(completer_, QOverload<const QString &>::of(&QCompleter::activated), this,
                   &CodeTextEdit::insertCompletion);
    completer_ = completer;
    if (!completer_)
        return;
    completer_->setWidget(this);
    completer_->setCompletionMode(QCompleter::PopupCompletion);
    connect(completer_, QOverload<const QString &>::of(&QCompleter::activated), this,
            &CodeTextEdit::insertCompletion);
}

void CodeTextEdit::setCompletionWords(const QStringList &words)
{
    QCompleter *previous = completer_;
    setCompleter(new QCompleter(words));
    // Deleted only now, because setCompleter still disconnects from the previous completer.
    delete previous;
}

void CodeTextEdit::insertCompletion(const QString &completion)
{
    if (!completer_ || completer_->widget() != this)
        return;
    // The typed prefix stays; only the rest of the word is added.
    QTextCursor cursor = textCursor();
    // For the prefix "Out" and the completion "OutPort" this is 7 - 3 = 4, so "Port" is inserted.
    const int rest = completion.length() - completer_->completionPrefix().length();
    // One step left puts the cursor inside the typed word, so that EndOfWord finds the end of that
    // word.
    cursor.movePosition(QTextCursor::Left);
    cursor.movePosition(QTextCursor::EndOfWord);
    cursor.insertText(completion.right(rest));
    setTextCursor(cursor);
}

QString CodeTextEdit::textUnderCursor() const
{
    QTextCursor cursor = textCursor();
    cursor.select(QTextCursor::WordUnderCursor);
    return cursor.selectedText();
}

// While the popup is shown it acts on these keys itself.
bool CodeTextEdit::completionSwallows(const QKeyEvent *event) const
{
    if (!completer_ || !completer_->popup() || !completer_->popup()->isVisible())
        return false;
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

void CodeTextEdit::keyPressEvent(QKeyEvent *event)
{
    if (completionSwallows(event)) {
        // Ignoring the key leaves it to the completer, so Return picks an entry and adds no line
        // break.
        event->ignore();
        return;
    }
    const bool shortcut = event->modifiers().testFlag(Qt::ControlModifier) && event->key() == Qt::Key_A;
    if (!completer_ || !shortcut)
        QTextEdit::keyPressEvent(event);
    if (!completer_)
        return;

    const Qt::KeyboardModifiers ctrlOrShift = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    const QString text = event->text();
    // Pressing Shift on the way to a capital letter changes no text, so the popup stays as it is.
    if (ctrlOrShift && text.isEmpty())
        return;
    // Alt, Meta and keypad keys end the word.
    const bool modified = event->modifiers() != Qt::NoModifier && !ctrlOrShift;
    // Read after the base class has handled the key, so the word includes the character just
    // typed.
    const QString prefix = textUnderCursor();
    QAbstractItemView *popup = completer_->popup();
    // The shortcut skips these checks and so opens the popup even without a word under the cursor.
    if (!shortcut
        && (modified || text.isEmpty() || prefix.isEmpty() || endOfWordCharacters().contains(text.right(1)))) {
        popup->hide();
        return;
    }
    // Only a changed prefix moves the choice back to the first entry.
    if (prefix != completer_->completionPrefix()) {
        completer_->setCompletionPrefix(prefix);
        popup->setCurrentIndex(completer_->completionModel()->index(0, 0));
    }
    QRect rect = cursorRect();
    // The popup takes its width from this rectangle: the entries plus the scroll bar.
    rect.setWidth(popup->sizeHintForColumn(0) + popup->verticalScrollBar()->sizeHint().width());
    completer_->complete(rect);
}

void CodeTextEdit::focusInEvent(QFocusEvent *event)
{
    if (completer_)
        completer_->setWidget(this);
    QTextEdit::focusInEvent(event);
}

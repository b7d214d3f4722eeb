/*
 * Keeps the last accepted URL beside the typed text: user edits update it, setUrl() replaces both,
 * and losing the focus only warns.
 */
#include "editors/UrlEditor.h"

#include "editors/Prompts.h"

UrlEditor::UrlEditor(QWidget *parent) : QLineEdit(parent)
{
    setAutoFillBackground(true);
    // textEdited leaves out setText(), so setUrl() keeps the exact URL it was given.
    connect(this, &QLineEdit::textEdited, this, &UrlEditor::updateUrl);
}

void UrlEditor::setUrl(const QUrl &url)
{
    if (url == url_)
        return;
    url_ = url;
    setText(url.toString());
}

void UrlEditor::updateUrl(const QString &text)
{
    const QUrl url = QUrl::fromUserInput(text);
    if (!text.isEmpty() && !url.isValid())
        return;
    // Empty text clears the URL.
    url_ = text.isEmpty() ? QUrl() : url;
}

void UrlEditor::focusOutEvent(QFocusEvent *event)
{
    if (!text().isEmpty() && !QUrl::fromUserInput(text()).isValid())
        Prompts::current()->message(nullptr, QMessageBox::Warning, tr("Warning"), tr("Invalid url\n%1").arg(text()));
    QLineEdit::focusOutEvent(event);
}

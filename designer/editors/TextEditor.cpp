/*
 * Wraps a line edit in a widget that fills its own background and hands its focus to the line
 * edit.
 */
#include "editors/TextEditor.h"

#include <QHBoxLayout>
#include <QLineEdit>

TextEditor::TextEditor(QWidget *parent) : QWidget(parent), lineEdit_(new QLineEdit(this))
{
    setAutoFillBackground(true);
    lineEdit_->setMinimumHeight(height());
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(lineEdit_);
    layout->setContentsMargins(0, 0, 0, 0);
    setFocusProxy(lineEdit_);
}

QString TextEditor::text() const
{
    return lineEdit_->text();
}

void TextEditor::setText(const QString &text)
{
    // Setting an equal text again would move the cursor and select everything.
    if (lineEdit_->text() == text)
        return;
    lineEdit_->setText(text);
    lineEdit_->selectAll();
}

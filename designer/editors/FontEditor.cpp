/*
 * Shows the current font as text and lets a button replace it through the font dialog. Both the
 * dialog and outside callers go through setFontProperty, which updates the label and emits the
 * signal.
 */
#include "editors/FontEditor.h"

#include "editors/Prompts.h"
#include "properties/ValueText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

FontEditor::FontEditor(QWidget *parent)
    : QWidget(parent), label_(new QLabel(this)), button_(new QPushButton(QStringLiteral("..."), this))
{
    setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(button_, 0, Qt::AlignRight);
    layout->setContentsMargins(0, 0, 0, 0);
    button_->setMinimumHeight(height());
    button_->setMaximumWidth(button_->height());
    connect(button_, &QPushButton::clicked, this, &FontEditor::chooseFont);
}

void FontEditor::setFontProperty(const QFont &font)
{
    // An equal font emits nothing, so choosing the current font again is no change.
    if (font == font_)
        return;
    font_ = font;
    label_->setText(fontText(font));
    emit fontPropertyChanged(font);
}

void FontEditor::chooseFont()
{
    QFont chosen;
    // Unless the prompt returns true, chosen is ignored and the font stays.
    if (Prompts::current()->font(this, font_, &chosen))
        setFontProperty(chosen);
}

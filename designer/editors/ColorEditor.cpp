/*
 * Keeps a colour in step with a line of hexadecimal text and a button for the colour dialog.
 * Setting the property rewrites the text and emits the change signal, while typing stores the
 * colour silently.
 */
#include "editors/ColorEditor.h"

#include "editors/Prompts.h"
#include "properties/ValueText.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

ColorEditor::ColorEditor(QWidget *parent)
    : QWidget(parent), lineEdit_(new QLineEdit(this)), button_(new QPushButton(QStringLiteral("..."), this))
{
    setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lineEdit_);
    layout->addWidget(button_, 0, Qt::AlignRight);
    lineEdit_->setMinimumHeight(height());
    button_->setMinimumHeight(height());
    button_->setMaximumWidth(button_->height());
    connect(button_, &QPushButton::clicked, this, &ColorEditor::chooseColor);
    connect(lineEdit_, &QLineEdit::textEdited, this, &ColorEditor::updateColor);
    setFocusProxy(lineEdit_);
}

void ColorEditor::setColorProperty(const QColor &color)
{
    if (color == color_)
        return;
    color_ = color;
    lineEdit_->setText(colorText(color));
    emit colorPropertyChanged(color);
}

void ColorEditor::chooseColor()
{
    const QColor chosen = Prompts::current()->color(this, color_, tr("Pick a color"));
    // An invalid colour leaves the current one and emits nothing.
    if (chosen.isValid())
        setColorProperty(chosen);
}

void ColorEditor::updateColor(const QString &text)
{
    const QString trimmed = text.trimmed();
    QList<int> numbers;
    // Each pair of digits is one number: FF8000 gives 255, 128 and 0. Reading stops at the first
    // pair that is not hexadecimal.
    for (int i = 0; i < trimmed.size(); i += 2) {
        bool ok = false;
        const int number = trimmed.mid(i, 2).toInt(&ok, 16);
        if (!ok)
            break;
        numbers << number;
    }
    if (numbers.size() < 3)
        return;
    // Opaque when no alpha was typed; after FF800040 this is a fifth number, and the alpha stays
    // 64.
    numbers << 255;
    // Set directly, since setColorProperty would rewrite the text under the cursor.
    color_ = QColor(numbers.at(0), numbers.at(1), numbers.at(2), numbers.at(3));
}

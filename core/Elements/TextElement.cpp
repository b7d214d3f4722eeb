/*
 * Shows text in a label, taken from the initial text or from the bound port. Each value type has
 * its own setValue overload, which formats the value and replaces the label's text. The shown
 * value is kept nowhere but in the label.
 */
#include "Elements/TextElement.h"

#include "Elements/WidgetColors.h"
#include "Ports/InputPort.h"

#include <QLabel>

namespace {

// Horizontal flags take the low five bits and the vertical ones used here bits 5 to 7, so one half
// can be kept while the other changes.
const int kHorizontalMask = 0x1f;
const int kVerticalMask = 0xe0;

} // namespace

TextElement::TextElement()
    : Element(new QLabel)
{
    // A new QLabel is centred vertically; this makes it agree with the Left and Top defaults of
    // the fields.
    label()->setAlignment(Qt::Alignment(Left | Top));
}

Type TextElement::registerType()
{
    return _registerType(Type(QStringLiteral("text"), &staticMetaObject));
}

QString TextElement::type() const
{
    return QStringLiteral("text");
}

QLabel *TextElement::label() const
{
    return static_cast<QLabel *>(widget());
}

InputPortRef TextElement::inputPort() const
{
    return inputPortToRef(inputPort_);
}

void TextElement::setInputPort(const InputPortRef &ref)
{
    // A string, integer or real port drives the text, so the connections
    // are made here; binding without a pair drops those of the old port.
    setInputPortFromRef(inputPort_, ref, nullptr, nullptr);
    // With no port bound the pointer is null, and the connects would have no sender.
    if (inputPort_) {
        connect(inputPort_, qOverload<const QString&>(&InputPort::valueChanged), this,
                qOverload<const QString&>(&TextElement::setValue));
        connect(inputPort_, qOverload<int>(&InputPort::valueChanged), this,
                qOverload<int>(&TextElement::setValue));
        connect(inputPort_, qOverload<qreal>(&InputPort::valueChanged), this,
                qOverload<qreal>(&TextElement::setValue));
    }
}

void TextElement::setFont(const QFont &font)
{
    font_ = font;
    label()->setFont(font);
}

void TextElement::setTextColor(const QColor &color)
{
    textColor_ = color;
    WidgetColors::setRoleColor(label(), label()->foregroundRole(), color);
}

void TextElement::setBackgroundColor(const QColor &color)
{
    backgroundColor_ = color;
    WidgetColors::setBackground(label(), label()->backgroundRole(), color);
}

void TextElement::setInitialText(const QString &text)
{
    if (text == initialText_)
        return;
    initialText_ = text;
    // Replaces whatever the port last showed, as both share the label's text.
    setValue(text);
}

void TextElement::setHorizontalAlignment(HorizontalAlignment alignment)
{
    hAlignment_ = alignment;
    // Left and Top give 1 | 32 = 33; for HCenter the mask keeps 32 and the label gets 4 | 32 = 36.
    const int vertical = int(label()->alignment()) & kVerticalMask;
    label()->setAlignment(Qt::Alignment(int(alignment) | vertical));
}

void TextElement::setVerticalAlignment(VerticalAlignment alignment)
{
    vAlignment_ = alignment;
    const int horizontal = int(label()->alignment()) & kHorizontalMask;
    label()->setAlignment(Qt::Alignment(horizontal | int(alignment)));
}

void TextElement::setValue(int value)
{
    label()->setText(QString::number(value));
}

void TextElement::setValue(qreal value)
{
    // Keeps six significant digits: 0.5 gives 0.5, and 1234567 gives 1.23457e+06.
    label()->setText(QString::number(value, 'g', 6));
}

void TextElement::setValue(const QString &value)
{
    label()->setText(value);
}

/*
 * Connects the element to its ports by signal and slot signatures and shows incoming integers in a
 * label.
 */
#include "TestElement.h"

#include <QLabel>

TestElement::TestElement()
    : Element(new QLabel)
{
}

QString TestElement::type() const
{
    return QStringLiteral("test-element");
}

Type TestElement::registerType()
{
    // The name must equal the one type() returns.
    return _registerType(Type(QStringLiteral("test-element"), &staticMetaObject));
}

void TestElement::setInput(const InputPortRef &ref)
{
    // These signatures are text matched at run time, so renaming show or changing its parameter
    // breaks the connection without a compile error.
    setInputPortFromRef(input_, ref, SIGNAL(valueChanged(int)), SLOT(show(int)));
}

void TestElement::setOutput(const OutputPortRef &ref)
{
    setOutputPortFromRef(output_, ref, SIGNAL(pressed(int)), SLOT(updateValue(int)));
}

void TestElement::show(int value)
{
    shown_ = value;
    ++shownCount_;
    static_cast<QLabel *>(widget())->setNum(value);
}

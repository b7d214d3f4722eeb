/*
 * Fills a combo box with an enumeration's keys and stores each key's number as item data, so that
 * values are matched by number and not by row.
 */
#include "editors/EnumEditor.h"

EnumEditor::EnumEditor(const QMetaEnum &enumerator, QWidget *parent) : QComboBox(parent)
{
    for (int i = 0; i < enumerator.keyCount(); ++i)
        addItem(QString::fromUtf8(enumerator.key(i)), enumerator.value(i));
}

int EnumEditor::value() const
{
    return currentData().toInt();
}

void EnumEditor::setValue(int value)
{
    const int index = findData(value);
    if (index >= 0)
        setCurrentIndex(index);
}

#ifndef DESIGNER_EDITORS_ENUMEDITOR_H
#define DESIGNER_EDITORS_ENUMEDITOR_H

#include <QComboBox>
#include <QMetaEnum>

// Offers the keys of an enumeration; commits through currentIndexChanged.
class EnumEditor : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue USER true)

public:
    EnumEditor(const QMetaEnum &enumerator, QWidget *parent);

    int value() const;
    // A value that no key has leaves the selection.
    void setValue(int value);
};

#endif

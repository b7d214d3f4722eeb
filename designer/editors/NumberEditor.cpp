#include "editors/NumberEditor.h"

#include "editors/NumberList.h"
#include "panelfile/DoubleText.h"

#include "Common/Coord2D.h"

#include <QRegularExpressionValidator>

NumberEditor::NumberEditor(int type, QWidget *parent) : QLineEdit(parent)
{
    setAutoFillBackground(true);
    const QRegularExpression pattern =
        type == QMetaType::Double ? realPattern() : numberListPattern(type == Coord2D::MetaType ? 2 : 1);
    setValidator(new QRegularExpressionValidator(pattern, this));
}

QString NumberEditor::valueText(const QVariant &value)
{
    if (value.userType() == Coord2D::MetaType) {
        const Coord2D point = value.value<Coord2D>();
        return QStringLiteral("%1, %2").arg(point.x()).arg(point.y());
    }
    if (value.userType() == QMetaType::Double)
        return doubleText(value.toDouble());
    return value.toString();
}

QVariant NumberEditor::value() const
{
    return isModified() ? QVariant(text()) : value_;
}

void NumberEditor::setValue(const QVariant &value)
{
    value_ = value;
    setText(valueText(value));
}

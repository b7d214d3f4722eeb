/*
 * Holds a rectangle beside its text of four numbers; text that does not parse leaves the last good
 * rectangle.
 */
#include "editors/GeometryEditor.h"

#include "editors/NumberList.h"
#include "properties/ValueText.h"

GeometryEditor::GeometryEditor(QWidget *parent) : QLineEdit(parent)
{
    setAutoFillBackground(true);
    connect(this, &QLineEdit::textEdited, this, &GeometryEditor::updateGeometry);
}

void GeometryEditor::setGeometryProperty(const QRect &rect)
{
    if (rect == geometry_)
        return;
    geometry_ = rect;
    setText(rectText(rect));
}

void GeometryEditor::updateGeometry(const QString &text)
{
    QList<qint64> numbers;
    if (!parseNumberList(text, 4, &numbers))
        return;
    for (qint64 number : numbers) {
        // The numbers are read with 64 bits: 3000000000 does not survive the cast to int, so the
        // whole text is refused rather than stored as another number.
        if (number != int(number))
            return;
    }
    geometry_ = QRect(int(numbers.at(0)), int(numbers.at(1)), int(numbers.at(2)), int(numbers.at(3)));
}

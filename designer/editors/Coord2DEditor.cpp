/*
 * Holds a point beside its text: setting the point rewrites the text, and typing changes the point
 * when the text parses as two numbers. Until then the last good point stays.
 */
#include "editors/Coord2DEditor.h"

#include "editors/NumberList.h"

Coord2DEditor::Coord2DEditor(QWidget *parent) : QLineEdit(parent)
{
    setAutoFillBackground(true);
    // setPointProperty returns early for a point equal to the initial one, so that one's text is
    // shown here.
    setText(pointText(point_));
    connect(this, &QLineEdit::textEdited, this, &Coord2DEditor::updatePoint);
}

QString Coord2DEditor::pointText(const Coord2D &point)
{
    return QStringLiteral("%1, %2").arg(point.x()).arg(point.y());
}

void Coord2DEditor::setPointProperty(const Coord2D &point)
{
    if (point == point_)
        return;
    point_ = point;
    setText(pointText(point));
}

void Coord2DEditor::updatePoint(const QString &text)
{
    QList<int> numbers;
    if (parseNumberList(text, 2, &numbers))
        point_ = Coord2D(numbers.at(0), numbers.at(1));
}

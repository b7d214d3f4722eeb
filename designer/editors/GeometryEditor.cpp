#include "editors/GeometryEditor.h"

#include "editors/NumberList.h"

GeometryEditor::GeometryEditor(QWidget *parent) : QLineEdit(parent)
{
    setAutoFillBackground(true);
    connect(this, &QLineEdit::textEdited, this, &GeometryEditor::updateGeometry);
}

QString GeometryEditor::toString(const QRect &rect)
{
    return QStringLiteral("%1, %2, %3, %4").arg(rect.left()).arg(rect.top()).arg(rect.width()).arg(rect.height());
}

void GeometryEditor::setGeometryProperty(const QRect &rect)
{
    if (rect == geometry_)
        return;
    geometry_ = rect;
    setText(toString(rect));
}

void GeometryEditor::updateGeometry(const QString &text)
{
    QList<int> numbers;
    if (parseNumberList(text, 4, &numbers))
        geometry_ = QRect(numbers.at(0), numbers.at(1), numbers.at(2), numbers.at(3));
}

#include "editors/NumberEditor.h"

#include "editors/NumberList.h"
#include "properties/ValueText.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include <limits>

namespace {

// The angle of one notch of a mouse wheel, in eighths of a degree.
const int WheelNotch = 120;

} // namespace

NumberEditor::NumberEditor(int type, QWidget *parent) : QLineEdit(parent), type_(type)
{
    setAutoFillBackground(true);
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

bool NumberEditor::stepsNumber() const
{
    return type_ == QMetaType::Int || type_ == QMetaType::Double;
}

void NumberEditor::stepBy(int count)
{
    QVariant next;
    if (type_ == QMetaType::Int) {
        QList<qint64> numbers;
        if (!parseNumberList(text(), 1, &numbers))
            return;
        // Beyond an int is beyond every limit, which the table applies.
        const qint64 number = qBound<qint64>(std::numeric_limits<int>::min(), numbers.first(),
                                             std::numeric_limits<int>::max());
        next = number + count;
    } else {
        double real = 0;
        if (!stepReal(text(), count, &real))
            return;
        next = real;
    }
    setValue(next);
    emit stepped();
}

void NumberEditor::keyPressEvent(QKeyEvent *event)
{
    // A step rather than a move to another row of the table.
    if (stepsNumber() && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        stepBy(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumberEditor::wheelEvent(QWheelEvent *event)
{
    if (!stepsNumber()) {
        QLineEdit::wheelEvent(event);
        return;
    }
    // Fine wheels send parts of a notch: a step once they make one.
    wheelAngle_ += event->angleDelta().y();
    const int notches = wheelAngle_ / WheelNotch;
    wheelAngle_ %= WheelNotch;
    if (notches != 0)
        stepBy(notches);
    event->accept();
}

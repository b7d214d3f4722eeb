#ifndef DESIGNER_EDITORS_NUMBEREDITOR_H
#define DESIGNER_EDITORS_NUMBEREDITOR_H

#include <QLineEdit>
#include <QVariant>

// Edits a number cell: a whole number, a position or a size as "x, y", or a
// real with all its digits. Its value is the cell's value until the text is
// edited, and then the text as typed, whatever it holds: the table reads it,
// brings each number within its limits and refuses, saying why, a text that
// is no such number. Up, Down and the mouse wheel step a whole number or a
// real by one from the number shown (a real as a decimal sum), and the table
// takes that value at once.
class NumberEditor : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY stepped USER true)

public:
    // type: QMetaType::Int, QMetaType::Double or Coord2D::MetaType.
    NumberEditor(int type, QWidget *parent);

    QVariant value() const;
    void setValue(const QVariant &value);

signals:
    // Up, Down or the wheel changed the value, which the table takes at once.
    void stepped();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // A whole number or a real: a position or a size has two numbers.
    bool stepsNumber() const;
    // Nothing while the text is no number, or one that a step cannot change.
    void stepBy(int count);

    int type_;
    QVariant value_;
    // Of the wheel, not yet a whole notch.
    int wheelAngle_ = 0;
};

#endif

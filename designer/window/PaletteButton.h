#ifndef DESIGNER_WINDOW_PALETTEBUTTON_H
#define DESIGNER_WINDOW_PALETTEBUTTON_H

#include "Common/Type.h"

#include <QPushButton>

class QDrag;

// One entry of the element palette: pressing it starts a drag whose plain
// text is the element type's name; it never shows itself pressed or clicks.
class PaletteButton : public QPushButton
{
    Q_OBJECT

public:
    PaletteButton(const QIcon &icon, const QString &text, const Type &type, QWidget *parent = nullptr);

    const Type &type() const { return type_; }

    // Runs a palette drag to its end. Tests install their own to drop the
    // drag's data where they choose; null goes back to QDrag::exec.
    class DragRunner
    {
    public:
        virtual ~DragRunner() = default;
        virtual Qt::DropAction run(QDrag *drag, Qt::DropActions supported) = 0;
    };
    static void setDragRunner(DragRunner *runner);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    Type type_;
};

#endif

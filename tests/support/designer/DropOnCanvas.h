#ifndef LX_TESTS_DROPONCANVAS_H
#define LX_TESTS_DROPONCANVAS_H

#include "window/PaletteButton.h"

#include <QPointF>

class QGraphicsView;

namespace LxTest {

// Drops each palette drag on the canvas view at a scene point, as a user
// releasing the mouse there; installed while the object lives.
class DropOnCanvas : public PaletteButton::DragRunner
{
public:
    explicit DropOnCanvas(QGraphicsView *view) : view_(view) { PaletteButton::setDragRunner(this); }
    ~DropOnCanvas() override { PaletteButton::setDragRunner(nullptr); }

    Qt::DropAction run(QDrag *drag, Qt::DropActions supported) override;

    QPointF target;

private:
    QGraphicsView *view_;
};

} // namespace LxTest

#endif

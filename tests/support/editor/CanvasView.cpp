/*
 * Connects an editing model to a view before showing it, and reads a state's position from its
 * graphic object.
 */
#include "CanvasView.h"

#include "GraphicObjects/GraphicState.h"

namespace OrvTest {

void CanvasView::show(const QSize &size)
{
    view.resize(size);
    view.setFsmManager(&editor.manager);
    view.setHistory(&editor.history);
    view.show();
}

QPointF CanvasView::position(int stateId) const
{
    return editor.manager.getGraphicState(stateId)->pos();
}

} // namespace OrvTest

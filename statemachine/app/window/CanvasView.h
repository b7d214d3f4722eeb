#ifndef ORV_APP_WINDOW_CANVASVIEW_H
#define ORV_APP_WINDOW_CANVASVIEW_H

#include <QGraphicsView>

class FsmManager;

// The canvas of the editor window. The window's form and code name it only
// through this header, so that the full canvas view (zoom, palette drops,
// rubber band) replaces the plain graphics view here alone.
using CanvasView = QGraphicsView;

namespace Canvas {

// Shows the manager's scene in the view and lets the user select and drag
// its states; what the canvas does is owned by the view.
void setUp(CanvasView *view, FsmManager *manager);

// Whether the view has zoom steps; until it has, the zoom actions say that
// zooming is not available.
constexpr bool HasZoom = false;

// Whether an item palette exists that the window can show in its palette
// pane; until it does, the pane says that it is not available.
constexpr bool HasPalette = false;

} // namespace Canvas

#endif

#ifndef ORV_TESTS_CANVASVIEW_H
#define ORV_TESTS_CANVASVIEW_H

#include "EditorFixture.h"
#include "ViewMouse.h"

#include "editor/FsmView.h"

#include <QPointF>
#include <QSize>

namespace OrvTest {

// An editing model on a canvas view, driven by real mouse events on the
// view's viewport. A test loads its machine into editor, then shows the view.
struct CanvasView
{
    void show(const QSize &size);
    QPointF position(int stateId) const;

    EditorFixture editor;
    FsmView view;
    ViewMouse mouse{&view};
    bool loaded = false;
};

} // namespace OrvTest

#endif

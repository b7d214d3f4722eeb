#ifndef ORV_GRAPHICITEMS_EDITORCOMMON_H
#define ORV_GRAPHICITEMS_EDITORCOMMON_H

// Codes shared by the editing model, the canvas items and the editor window.
// They travel as ints (signals, QVariant lists), so they are plain enums.

#include <QMetaType>

// What the History tells the editor window after a push, undo, redo or clear.
enum HistoryAction {
    HistoryAction_Modified = 0,
    HistoryAction_UndoAvailable = 1,
    HistoryAction_RedoAvailable = 2,
    HistoryAction_UndoUnavailable = 3,
    HistoryAction_RedoUnavailable = 4
};
Q_DECLARE_METATYPE(HistoryAction)

// The palette's item kinds.
enum EditorItemId {
    EditorItem_StateMachine = 0,
    EditorItem_InitialState = 1,
    EditorItem_State = 2,
    EditorItem_SuperStateOr = 3,
    EditorItem_SuperStateAnd = 4,
    EditorItem_HistoryState = 5,
    EditorItem_JunctionState = 6
};
Q_DECLARE_METATYPE(EditorItemId)

// Gestures a state item reports to its graphic state.
enum StateItemEvent {
    ItemEvent_ContextMenu = 0, // value: the screen point (QPoint)
    ItemEvent_HighlightOn = 1,
    ItemEvent_HighlightOff = 2,
    ItemEvent_DragStarted = 3,
    ItemEvent_Resized = 4,     // value: the resize point; the resize is over
    ItemEvent_Open = 5         // super states only
};

// The corner dragged in an interactive resize.
enum ResizePoint {
    ResizePoint_TopLeft = 0,
    ResizePoint_TopRight = 1,
    ResizePoint_BottomRight = 2,
    ResizePoint_BottomLeft = 3
};

// The five movable items of a transition; 2 and 4 also name its ends.
enum TransitionItemKind {
    TransitionItem_ActionLabel = 0,
    TransitionItem_GuardLabel = 1,
    TransitionItem_StartPoint = 2,
    TransitionItem_ControlPoint = 3,
    TransitionItem_EndPoint = 4
};

// Gestures a transition item reports to its graphic transition.
enum TransitionItemEvent {
    TransitionEvent_ItemMoved = 0,
    TransitionEvent_StartReleased = 1,
    TransitionEvent_MiddleReleased = 2,
    TransitionEvent_EndReleased = 3,
    TransitionEvent_LabelSelected = 4,
    TransitionEvent_LineSelected = 5,
    TransitionEvent_ContextMenu = 6 // value: the screen point (QPoint)
};

// Stacking of the canvas items.
namespace ZValue {
const double Frame = 0.0;
const double State = 1.0;
const double Label = 2.0;
const double Line = 3.0;
const double Handle = 4.0;
} // namespace ZValue

#endif

#ifndef ORV_GRAPHICOBJECTS_GRAPHICTRANSITION_H
#define ORV_GRAPHICOBJECTS_GRAPHICTRANSITION_H

#include "Common/Common.h"

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <vector>

class ControlPointItem;
class EndPointItem;
class FsmManager;
class GraphicState;
class History;
class LineItem;
class MiddlePointItem;
class QFont;
class QGraphicsItem;
class QGraphicsScene;
class StartPointItem;
class TextItem;
class TransitionData;

// The canvas side of one transition: binds its TransitionData to the six
// items that draw and edit it (the line, three handles, two labels) and
// knows the graphic states at its ends (not owned). The data's points
// follow the items. Owned by FsmManager; owns its items.
class GraphicTransition
{
public:
    // creating: the user is drawing it; its end handle takes the mouse.
    GraphicTransition(TransitionData *data, FsmManager *manager, History *history, QGraphicsScene *scene,
                      bool initial, bool creating);
    ~GraphicTransition();
    GraphicTransition(const GraphicTransition &) = delete;
    GraphicTransition &operator=(const GraphicTransition &) = delete;

    void addToScene();
    void removeFromScene();
    // Grows the scene rectangle (from the origin) to hold the line.
    void fitSceneRect();

    // Items by TransitionItemKind; other kinds do nothing.
    void setItemPosition(int kind, const QPointF &point);
    void saveItemPosition(int kind);
    QPointF savedItemPosition(int kind) const;

    void setStartPoint(const QPointF &point);
    void setMiddlePoint(const QPointF &point);
    void setEndPoint(const QPointF &point);
    QPointF startPoint() const;
    QPointF middlePoint() const;
    QPointF endPoint() const;
    // Where a handle may go on the shown level.
    QPointF boundPoint(const QRectF &rect, const ControlPointItem *handle) const;

    // Null detaches that end.
    void setSourceState(GraphicState *state);
    void setTargetState(GraphicState *state);
    GraphicState *getSourceState() const { return sourceState_; }
    GraphicState *getTargetState() const { return targetState_; }
    bool isInitial() const { return initial_; }
    bool isCreating() const { return creating_; }
    TransitionData *getTransitionData() const { return data_; }
    FsmManager *manager() const { return manager_; }
    // No target, or no source without being initial: drawn dashed.
    bool isIncomplete() const;
    // The connection rules: no transition joins two junctions; an initial
    // transition ends neither at a junction nor at its own super state.
    bool canConnectSource(int stateId) const;
    bool canConnectTarget(int stateId) const;

    int getId() const;
    TransitionPriority getPriority() const;
    void setPriority(const TransitionPriority &priority);
    // Fonts, texts, priority and label visibility again from the data.
    void refresh();
    // Edited values: texts, priority, font and label visibility.
    void applyTransitionData(const TransitionData &values);

    // The top-left corner of a label centred on the middle of the segment
    // from to to, never left of from.
    static QPointF labelPosition(const QPointF &from, const QPointF &to, const QString &text, const QFont &font);
    QPointF defaultGuardPosition() const;
    QPointF defaultActionPosition() const;
    void resetLabelPositions();
    // Where a label (a TransitionItemKind) goes when the line has moved from
    // the points start, control and end to where it stands now: it keeps
    // its place relative to its default one.
    QPointF followingLabelPosition(int kind, const QPointF &start, const QPointF &control,
                                   const QPointF &end) const;

    void setError(bool error);
    void setCurrent(bool current);
    void setLabelsCurrent(bool current);
    void setHandlesVisible(bool visible);
    bool handlesVisible() const;
    bool isSelected() const;
    void disableSelection();
    void enableSelection();
    bool isSelectable() const { return selectable_; }

    // A gesture reported by one of the items (a TransitionItemEvent).
    void onItemEvent(int event, const QVariant &value);
    // The transition's menu at a screen point: cut, copy, paste, edit.
    void showContextMenu(const QPoint &screenPos);
    // Runs the preferences dialog; an accepted edit is one undoable step.
    void editPreferences();

    LineItem *lineItem() const { return line_; }
    StartPointItem *startHandle() const { return startHandle_; }
    MiddlePointItem *middleHandle() const { return middleHandle_; }
    EndPointItem *endHandle() const { return endHandle_; }
    TextItem *guardLabel() const { return guardLabel_; }
    TextItem *actionLabel() const { return actionLabel_; }

private:
    static bool isJunction(const GraphicState *state);
    // The lock of the line and the labels.
    void setSelectable(bool selectable);
    // The items in their scene order: handles, line, action and guard label.
    std::vector<QGraphicsItem *> items() const;
    // The item of a TransitionItemKind; null for other kinds.
    QGraphicsItem *item(int kind) const;
    // The saved position of a TransitionItemKind; null for other kinds.
    static QPointF GraphicTransition::*savedPosition(int kind);
    // An item's move written back into the data.
    void itemMoved(int kind);
    // The gestures, turned into commands.
    void middlePointReleased(const QPointF &oldPos, const QPointF &newPos);
    void startPointReleased(const QPointF &oldPos, const QPointF &newPos, int stateId);
    void endPointReleased(const QPointF &oldPos, const QPointF &newPos, int stateId);
    void finishDrawing(const QPointF &newPos, int stateId);

    TransitionData *data_;
    FsmManager *manager_;
    History *history_;
    QGraphicsScene *scene_;
    StartPointItem *startHandle_;
    MiddlePointItem *middleHandle_;
    EndPointItem *endHandle_;
    LineItem *line_;
    TextItem *guardLabel_;
    TextItem *actionLabel_;
    GraphicState *sourceState_ = nullptr;
    GraphicState *targetState_ = nullptr;
    bool creating_;
    bool initial_;
    QPointF savedStartPosition_;
    QPointF savedMiddlePosition_;
    QPointF savedEndPosition_;
    QPointF savedGuardPosition_;
    QPointF savedActionPosition_;
    // Where the initial state's stored position lies from the start point,
    // as loaded: it follows the start.
    QPointF initialStateOffset_;
    bool selectable_ = true;
};

#endif

#ifndef ORV_GRAPHICOBJECTS_GRAPHICTRANSITION_H
#define ORV_GRAPHICOBJECTS_GRAPHICTRANSITION_H

#include "Common/Common.h"

#include <QPointF>
#include <QVariant>

class FsmManager;
class GraphicState;
class History;
class LineItem;
class QGraphicsScene;
class TransitionData;

// The canvas side of one transition: binds its TransitionData to the items
// that draw it and knows the graphic states at its ends (not owned). The
// data's points follow the items. Owned by FsmManager; owns its items.
class GraphicTransition
{
public:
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

    // Null detaches that end.
    void setSourceState(GraphicState *state);
    void setTargetState(GraphicState *state);
    GraphicState *getSourceState() const { return sourceState_; }
    GraphicState *getTargetState() const { return targetState_; }
    bool isInitial() const { return initial_; }
    bool isCreating() const { return creating_; }
    TransitionData *getTransitionData() const { return data_; }
    // No target, or no source without being initial: drawn dashed.
    bool isIncomplete() const;

    int getId() const;
    TransitionPriority getPriority() const;
    void setPriority(const TransitionPriority &priority);
    // Font and priority again from the data.
    void refresh();
    // Edited values: texts, priority, font and label visibility.
    void applyTransitionData(const TransitionData &values);

    void setError(bool error);
    void setCurrent(bool current);
    void setHandlesVisible(bool visible);
    bool handlesVisible() const { return handlesVisible_; }
    bool isSelected() const;
    void disableSelection();
    void enableSelection();
    bool isSelectable() const { return selectable_; }

    // A gesture reported by one of the items (a TransitionItemEvent).
    void onItemEvent(int event, const QVariant &value);

    LineItem *lineItem() const { return line_; }

private:
    TransitionData *data_;
    FsmManager *manager_;
    History *history_;
    QGraphicsScene *scene_;
    LineItem *line_;
    GraphicState *sourceState_ = nullptr;
    GraphicState *targetState_ = nullptr;
    bool creating_;
    bool initial_;
    QPointF savedStartPosition_;
    QPointF savedMiddlePosition_;
    QPointF savedEndPosition_;
    bool selectable_ = true;
    bool handlesVisible_ = false;
};

#endif

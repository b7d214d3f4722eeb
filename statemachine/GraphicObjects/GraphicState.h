#ifndef ORV_GRAPHICOBJECTS_GRAPHICSTATE_H
#define ORV_GRAPHICOBJECTS_GRAPHICSTATE_H

#include "editor/StateCommands.h"

#include <QPoint>
#include <QPointF>
#include <QVariant>

#include <memory>
#include <vector>

class CompositeCommand;
class FsmManager;
class GraphicTransition;
class History;
class LinePoints;
class QGraphicsScene;
class StateData;
class StateItem;

// The editor side of one drawn state: binds its StateData to the item that
// draws it, keeps the transitions attached to it, and turns the gestures its
// item reports into commands. Owned by FsmManager; owns its items.
class GraphicState
{
public:
    GraphicState(StateData *data, FsmManager *manager, History *history, QGraphicsScene *scene);
    virtual ~GraphicState() = 0;
    GraphicState(const GraphicState &) = delete;
    GraphicState &operator=(const GraphicState &) = delete;

    virtual int outgoingTransitionsCount() const;
    virtual void setError(bool error);
    virtual void setCurrent(bool current);
    virtual void addIncomingTransition(GraphicTransition *transition);
    virtual void addOutgoingTransition(GraphicTransition *transition);
    virtual void removeIncomingTransition(int transitionId);
    virtual void removeOutgoingTransition(int transitionId);
    // Grows the state by (dw, dh) from a corner; the opposite corner stays.
    virtual void resize(int resizeType, double dw, double dh);
    // Edited preferences: size (from the bottom-right corner), texts,
    // priority and font; id, type, position and radius stay.
    virtual void applyStateData(const StateData *values);
    // What a resize changes, as the model holds it; setting it gives back
    // exactly those values (the attached ends stay where they are).
    StateGeometry geometry() const;
    virtual void setGeometry(const StateGeometry &geometry);
    virtual void fitSceneRect();
    virtual void onItemEvent(int event, const QVariant &value);
    // Where a transition end dropped at p attaches.
    virtual QPointF attachPoint(const QPointF &p, GraphicTransition *transition, bool isEnd);
    virtual void attachIncomingTransition(GraphicTransition *transition);
    virtual void attachOutgoingTransition(GraphicTransition *transition);
    // Priorities of the outgoing transitions, each change one child of cmd
    // applied at once but not executed: the transition gives up its
    // priority and the higher ones move down by one.
    virtual void releaseOutgoingPriority(int transitionId, CompositeCommand *cmd);
    // Renumbers around a priority moved from one value to another; the
    // caller gives the moved transition its new priority.
    virtual void shiftOutgoingPriorities(int from, int to, CompositeCommand *cmd);
    virtual void disableSelection();
    virtual void enableSelection();
    // Moves the attached ends by offset; with all false, selected
    // transitions are skipped (a drag of the selection moves them itself).
    virtual void moveTransitionEnds(const QPointF &offset, bool all);
    // Remembers where the attached ends are: the old positions of the
    // moves that may follow.
    void saveTransitionEnds();

    // The context menu at a screen point: cut, copy, paste, preferences.
    // Nothing while the diagram is locked.
    void showContextMenu(const QPoint &screenPoint);
    // The preferences dialog; an accepted edit is one undoable step.
    void editPreferences();

    void removeFromScene();
    void addToScene();
    bool isSelected() const;
    // Every attached transition loses this state as its end.
    virtual void detachTransitions();
    // The item position that puts the item's rectangle where the level allows.
    QPointF placeAt(const QPointF &p);
    QPointF pos() const;
    void storePosition(const QPointF &p);
    void moveBy(const QPointF &offset);
    void moveTo(const QPointF &position);
    void savePosition();
    QPointF savedPosition() const { return savedPosition_; }
    void beginTransition(const QPointF &scenePoint);
    // Not executed; the caller owns it.
    ResizeStateCommand *createResizeCommand(int resizeType, double dw, double dh);
    // A resize by the mouse from a corner, which the item applies step by
    // step: begun at the press, finished at the release as one step with
    // the moves of the lines' points and the labels that follow them; a
    // size that came back to where it was gives back every value exactly,
    // as no step.
    void beginResize();
    void finishResize(int corner);
    // The moves of the attached ends since they were saved last, as
    // commands not executed (the ends have moved already); null when there
    // are none. Selected transitions are skipped unless all is set.
    CompositeCommand *createMoveTransitionsCommand(bool all);
    void releaseAllOutgoingPriorities(CompositeCommand *cmd);
    // Where a border point s goes when the state grows by (dw, dh), in item
    // coordinates: placeEndOnResize, a centre line going to the centre.
    QPointF scaledBorderPoint(const QPointF &s, double dw, double dh) const;
    int openSuperStateType() const;

    StateData *stateData() const { return data_; }
    StateItem *item() const { return item_; }
    int id() const;
    const std::vector<GraphicTransition *> &incomingTransitions() const { return incomingTransitions_; }
    const std::vector<GraphicTransition *> &outgoingTransitions() const { return outgoingTransitions_; }
    bool isSelectable() const { return selectable_; }

protected:
    // Creates nothing: the concrete class creates item_ and calls this.
    void setUpItem(StateItem *item);
    // Removes the first transition with the id from list.
    static void removeTransition(std::vector<GraphicTransition *> &list, int transitionId);
    // The base rules of the priority operations on a list of transitions.
    static void releasePriority(const std::vector<GraphicTransition *> &list, int transitionId, CompositeCommand *cmd);
    static void shiftPriorities(const std::vector<GraphicTransition *> &list, int from, int to, CompositeCommand *cmd);
    // The selectable flag of item_ follows selectable_.
    void setItemSelectable(bool selectable);

    StateData *data_;
    FsmManager *manager_;
    History *history_;
    QGraphicsScene *scene_;
    StateItem *item_ = nullptr;
    QPointF savedPosition_;
    StateGeometry resizeStart_;
    std::unique_ptr<LinePoints> resizeLines_;
    std::vector<GraphicTransition *> incomingTransitions_;
    std::vector<GraphicTransition *> outgoingTransitions_;
    bool selectable_ = true;
};

#endif

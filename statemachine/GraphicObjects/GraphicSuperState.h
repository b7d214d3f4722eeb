#ifndef ORV_GRAPHICOBJECTS_GRAPHICSUPERSTATE_H
#define ORV_GRAPHICOBJECTS_GRAPHICSUPERSTATE_H

#include "GraphicObjects/GraphicState.h"

class ExternalStateItem;
class StateItem;

// An OR or AND super state: a closed box on the level that holds it, and a
// frame around its content while that content is the actual level ("shown
// open"). Transitions of the content attached to the super state attach to
// the frame and live in their own lists; every operation goes to the
// closed item and its lists or to the frame and its lists accordingly.
class GraphicSuperState : public GraphicState
{
public:
    GraphicSuperState(StateData *data, FsmManager *manager, History *history, QGraphicsScene *scene);
    ~GraphicSuperState() override;

    int outgoingTransitionsCount() const override;
    void setError(bool error) override;
    void setCurrent(bool current) override;
    void addIncomingTransition(GraphicTransition *transition) override;
    void addOutgoingTransition(GraphicTransition *transition) override;
    void removeIncomingTransition(int transitionId) override;
    void removeOutgoingTransition(int transitionId) override;
    // Shown open: the frame grows or shrinks at its right and bottom sides,
    // and the ends on the frame follow.
    void resize(int resizeType, double dw, double dh) override;
    void applyStateData(const StateData *values) override;
    void setGeometry(const StateGeometry &geometry) override;
    void fitSceneRect() override;
    void onItemEvent(int event, const QVariant &value) override;
    QPointF attachPoint(const QPointF &p, GraphicTransition *transition, bool isEnd) override;
    void releaseOutgoingPriority(int transitionId, CompositeCommand *cmd) override;
    void shiftOutgoingPriorities(int from, int to, CompositeCommand *cmd) override;
    void detachTransitions() override;

    // The frame follows the content level onto and off the scene.
    void removeFrameFromScene();
    void addFrameToScene();
    void fitSceneToFrame();
    // Where a point s of the frame goes when the frame grows by (dw, dh) at
    // its right and bottom sides: placeEndOnResize, a centre line staying.
    QPointF scaledFramePoint(const QPointF &s, double dw, double dh) const;

    ExternalStateItem *frameItem() const { return frameItem_; }
    // Whether this super state's content is the level operations act on.
    bool isShownOpen() const;
    // Whether its content is what the canvas really shows.
    bool isShown() const;
    bool isResizing() const { return resizing_; }
    double frameWidth() const;
    double frameHeight() const;
    const std::vector<GraphicTransition *> &frameIncomingTransitions() const { return frameIncomingTransitions_; }
    const std::vector<GraphicTransition *> &frameOutgoingTransitions() const { return frameOutgoingTransitions_; }

protected:
    StateItem *currentItem() const;
    std::vector<GraphicTransition *> &currentIncomingTransitions();
    std::vector<GraphicTransition *> &currentOutgoingTransitions();
    const std::vector<GraphicTransition *> &currentOutgoingTransitions() const;

    ExternalStateItem *frameItem_ = nullptr; // made by the subclass
    std::vector<GraphicTransition *> frameIncomingTransitions_;
    std::vector<GraphicTransition *> frameOutgoingTransitions_;
    bool resizing_ = false;
};

#endif

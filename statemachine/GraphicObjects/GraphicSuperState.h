#ifndef ORV_GRAPHICOBJECTS_GRAPHICSUPERSTATE_H
#define ORV_GRAPHICOBJECTS_GRAPHICSUPERSTATE_H

#include "GraphicObjects/GraphicState.h"

class ExternalStateItem;

// An OR or AND super state: a closed box on the level that holds it, and a
// frame around its content while that content is shown.
class GraphicSuperState : public GraphicState
{
public:
    GraphicSuperState(StateData *data, FsmManager *manager, History *history, QGraphicsScene *scene);
    ~GraphicSuperState() override;

    void onItemEvent(int event, const QVariant &value) override;

    // The frame follows the content level onto and off the scene.
    void removeFrameFromScene();
    void addFrameToScene();
    void fitSceneToFrame();

    ExternalStateItem *frameItem() const { return frameItem_; }
    // Whether this super state's content is the level operations act on.
    bool isShownOpen() const;

protected:
    ExternalStateItem *frameItem_ = nullptr; // made by the subclass
    std::vector<GraphicTransition *> frameIncomingTransitions_;
    std::vector<GraphicTransition *> frameOutgoingTransitions_;
    bool resizing_ = false;
};

#endif

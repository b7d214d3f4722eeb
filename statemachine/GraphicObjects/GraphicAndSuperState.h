#ifndef ORV_GRAPHICOBJECTS_GRAPHICANDSUPERSTATE_H
#define ORV_GRAPHICOBJECTS_GRAPHICANDSUPERSTATE_H

#include "Common/Common.h"
#include "GraphicObjects/GraphicSuperState.h"

#include <vector>

class AddStateCommand;

// An AND super state, whose content is its concurrent regions: one column
// of the frame per region, in the order of their priorities 1 to n from the
// left, each region centred in its column. Adding, removing and reordering
// regions keeps that layout; the operations below append the commands that
// do it to a composite and execute none of them.
class GraphicAndSuperState : public GraphicSuperState
{
public:
    GraphicAndSuperState(StateData *data, FsmManager *manager, History *history, QGraphicsScene *scene);
    ~GraphicAndSuperState() override;

    // Ascending id.
    void getRegions(std::vector<StateData *> &regions) const;
    StateData *findRegion(const StateId &id) const;
    int regionCount() const;

    // A new region of a state type with its priority, at a scene point.
    AddStateCommand *createRegionCommand(int id, int type, int priority, const QPointF &position);
    // A new region with the id in the rightmost column.
    void addRegion(int id, int type, CompositeCommand *cmd);
    // The region with the priority is gone already: the others close the
    // gap. Their priorities change in the data at once.
    void removeRegion(int priority, CompositeCommand *cmd);
    // The edited values of one region with its new priority; the priorities
    // of all regions change in the data at once.
    void changeRegionPriority(const StateData *values, CompositeCommand *cmd);

private:
    // For n regions, the frame's new width (appended as a resize at its
    // right side) and the column centres by priority.
    std::map<int, QPointF> layOut(int n, CompositeCommand *cmd);
    // A move of the region to the column's x, when it is not there.
    void moveToColumn(const StateData *region, const QPointF &centre, CompositeCommand *cmd);
};

#endif

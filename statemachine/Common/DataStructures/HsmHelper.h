#ifndef ORV_COMMON_DATASTRUCTURES_HSMHELPER_H
#define ORV_COMMON_DATASTRUCTURES_HSMHELPER_H

#include <set>
#include <vector>

class StateData;
class StateMachineData;
class TopStateData;

// Figures of a machine's state tree that the model does not store: the states
// that generated code numbers, in tree order, the nesting depth, the largest
// number of states active at once, the OR super state count and whether the
// machine is flat. Computed on the first query and cached: build one for one
// pass over a tree that does not change meanwhile.
class HsmHelper
{
public:
    struct Analysis
    {
        // Each level's own states in id order, then the subtrees of its super
        // states in id order; no initial or history states, no root.
        std::vector<const StateData *> states;
        std::set<const StateData *> listed; // what states already holds
        int maxDepth = 0;
        int maxTreeSize = 0;   // sizes the state stack of target code
        int orStateCount = 0;  // below the root
        bool valid = false;    // holds a finished analysis of the current root
        bool flat = false;     // no listed super state
    };

    explicit HsmHelper(TopStateData *root);
    ~HsmHelper();
    HsmHelper(const HsmHelper &) = delete;
    HsmHelper &operator=(const HsmHelper &) = delete;

    // A different root drops the cached analysis.
    void setTopState(TopStateData *root);

    // Owned by the helper; the empty record when there is no root.
    Analysis *analysis();
    bool isFlat();
    int maxDepth();
    int maxTreeSize();
    int orStateCount();

private:
    void analyse();
    static int subtreeDepth(const StateData *state);
    static int treeSize(const StateData *state);
    static void collectStates(const StateMachineData *level, Analysis &analysis, int &orStateCount);

    TopStateData *root_ = nullptr;
    Analysis *analysis_;
};

#endif

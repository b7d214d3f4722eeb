/*
 * Walks the state tree below the top state and caches what it finds in one Analysis record. With a
 * root set, queries go through analysis, which runs analyse when the record is not valid;
 * setTopState invalidates it for a different root. analyse takes the depth and stack size from two
 * recursive functions, then refills the state list and derives flatness from it. All descent goes
 * through childLevel and statesOf, which turn a missing level into an empty list.
 */
#include "Common/DataStructures/HsmHelper.h"

#include "Common/Assert.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/TopStateData.h"

#include <algorithm>

namespace {

// The level inside an OR or AND super state; null for every other state.
const StateMachineData *childLevel(const StateData *state)
{
    if (!state->isSuperState())
        return nullptr;
    const auto *superState = dynamic_cast<const SuperStateData *>(state);
    return superState ? superState->stateMachine() : nullptr;
}

std::vector<const StateData *> statesOf(const StateMachineData *level)
{
    std::vector<const StateData *> states;
    if (level)
        level->getStates(states);
    return states;
}

} // namespace

HsmHelper::HsmHelper(TopStateData *root)
    : analysis_(new Analysis)
{
    setTopState(root);
}

HsmHelper::~HsmHelper()
{
    delete analysis_;
}

void HsmHelper::setTopState(TopStateData *root)
{
    if (root == root_)
        return;
    root_ = root;
    analysis_->valid = false;
}

HsmHelper::Analysis *HsmHelper::analysis()
{
    if (root_ && !analysis_->valid)
        analyse();
    return analysis_;
}

bool HsmHelper::isFlat()
{
    return analysis()->flat;
}

int HsmHelper::maxDepth()
{
    return root_ ? analysis()->maxDepth : 0;
}

int HsmHelper::maxTreeSize()
{
    return root_ ? analysis()->maxTreeSize : 0;
}

int HsmHelper::orStateCount()
{
    return root_ ? analysis()->orStateCount : 0;
}

int HsmHelper::subtreeDepth(const StateData *state)
{
    int depth = 0;
    // A regular state gives 0 and a super state holding only regular states gives 1; analyse adds
    // 1 for the top level, so such a machine has depth 2. Pseudo states count here too.
    for (const StateData *child : statesOf(childLevel(state)))
        depth = std::max(depth, subtreeDepth(child) + 1);
    return depth;
}

int HsmHelper::treeSize(const StateData *state)
{
    switch (state->type()) {
    case StateData::Regular:
        return 1;
    case StateData::SuperOr: {
        // One active child at a time: the largest one.
        const StateMachineData *smd = childLevel(state);
        ORV_ASSERT(smd);
        int size = 0;
        // The added 1 is the super state itself: an OR with one regular child gives 2. With only
        // an initial state inside it gives 0 + 1 = 1, and an empty OR gives 0.
        for (const StateData *child : statesOf(smd))
            size = std::max(size, treeSize(child) + 1);
        return size;
    }
    case StateData::SuperAnd: {
        // Every region is active at once.
        const StateMachineData *smd = childLevel(state);
        ORV_ASSERT(smd);
        // Starts with the AND state itself, so two regular regions give 1 + 1 + 1 = 3.
        int size = 1;
        for (const StateData *child : statesOf(smd))
            size += treeSize(child);
        return size;
    }
    default: // pseudo states are never active
        return 0;
    }
}

void HsmHelper::collectStates(const StateMachineData *level, Analysis &analysis, int &orStateCount)
{
    const std::vector<const StateData *> states = statesOf(level);
    for (const StateData *state : states) {
        if (state->type() == StateData::Initial || state->type() == StateData::History)
            continue;
        if (analysis.listed.insert(state).second)
            analysis.states.push_back(state);
    }
    // Recursing in the first loop would put a subtree between siblings and change the order of the
    // list.
    for (const StateData *state : states) {
        if (state->type() == StateData::SuperOr)
            ++orStateCount;
        if (state->isSuperState())
            collectStates(childLevel(state), analysis, orStateCount);
    }
}

void HsmHelper::analyse()
{
    const std::vector<const StateData *> topStates = statesOf(root_->stateMachine());
    analysis_->maxDepth = 0;
    analysis_->maxTreeSize = 0;
    for (const StateData *state : topStates) {
        analysis_->maxDepth = std::max(analysis_->maxDepth, subtreeDepth(state) + 1);
        analysis_->maxTreeSize = std::max(analysis_->maxTreeSize, treeSize(state));
    }

    analysis_->states.clear();
    analysis_->listed.clear();
    analysis_->orStateCount = 0;
    collectStates(root_->stateMachine(), *analysis_, analysis_->orStateCount);

    // An empty list counts as flat. The skipped initial and history states cannot change the
    // result, since neither is a super state.
    analysis_->flat = std::none_of(analysis_->states.begin(), analysis_->states.end(),
                                   [](const StateData *state) { return state->isSuperState(); });
    analysis_->valid = true;
}

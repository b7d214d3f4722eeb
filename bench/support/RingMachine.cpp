/*
 * Builds a state machine of a chosen size in memory, as a load for benchmarks. One builder creates
 * the states and transitions of every level and numbers them from a single counter. The flat form
 * is one ring at the top level; the nested form fills each super state with its own ring and then
 * links the super states into an outer ring. Guards and actions are plain text that refers to the
 * inputs and output by name, so those names must stay the same in both places. A model call that
 * fails ends the program through qFatal.
 */
#include "RingMachine.h"

#include "Common/DataModel.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"

#include <QtGlobal>

#include <string>
#include <vector>

namespace {

class Builder
{
public:
    StateData *addState(StateMachineData *level, int type, const std::string &name)
    {
        // Super states need the derived class, because ringMachine casts them to SuperStateData to
        // reach their inner machine.
        StateData *state = type == StateData::SuperOr ? new SuperStateData : new StateData;
        state->setType(type);
        state->setId(nextId_++);
        state->setName(name);
        if (!level->addState(state))
            qFatal("cannot add state %s", name.c_str());
        return state;
    }

    void addTransition(StateMachineData *level, StateData *source, StateData *destination, const std::string &guard)
    {
        auto *transition = new TransitionData;
        const int id = nextId_++;
        transition->setId(id);
        // Taken before connectSource, so the count covers only transitions that already leave the
        // source. Each state built here has one outgoing transition, which gets priority 0.
        transition->setPriority(TransitionPriority(static_cast<int>(source->outgoing().size())));
        transition->setGuard(guard);
        // The transition joins the level first, since both connect calls find it by its id.
        if (!level->addTransition(transition) || !level->connectSource(id, source->id()) ||
            !level->connectDestination(id, destination->id()))
            qFatal("cannot add transition %d", id);
    }

    // An initial state and a ring of count states moving on guard.
    void addRing(StateMachineData *level, int count, const std::string &prefix, const std::string &guard)
    {
        StateData *initial = addState(level, StateData::Initial, "I" + prefix);
        std::vector<StateData *> ring;
        for (int j = 0; j < count; ++j) {
            ring.push_back(addState(level, StateData::Regular, "R" + prefix + "_" + std::to_string(j)));
            ring.back()->setEntryAction("Out(count) = Out(count) + 1;");
        }
        // ring.front() needs a ring with at least one state, so count must be 1 or more.
        addTransition(level, initial, ring.front(), "");
        // The modulo closes the ring: with 3 states the moves are 0 to 1, 1 to 2 and 2 to 0; a
        // single state gets a transition to itself.
        for (int j = 0; j < count; ++j)
            addTransition(level, ring[j], ring[(j + 1) % count], guard);
    }

private:
    int nextId_ = 0;
};

} // namespace

std::unique_ptr<TopStateData> ringMachine(int outer, int inner)
{
    Builder builder;
    auto top = std::make_unique<TopStateData>("Big");
    top->dataModel()->inputs_.add(1, 2, "tick");
    top->dataModel()->inputs_.add(1, 2, "next");
    top->dataModel()->outputs_.add(1, 2, "count");
    StateMachineData *topLevel = top->stateMachine();
    // ringMachine(0, 3) gives states 0 to 3, the initial one first, and transitions 4 to 7.
    if (outer == 0) {
        builder.addRing(topLevel, inner, "", "In(tick) == 1");
        return top;
    }
    StateData *initial = builder.addState(topLevel, StateData::Initial, "I");
    std::vector<StateData *> supers;
    // Ids run depth first: in ringMachine(2, 3) the first super state is 1, its inner states are 2
    // to 5, its transitions 6 to 9, and the second super state is 10.
    for (int i = 0; i < outer; ++i) {
        StateData *super = builder.addState(topLevel, StateData::SuperOr, "O" + std::to_string(i));
        super->setEntryAction("Out(count) = Out(count) + 1;");
        builder.addRing(static_cast<SuperStateData *>(super)->stateMachine(), inner, std::to_string(i),
                        "In(tick) == 1");
        supers.push_back(super);
    }
    builder.addTransition(topLevel, initial, supers.front(), "");
    for (int i = 0; i < outer; ++i)
        builder.addTransition(topLevel, supers[i], supers[(i + 1) % outer], "In(next) == 1");
    return top;
}

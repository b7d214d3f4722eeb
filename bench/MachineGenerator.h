/*
 * Fills a TopStateData with a requested number of states and transitions, identical on every run
 * because nothing in it is random. generate() places the states from the top level down and only
 * then draws the transitions, since a ring picks its ends from the states already on its level.
 * Two running counters serve as both ids and totals, so the lowest levels receive whatever the
 * upper ones left of the requested numbers. One generator builds one machine, because the counters
 * are not reset. An addition or connection that a level refuses aborts the program instead of
 * yielding a smaller machine.
 */
#ifndef ORV_BENCH_MACHINEGENERATOR_H
#define ORV_BENCH_MACHINEGENERATOR_H

#include "Common/DataModel.h"
#include "Common/DataStructures/LocalDataModel.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/SuperStateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// A large machine of three levels: TopSuperStates super states on the top
// level, each holding an initial state and SecondSuperStates super states,
// which hold the plain states; transitions run round the states of each
// level. States and transitions carry texts and drawing data like drawn
// ones.
class MachineGenerator
{
public:
    static const int TopSuperStates = 10;   // level 1
    static const int SecondSuperStates = 9; // per level-1 super state, beside an initial state

    MachineGenerator(int stateCount, int transitionCount)
        : stateCount_(stateCount), transitionCount_(transitionCount)
    {
    }

    // The caller owns the returned machine.
    TopStateData *generate()
    {
        auto top = std::make_unique<TopStateData>("Large");
        DataModel *model = top->dataModel();
        // Eight of each, numbered 0 to 7, so that the names in the generated actions, guards and
        // events exist; connectRing() cycles through ev0 to ev7 with i % 8.
        for (int i = 0; i < 8; ++i) {
            model->inputs_.add(1, i % 7, "in" + std::to_string(i));
            model->outputs_.add(i % 3 + 1, i % 7, "out" + std::to_string(i));
            model->localVariables_.add(1, 6, "var" + std::to_string(i));
            model->inputEvents_.add(1, 3, "ev" + std::to_string(i));
        }

        // Three levels: super states of super states of plain states.
        std::vector<SuperStateData *> second;
        for (int i = 0; i < TopSuperStates; ++i) {
            SuperStateData *first = addSuper(top->stateMachine());
            addState(first->stateMachine(), StateData::Initial);
            for (int j = 0; j < SecondSuperStates; ++j)
                second.push_back(addSuper(first->stateMachine()));
        }
        // The upper levels took 10 * (1 + 1 + 9) = 110 states. Of 5000, 4890 remain for 90 super
        // states: 54 each, and one more for the first 30.
        const int leaves = stateCount_ - states_;
        for (std::size_t i = 0; i < second.size(); ++i) {
            const int count = leaves / int(second.size()) + (int(i) < leaves % int(second.size()) ? 1 : 0);
            // The initial state counts as one of the share, hence the loop from 1. It is added
            // even when the share is zero, so a machine never has fewer than 200 states.
            addState(second[i]->stateMachine(), StateData::Initial);
            for (int k = 1; k < count; ++k)
                addState(second[i]->stateMachine(), StateData::Regular);
        }

        // Rings in the upper levels, the rest spread over the lowest levels.
        connectRing(top->stateMachine(), TopSuperStates);
        // One more than the super states, for the initial state beside them, so each ring closes
        // after exactly one lap.
        for (SuperStateData *first : levelSupers(top->stateMachine()))
            connectRing(first->stateMachine(), SecondSuperStates + 1);
        int left = transitionCount_ - transitions_;
        for (std::size_t i = 0; i < second.size(); ++i) {
            // Dividing by the levels still to come uses up the total exactly. With 4000
            // transitions 3890 are left here: the first 70 levels get 43 and the last 20 get 44.
            const int count = left / int(second.size() - i);
            connectRing(second[i]->stateMachine(), count);
            left -= count;
        }
        return top.release();
    }

    // Meaningful after generate(); for small requests these exceed the requested numbers.
    int states() const { return states_; }
    int transitions() const { return transitions_; }

private:
    void addState(StateMachineData *level, int type, StateData *state = nullptr)
    {
        if (!state)
            state = new StateData;
        // Counting first makes ids start at 1 and stay unique across all levels.
        ++states_;
        state->setId(StateId(states_));
        state->setType(type);
        state->setName("State" + std::to_string(states_));
        state->setEntryAction("Out(out1)(0) = In(in2) * 2.5;\nVar(var3) = 0;");
        // The two remainders spread the states over 40 columns and 17 rows; state 41 lands in
        // column 1, row 7.
        state->hmi().x = 12.5 * (states_ % 40);
        state->hmi().y = 100.0 / 3.0 * (states_ % 17);
        state->hmi().width = 144;
        state->hmi().height = 80;
        state->hmi().radius = 8;
        if (!level->addState(state))
            std::abort();
    }

    SuperStateData *addSuper(StateMachineData *level)
    {
        auto *state = new SuperStateData;
        addState(level, StateData::SuperOr, state);
        state->superHmi().width = 576;
        state->superHmi().height = 320;
        // addState() has already advanced states_, so the variable carries this state's own id.
        state->localDataModel()->variables.add(1, 2, "local" + std::to_string(states_));
        return state;
    }

    static std::vector<SuperStateData *> levelSupers(StateMachineData *level)
    {
        std::vector<StateData *> states;
        level->getStates(states);
        std::vector<SuperStateData *> supers;
        for (StateData *state : states) {
            // The cast relies on addSuper() being the only place that gives a state a super state
            // type.
            if (state->isSuperState())
                supers.push_back(static_cast<SuperStateData *>(state));
        }
        return supers;
    }

    // count transitions between the states of level, walking round them.
    void connectRing(StateMachineData *level, int count)
    {
        std::vector<StateData *> states;
        level->getStates(states);
        const int n = int(states.size());
        for (int i = 0; i < count; ++i) {
            auto *transition = new TransitionData;
            transition->setId(TransitionId(++transitions_));
            transition->setEvents("ev" + std::to_string(i % 8));
            transition->setGuard("In(in1) > " + std::to_string(i % 100) + " && Var(var2) < 3");
            transition->setAction("Out(out0) = 1;");
            transition->setPriority(TransitionPriority(i % 3 + 1));
            transition->hmi().startPoint = QPointF(i * 0.5, i * 0.25);
            transition->hmi().endPoint = QPointF(i * 1.5, 7.75);
            transition->hmi().controlPoint = QPointF(i / 3.0, 11);
            transition->hmi().visible = true;
            if (!level->addTransition(transition))
                std::abort();
            // Needs at least one state on the level if count is above zero. Each further lap
            // reaches one state further: with n = 21, i = 0 joins 0 to 1, i = 20 joins 20 to 0,
            // and i = 21 joins 0 to 2.
            const StateData *source = states[i % n];
            const StateData *target = states[(i + 1 + i / n) % n];
            if (!level->connectSource(transition->id(), source->id())
                || !level->connectDestination(transition->id(), target->id()))
                std::abort();
        }
    }

    int stateCount_;
    int transitionCount_;
    int states_ = 0;
    int transitions_ = 0;
};

#endif

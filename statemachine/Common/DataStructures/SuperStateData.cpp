#include "Common/DataStructures/SuperStateData.h"

#include "Common/DataStructures/LocalDataModel.h"
#include "Common/DataStructures/StateMachineData.h"

SuperStateData::SuperStateData()
    : SuperStateData(nullptr)
{
}

SuperStateData::SuperStateData(StateMachineData *level)
    : stateMachine_(level ? level : new StateMachineData)
    , localDataModel_(new LocalDataModel)
{
    stateMachine_->setOwner(this);
}

SuperStateData::~SuperStateData()
{
    delete stateMachine_;
    delete localDataModel_;
}

void SuperStateData::setLocalDataModel(LocalDataModel *model)
{
    delete localDataModel_;
    localDataModel_ = model;
}

const TransitionData *SuperStateData::initialTransition() const
{
    std::vector<const StateData *> states;
    stateMachine_->getStates(states);
    for (const StateData *state : states) {
        if (state->type() == StateData::Initial)
            return state->outgoing().empty() ? nullptr : *state->outgoing().begin();
    }
    return nullptr;
}

const SuperStateData *asSuperState(const StateData *state)
{
    // A plain record may carry a super-state type (the values of the state
    // dialog): only a real super state has the content and the frame size.
    return state && state->isSuperState() ? dynamic_cast<const SuperStateData *>(state) : nullptr;
}

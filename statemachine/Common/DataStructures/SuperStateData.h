#ifndef ORV_COMMON_DATASTRUCTURES_SUPERSTATEDATA_H
#define ORV_COMMON_DATASTRUCTURES_SUPERSTATEDATA_H

#include "Common/DataStructures/StateData.h"

class LocalDataModel;
class StateMachineData;
class TransitionData;

// An OR or AND super state: a state that owns the level of its inner states
// and its local variables. Never copied: it owns what it points to.
class SuperStateData : public StateData
{
public:
    // A new empty level and local data model.
    SuperStateData();
    // Adopts level (owns it, becomes its owner); null makes a new one.
    explicit SuperStateData(StateMachineData *level);
    ~SuperStateData() override;
    SuperStateData(const SuperStateData &) = delete;
    SuperStateData &operator=(const SuperStateData &) = delete;

    const SuperStateHmi &superHmi() const { return superHmi_; }
    SuperStateHmi &superHmi() { return superHmi_; }

    StateMachineData *stateMachine() const { return stateMachine_; }

    LocalDataModel *localDataModel() const { return localDataModel_; }
    // Deletes the model held and takes ownership of model, a new object.
    void setLocalDataModel(LocalDataModel *model);

    // The transition that leaves the initial state of the level; null when
    // the level has no initial state or it has no outgoing transition.
    const TransitionData *initialTransition() const;

private:
    SuperStateHmi superHmi_;
    StateMachineData *stateMachine_;
    LocalDataModel *localDataModel_;
};

// The state as a super state; null for null and for every other state.
const SuperStateData *asSuperState(const StateData *state);

#endif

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

/*
 * Creates and deletes the objects a machine's root owns beside the inner level, which the base
 * class holds, and starts the check of the whole machine. A pointer from a getter goes stale when
 * the matching setter replaces the object.
 */
#include "Common/DataStructures/TopStateData.h"

#include "Common/DataModel.h"
#include "Common/DataStructures/ExternalFiles.h"
#include "Common/DataStructures/ModelCheck.h"
#include "Common/DataStructures/OrvErrorList.h"

TopStateData::TopStateData(const std::string &name)
    : TopStateData(nullptr, name)
{
}

TopStateData::TopStateData(StateMachineData *level, const std::string &name)
    : SuperStateData(level)
    , dataModel_(new DataModel)
    , externalFiles_(new ExternalFiles)
    , errors_(new OrvErrorList)
{
    setId(InvalidStateId);
    setType(SuperOr);
    setName(name);
}

TopStateData::~TopStateData()
{
    // The base destructor deletes the level only after this body has run.
    delete errors_;
    delete dataModel_;
    delete externalFiles_;
}

void TopStateData::setDataModel(DataModel *model)
{
    delete dataModel_;
    dataModel_ = model;
}

void TopStateData::setExternalFiles(ExternalFiles *files)
{
    delete externalFiles_;
    externalFiles_ = files;
}

bool TopStateData::check()
{
    return ModelCheck::checkMachine(*this);
}

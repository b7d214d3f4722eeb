/*
 * Owns the error list for one set of local variables; check empties it first, so its result
 * reflects the latest run alone.
 */
#include "Common/DataStructures/LocalDataModel.h"

#include "Common/DataStructures/OrvErrorList.h"

LocalDataModel::LocalDataModel()
    : errors(new OrvErrorList)
{
}

LocalDataModel::~LocalDataModel()
{
    delete errors;
}

bool LocalDataModel::check()
{
    errors->clear();
    variables.check(true, errors, "Local (State) Variables");
    return !errors->hasErrors();
}

#ifndef ORV_COMMON_DATASTRUCTURES_LOCALDATAMODEL_H
#define ORV_COMMON_DATASTRUCTURES_LOCALDATAMODEL_H

#include "Common/AttributeList.h"

class OrvErrorList;

// The local variables of one super state, which owns it.
class LocalDataModel
{
public:
    LocalDataModel();
    ~LocalDataModel();
    LocalDataModel(const LocalDataModel &) = delete;
    LocalDataModel &operator=(const LocalDataModel &) = delete;

    // Validates the variables (names required) into errors; true when none
    // was found. Earlier findings are dropped first.
    bool check();

    AttributeList variables;
    OrvErrorList *errors;
};

#endif

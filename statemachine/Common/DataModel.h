#ifndef ORV_COMMON_DATAMODEL_H
#define ORV_COMMON_DATAMODEL_H

#include "Common/AttributeList.h"

#include <memory>

class OrvErrorList;

// The typed interface of a machine: inputs, outputs, local variables and
// events, each an indexed list.
class DataModel
{
public:
    DataModel();
    ~DataModel();
    DataModel(const DataModel &) = delete;
    DataModel &operator=(const DataModel &) = delete;

    // Checks the five lists into errors(), cleared first; true when it stays
    // empty. The same alias in two lists is allowed; an input, output or
    // local variable has at least one element.
    bool check();
    OrvErrorList *errors() const;

    AttributeList inputs_;
    AttributeList outputs_;
    AttributeList localVariables_;
    AttributeList inputEvents_;
    AttributeList outputEvents_;

private:
    std::unique_ptr<OrvErrorList> errors_;
};

#endif

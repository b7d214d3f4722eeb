#include "Common/DataModel.h"

#include "Common/DataStructures/OrvErrorList.h"

DataModel::DataModel() : errors_(std::make_unique<OrvErrorList>())
{
}

DataModel::~DataModel() = default;

bool DataModel::check()
{
    errors_->clear();
    // The generators size inputs, outputs and local variables by their
    // multiplicity; events are bits of a word whatever theirs.
    inputs_.check(false, errors_.get(), "Input");
    inputs_.checkMultiplicities(errors_.get(), "Input");
    outputs_.check(false, errors_.get(), "Output");
    outputs_.checkMultiplicities(errors_.get(), "Output");
    localVariables_.check(false, errors_.get(), "Local Variables");
    localVariables_.checkMultiplicities(errors_.get(), "Local Variables");
    inputEvents_.check(false, errors_.get(), "Input Events");
    outputEvents_.check(false, errors_.get(), "Output Events");
    return !errors_->hasErrors();
}

OrvErrorList *DataModel::errors() const
{
    return errors_.get();
}

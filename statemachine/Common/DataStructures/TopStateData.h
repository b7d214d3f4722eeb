#ifndef ORV_COMMON_DATASTRUCTURES_TOPSTATEDATA_H
#define ORV_COMMON_DATASTRUCTURES_TOPSTATEDATA_H

#include "Common/DataStructures/SuperStateData.h"

#include <string>

class DataModel;
class ExternalFiles;
class OrvErrorList;

// The root of a machine: an OR super state with the invalid id whose level is
// the top level. It also owns the data model, the external files and the
// machine's error list.
class TopStateData : public SuperStateData
{
public:
    explicit TopStateData(const std::string &name);
    // Adopts level as the top level; null makes a new one.
    TopStateData(StateMachineData *level, const std::string &name);
    ~TopStateData() override;

    DataModel *dataModel() const { return dataModel_; }
    // Deletes the model held and takes ownership of model, a new object.
    void setDataModel(DataModel *model);

    ExternalFiles *externalFiles() const { return externalFiles_; }
    // Deletes the list held and takes ownership of files, a new object.
    void setExternalFiles(ExternalFiles *files);

    OrvErrorList *errors() const { return errors_; }

    // The model check of the whole machine (see ModelCheck::checkMachine).
    bool check();

private:
    DataModel *dataModel_;
    ExternalFiles *externalFiles_;
    OrvErrorList *errors_;
};

#endif

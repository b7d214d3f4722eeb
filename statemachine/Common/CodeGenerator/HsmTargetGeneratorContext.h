#ifndef ORV_CODEGENERATOR_HSMTARGETGENERATORCONTEXT_H
#define ORV_CODEGENERATOR_HSMTARGETGENERATORCONTEXT_H

#include "Common/CodeGenerator/DataModelHelper.h"
#include "files/GeneratedFiles.h"
#include "Common/CodeGenerator/TemplateField.h"
#include "Common/DataStructures/HsmHelper.h"

#include <QString>
#include <QStringList>

#include <map>
#include <set>

class StateData;
class TopStateData;

// The fields of the target code templates, by index. The templates are
// expanded in ascending index order.
enum HsmTargetField {
    BlockIdSignatureField = 0,
    BlockIdSignatureCommaField = 1,
    BlockIdCallField = 2,
    BlockIdCallCommaField = 3,
    BlockIdBracketsAccessField = 4,
    DispatchFunctionNameField = 5,
    HsmInstancesField = 6,
    InitFunctionNameField = 7,
    LocVarDefinitionField = 8,
    LocVarParameterNameField = 9,
    LocVarStructureNameField = 10,
    MaxTreeDepthField = 11,
    DepthCheckCodeEnableField = 12,
    StateEntrySwitchBodyField = 13,
    StateExitSwitchBodyField = 14,
    StateFunctionPointerNameField = 15,
    StateFunctionPointerTypeField = 16,
    StateFunctionsDeclarationField = 17,
    StateFunctionsDefinitionField = 18,
    StateFunctionEmptyDefinitionField = 19,
    StateIdDefinitionField = 20,
    StateIdNameField = 21,
    StateInitSwitchBodyField = 22,
    StateMachineStructureInstanceNameField = 23,
    StateMachineInstanceDeclarationField = 24,
    StateMachineStructureDeclarationField = 25,
    StateMachineStructureNameField = 26,
    StateStructureNameField = 27,
    StateStructuresDeclarationField = 28,
    StateStructureParameterNameField = 29,
    StateWhileSwitchBodyField = 30,
    TopStateIdField = 31,
    TopStateParameterNameField = 32,
    CurrentStateParameterNameField = 33,
    ExitAllEntryFunctionNameField = 34,
    ExitAllButThisEntryFunctionNameField = 35,
    DbgCurrentStatesFunctionDefinitionField = 36,
    DbgPrintCurrentStatesFunctionDefinitionField = 37,
    DbgCurrentStatesArrayField = 38,
    DbgEntryStateField = 39,
    DbgExitStateField = 40,
    ExitAllStatesFunctionNameField = 41,
    ExitAllStatesButThisFunctionNameField = 42
};

// Everything one run of the hierarchical target generator reads and builds:
// the machine, its analysis and data-model names, the run's options, the
// template-field table and the names of the generated code and files.
struct HsmTargetGeneratorContext
{
    HsmTargetGeneratorContext(TopStateData *topState, int machineIndex, int instanceCount,
                              const QString &documentPath);

    bool multiInstance() const { return instanceCount > 1; }
    const QString &field(int index) const;
    void setField(int index, const QString &value);

    TopStateData *topState;
    HsmHelper hsmHelper;
    DataModelHelper dataModelHelper;
    int machineIndex;
    int instanceCount;
    bool debug = false;
    bool customTypes = false;
    bool optimized = false;
    bool microDaq = false;
    std::map<int, TemplateField> fields;
    QString outputFolder;
    QString namePrefix;
    QString headerPath;
    QString sourcePath;
    QString utilsFileName;
    QString inOutFileName;
    QString instanceAccess;
    QString localAccess;
    QString stateFunctionPrefix;
    QString emptyStateFunctionName;
    QString blockIdName;
    QString blockIdType;
    QStringList stateIdNames;
    QString documentPath;
    // The body of each numbered state's function in this run, built once for
    // the prototypes, the definitions and the state records.
    std::map<const StateData *, QString> stateFunctionBodies;
    // The optional helpers of the source template that those bodies call,
    // by the field that holds the helper's name, noted as the calls are
    // written: the source keeps only these.
    std::set<int> calledHelpers;
    // The run's files, written once the whole machine generated.
    GeneratedFiles files;
};

#endif

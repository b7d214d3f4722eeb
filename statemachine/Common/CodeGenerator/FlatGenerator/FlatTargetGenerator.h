#ifndef ORV_CODEGENERATOR_FLATGENERATOR_FLATTARGETGENERATOR_H
#define ORV_CODEGENERATOR_FLATGENERATOR_FLATTARGETGENERATOR_H

#include "files/GeneratedFiles.h"
#include "Common/CodeGenerator/GeneratorError.h"

#include <QString>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class DataModel;
class DataModelHelper;
class ExternalFiles;
class OutputFile;
class StateData;
class StateMachineData;
class TransitionData;

// Target C code of one machine without super states: a switch over the
// current state in the step function, one guarded block per transition.
// Writes, for the machine's description index N, orvane_N_utils.h,
// orvane_N.h, orvane_N_inout.h and orvane_N.c, then copies the external
// files marked for generation into "orvane-ext-files" with a build fragment.
// The files are built in memory and written only when the whole machine
// generated: a failed generation writes nothing.
// With two or more instances the instance data is an array and the init and
// step functions take the instance as "int block_id".
//
// One generator serves one generate call; errors are kept in lastError().
// Paths are in the local 8-bit encoding.
class FlatTargetGenerator
{
public:
    explicit FlatTargetGenerator(const std::string &index);
    ~FlatTargetGenerator();
    FlatTargetGenerator(const FlatTargetGenerator &) = delete;
    FlatTargetGenerator &operator=(const FlatTargetGenerator &) = delete;

    // machine is the top level of a machine (its owner is the top state);
    // the three records are borrowed for the generator's life. An empty
    // outputFolder is the current directory. customTypes: a types file was
    // loaded, so the headers include "types.h". microDaq: the external files
    // are listed in a make fragment instead of a qmake include. True when
    // every file was written.
    bool generate(const StateMachineData *machine, const DataModel *dataModel, const ExternalFiles *externalFiles,
                  int instances, const std::string &outputFolder, bool debug, bool customTypes, bool microDaq,
                  const std::string &documentPath);

    const OrvError &lastError() const { return error_.error(); }
    // lastError's message as the user reads it: the paths and names of
    // external files in it as they were written.
    QString errorText() const { return error_.text(); }
    // What generate found worth telling without failing: what the generated
    // code leaves out of the machine (events, output events), and an
    // existing utils header without a customization section.
    const std::vector<std::string> &warnings() const { return warnings_; }
    // "orvane_" + index: the base of the file names.
    const std::string &name() const { return name_; }

    // The four paths in folder: header, source, utils header, inout header.
    void makeFileNames(std::string *header, std::string *source, std::string *utils, std::string *inout,
                       const std::string &folder) const;

    // The first initial state in id order; null when there is none.
    const StateData *findInitialState() const;

    // The marker line around the utils header's customization section,
    // derived from the header's path: "/* ########## <MD5> ########## */".
    static QString checksumBanner(const std::string &text);

private:
    // Driver steps.
    bool checkMachine();
    void prepareAccessNames();
    // Sets a general error of message and returns false.
    bool fail(const std::string &message);
    // Adds a file for the final write.
    void addFile(const std::string &path, const QByteArray &bytes);
    // Writes every file; a failure is reported with the message of the file
    // that failed.
    bool writeFiles();

    // Initial states and junctions are never current: they get no
    // enumeration constant and no case in the step switch.
    static bool hasCase(const StateData *state);

    // Inout header, machine header and the declarations of the source.
    bool writeInoutHeader(const std::string &path);
    bool writeHeader(const std::string &path);
    void writeStatesEnum(OutputFile &file) const;
    void writeLocalVarsStruct(OutputFile &file) const;
    void writeMachineStruct(OutputFile &file) const;
    std::string initFunctionHead() const;
    std::string stepFunctionHead() const;
    std::string functionHead(const std::string &functionName) const;
    // Members of the input or output structure, one line each.
    std::string ioMembers(bool inputs) const;

    // Utils header and source file.
    bool writeUtilsHeader(const std::string &utilsPath, const std::string &inoutPath);
    bool customizationText(const std::string &utilsPath, const QByteArray &marker, QByteArray &text);
    bool writeSource(const std::string &sourcePath, const std::string &utilsPath);
    std::string lastPathComponent(const std::string &path) const;

    // State code: the init and step function bodies.
    void writeCodeLines(const std::string &code, OutputFile &file, int depth) const;
    // One transition's branch; a transition out of a junction also takes
    // the translated guard and action of the transition into it.
    bool writeTransition(const TransitionData *transition, OutputFile &file, bool first,
                         const StateData *sourceOverride, const std::string &junctionGuard,
                         const std::string &extraAction);
    bool writeJunctionTransitions(const TransitionData *transition, OutputFile &file, bool first);
    bool writeStateSwitch(OutputFile &file);
    bool writeInitialTransition(OutputFile &file);
    // Translates a state's action of kind ("entry action", ...) as
    // statements; a failure is located at the state.
    bool translateStateAction(std::string &text, const StateData *state, const char *kind);
    // Translates a transition's guard (statements false) or action; a failure
    // is located at the transition.
    bool translateTransitionCode(std::string &text, const TransitionData *transition, bool statements);
    // Writes a translated action through writeCodeLines, or "/* NOP */" when
    // it is empty.
    void writeAction(const std::string &code, OutputFile &file, int depth) const;
    std::string stateChange(const StateData *destination) const;

    // External files.
    bool writeExternalFiles(const std::string &outputFolder);
    // folder without its trailing separators, then one separator; empty for
    // the current directory.
    std::string folderPrefix(const std::string &folder) const;

    std::string name_;
    std::string documentPath_;
    std::string index_;
    std::string blockIdType_;
    std::string blockIdName_;
    std::string blockIdSubscript_;
    std::string separator_;
    std::string localVarsPrefix_;
    int instances_ = 0;
    const StateMachineData *smData_ = nullptr;
    const DataModel *dataModel_ = nullptr;
    const ExternalFiles *externalFiles_ = nullptr;
    std::unique_ptr<DataModelHelper> accessor_;
    std::string localVarsTypeName_;
    std::string blockTypeName_;
    std::string stateEnumName_;
    std::string initFunctionName_;
    std::string stepFunctionName_;
    std::string localVarsName_;
    std::string currentStateName_;
    bool debug_ = false;
    bool customTypes_ = false;
    bool microDaq_ = false;
    GeneratedFiles files_;
    std::string headerPath_;
    std::string sourcePath_;
    std::string utilsPath_;
    std::string inoutPath_;
    GeneratorError error_;
    std::vector<std::string> warnings_;
};

#endif

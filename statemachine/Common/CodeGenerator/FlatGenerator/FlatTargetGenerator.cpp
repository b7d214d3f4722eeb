/*
 * Turns a state machine and its data model into C files for a target. generate() keeps the run's
 * settings in members, has the machine checked, prepares the names that the generated code uses
 * and then runs one writing step per file. addFile() collects contents in files_, and writeFiles()
 * comes last to put that set on disk. A step that fails returns false with the reason in error_,
 * which ends the run.
 */
#include "Common/CodeGenerator/FlatGenerator/FlatTargetGenerator.h"

#include "Common/Assert.h"
#include "Common/CodeGenerator/CustomizationSection.h"
#include "Common/CodeGenerator/DataModelHelper.h"
#include "Common/CodeGenerator/FlatGenerator/OutputFile.h"
#include "Common/CodeGenerator/GenerationCheck.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/CodeGenerator/TargetCodeWarnings.h"
#include "Common/DataStructures/OrvErrorList.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"

#include <QFile>
#include <QFileInfo>

// With the index 1 the names become orvane_1, orvane_init_1 and so on. blockIdSubscript_ is built
// from blockIdName_, so the class must declare blockIdName_ first: members are initialised in the
// order of their declaration.
FlatTargetGenerator::FlatTargetGenerator(const std::string &index)
    : name_("orvane_" + index),
      index_(index),
      blockIdType_("int"),
      blockIdName_("block_id"),
      blockIdSubscript_("[" + blockIdName_ + "]"),
      separator_("/"),
      blockTypeName_("orvane_block_" + index),
      stateEnumName_("state_data_" + index),
      initFunctionName_("orvane_init_" + index),
      stepFunctionName_("orvane_step_" + index),
      localVarsName_("lvars" + index),
      currentStateName_("cur_state")
{
}

FlatTargetGenerator::~FlatTargetGenerator() = default;

bool FlatTargetGenerator::generate(const StateMachineData *machine, const DataModel *dataModel,
                                   const ExternalFiles *externalFiles, int instances,
                                   const std::string &outputFolder, bool debug, bool customTypes, bool microDaq,
                                   const std::string &documentPath)
{
    ORV_ASSERT(machine);
    error_.clear();
    if (instances < 1)
        return fail("Cannot generate a state machine without instances");
    smData_ = machine;
    dataModel_ = dataModel;
    externalFiles_ = externalFiles;
    instances_ = instances;
    // A single instance is not an array element, so the index, its type and its subscript all
    // become empty.
    if (instances == 1) {
        blockIdName_.clear();
        blockIdType_.clear();
        blockIdSubscript_.clear();
    }
    debug_ = debug;
    customTypes_ = customTypes;
    microDaq_ = microDaq;
    documentPath_ = documentPath;

    if (!dataModel)
        return fail("Data Model is empty cannot generate the code");
    if (!checkMachine())
        return false;

    accessor_.reset(new DataModelHelper(dataModel));
    // Needs blockIdSubscript_ in its final form, so the instances must have been dealt with before
    // the access names are prepared.
    localVarsTypeName_ = "loc_vars_data_" + index_;
    prepareAccessNames();

    // Contents collected by an earlier run must not be written with this one.
    files_.clear();
    makeFileNames(&headerPath_, &sourcePath_, &utilsPath_, &inoutPath_, outputFolder);
    // The chain stops at the first failure, so writeFiles() runs only when every step before it
    // has succeeded.
    return writeUtilsHeader(utilsPath_, inoutPath_) && writeHeader(headerPath_) && writeInoutHeader(inoutPath_) &&
           writeSource(sourcePath_, utilsPath_) && writeExternalFiles(outputFolder) && writeFiles();
}

// Constructs whose code would not compile or would silently drop behaviour
// are refused before any file is written: the first finding is the error.
bool FlatTargetGenerator::checkMachine()
{
    // The check and the warnings work on the top state that owns the machine, so the owner must be
    // of that type.
    TopStateData *top = dynamic_cast<TopStateData *>(smData_->owner());
    ORV_ASSERT(top);
    OrvErrorList errors;
    if (GenerationCheck(top).run(errors)) {
        warnings_ = targetCodeWarnings(top);
        return true;
    }
    error_.set(errors.takeFirst());
    return false;
}

void FlatTargetGenerator::makeFileNames(std::string *header, std::string *source, std::string *utils,
                                        std::string *inout, const std::string &folder) const
{
    const std::string base = folderPrefix(folder);
    *header = base + name_ + ".h";
    *source = base + name_ + ".c";
    *utils = base + name_ + "_utils.h";
    *inout = base + name_ + "_inout.h";
}

void FlatTargetGenerator::prepareAccessNames()
{
    ORV_ASSERT(smData_ && dataModel_);
    // With the index 1 this gives orvane_1[block_id].lvars1. for several instances and
    // orvane_1.lvars1. for one; the name of the variable follows the last dot directly.
    localVarsPrefix_ = name_ + blockIdSubscript_ + "." + localVarsName_ + ".";
}

// Returns the first state of type Initial, or null when the machine has none.
const StateData *FlatTargetGenerator::findInitialState() const
{
    std::vector<const StateData *> states;
    smData_->getStates(states);
    for (const StateData *state : states) {
        if (state->type() == StateData::Initial)
            return state;
    }
    return nullptr;
}

QString FlatTargetGenerator::checksumBanner(const std::string &text)
{
    return QString::fromLatin1(CustomizationSection::markerOf(QByteArray::fromStdString(text)));
}

bool FlatTargetGenerator::fail(const std::string &message)
{
    error_.set(OrvError(message));
    return false;
}

// Paths are held as encoded bytes in std::string and decoded here. writeFiles() encodes them
// again, so that a failed path can be compared with the stored ones.
void FlatTargetGenerator::addFile(const std::string &path, const QByteArray &bytes)
{
    files_.add(QFile::decodeName(QByteArray::fromStdString(path)), bytes);
}

bool FlatTargetGenerator::writeFiles()
{
    if (files_.write())
        return true;
    const std::string path = QFile::encodeName(files_.failedPath()).toStdString();
    const std::string reason = " (" + files_.errorString().toLocal8Bit().toStdString() + ")";
    switch (files_.failure()) {
    case GeneratedFiles::FolderFailure:
        // Shows only the last part of the folder's path.
        return fail("Cannot create directory \"" + QFile::encodeName(QFileInfo(files_.failedPath()).fileName()).toStdString()
                    + "\"");
    case GeneratedFiles::OpenFailure: {
        // The four main files have messages of their own, found by path; any other file, such as a
        // copied external one, gets the general message below.
        const std::pair<const std::string *, const char *> openMessages[] = {
            {&utilsPath_, "Cannot open the utils header file: "},
            {&headerPath_, "Cannot open the header file: "},
            {&inoutPath_, "Cannot open the inout header file: "},
            {&sourcePath_, "Cannot open the source file: "}};
        for (const auto &entry : openMessages) {
            if (*entry.first == path)
                return fail(entry.second + path + reason);
        }
        return fail("Cannot create file " + path + reason);
    }
    case GeneratedFiles::LockFailure:
    case GeneratedFiles::Stopped:
        // The folder as the user gave it, whole.
        error_.setText(files_.landingMessage());
        return false;
    default:
        return fail("Cannot write " + path + reason);
    }
}

/*
 * Turns a state machine into the C++ sources of its simulation library. Construction fills a
 * shared context with the names, function declarations and variable tables that the writers read;
 * setName and setDocumentPath change that context, so they have to run before generate() to affect
 * its output. generate() clears the earlier results, runs the checks, and then runs the file
 * writers in a fixed order. A writer hands finished bytes to writeFile, which saves them and
 * records the path. A failure travels up as an ErrorException, which generate() turns into false
 * and a last error.
 */
#include "Common/CodeGenerator/SimulationCodeGenerator.h"

#include "Common/CodeGenerator/GenerationCheck.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/CodeGenerator/SimulationErrorException.h"
#include "Common/CodeGenerator/SimulationGeneratorContext.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/ExternalFiles.h"
#include "Common/DataStructures/ModelCheck.h"
#include "Common/DataStructures/OrvErrorList.h"
#include "Common/DataStructures/TopStateData.h"

#include "files/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

// The runtime texts live in this static library: make sure its resources are
// registered before the first read.
static void initSimulationRuntimeResource()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so it needs a function at file scope like
    // this one.
    Q_INIT_RESOURCE(SimulationRuntime);
}

// The machine must not be null, because its name and data model are read here. Order matters in
// the body: later declarations are composed from names assigned earlier.
SimulationCodeGenerator::SimulationCodeGenerator(TopStateData *machine)
    : context_(new SimulationGeneratorContext), machine_(machine)
{
    initSimulationRuntimeResource();
    SimulationGeneratorContext &c = *context_;

    // Each pair is a member's name and its type. The same three type names are given to the
    // variable tables further down, so a change here has to be made there too.
    c.inputMember_ = MemberDecl{QStringLiteral("input_"), QStringLiteral("HsmInput")};
    c.outputMember_ = MemberDecl{QStringLiteral("output_"), QStringLiteral("HsmOutput")};
    c.localMember_ = MemberDecl{QStringLiteral("local_"), QStringLiteral("HsmLocVar")};

    c.placeholderType_ = QStringLiteral("HsmInputPlaceholder");
    c.baseClass_ = QStringLiteral("CHsmBase");
    c.instanceName_ = QStringLiteral("orvinst");
    c.nodeBaseType_ = QStringLiteral("NodeStateBase");
    c.stateIdEnum_ = QStringLiteral("StateId");
    c.topStateName_ = QStringLiteral("TopState");
    c.maxTreeSizeMacro_ = QStringLiteral("MAX_TREE_SIZE");
    // replaceMemberAccesses makes one pass over the text for each keyword, in list order, so
    // InPort(...) and In(...) both lead to input_.
    c.inputKeywords_ = QStringList{QStringLiteral("InPort"), QStringLiteral("In")};
    c.outputKeywords_ = QStringList{QStringLiteral("OutPort"), QStringLiteral("Out")};
    c.localKeywords_ = QStringList{QStringLiteral("LocVar"), QStringLiteral("Var")};
    c.eventKeyword_ = QStringLiteral("Event");
    c.eventInPrefix_ = QStringLiteral("EventIn_");
    c.checkEventMacro_ = QStringLiteral("CHECK_EVENT");
    c.setEventMacro_ = QStringLiteral("SET_EVENT");
    c.stateDispatchName_ = QStringLiteral("stateDispatch");
    c.inOutMacrosName_ = QStringLiteral("InOutMacros");

    c.initFn_.setName("init");
    setName(fromModelText(machine_->name()));

    // With the names above these give "NodeStateBase*" and "const HsmInput*"; built any earlier,
    // they would lack the type name.
    const QString nodePointer = c.nodeBaseType_ + QLatin1Char('*');
    const QString inputPointer = QStringLiteral("const %1*").arg(c.inputMember_.type);
    // The step reports whether it ran (false for input of the wrong size).
    c.dispatchFn_.setName("dispatch");
    c.dispatchFn_.setReturnType("bool");
    c.dispatchFn_.addParameter(QStringLiteral("input"), inputPointer);
    c.dispatchFn_.addParameter("size", "int");
    c.dispatchFn_.addParameter("events", "int");
    c.stateFn_.setName("state");
    c.stateFn_.returnType = nodePointer;
    c.stateFn_.addParameter("id", "int");
    const struct {
        FunctionDecl *function;
        const char *name;
    } hooks[] = {{&c.stateInitFn_, "stateInit"},
                 {&c.stateEntryFn_, "stateEntry"},
                 {&c.stateExitFn_, "stateExit"},
                 {&c.stateWhileFn_, "stateWhile"}};
    // The table holds addresses of declarations inside the context, so the loop changes the
    // context itself and gives the four hooks one common signature.
    for (const auto &hook : hooks) {
        hook.function->setName(hook.name);
        hook.function->addParameter(QStringLiteral("node"), nodePointer);
    }
    c.buildStatesFn_.setName("buildStates");
    c.fillCurrentStateFn_.setName("fillCurrentState");
    c.fillCurrentStateFn_.setReturnType("int");
    c.fillCurrentTransitionsFn_.setName("fillCurrentTransitions");
    c.fillCurrentTransitionsFn_.setReturnType("int");
    c.executeFn_.setName("execute");
    c.executeFn_.setReturnType("StateResult");
    c.executeFn_.addParameter(QStringLiteral("input"), inputPointer);

    c.statesMember_ = MemberDecl{QStringLiteral("states_"), QStringLiteral("std::map<int, %1>").arg(nodePointer)};
    c.eventsInMember_ = MemberDecl{QStringLiteral("eventsIn_"), QStringLiteral("int")};
    c.eventsOutMember_ = MemberDecl{QStringLiteral("eventsOut_"), QStringLiteral("unsigned int")};
    c.currentStatesMember_ = MemberDecl{QStringLiteral("currentStateIndexes_"), QStringLiteral("int")};
    // Grows with the ids recorded in one step, which can outnumber any
    // figure of the tree (junction chains, initial transitions).
    c.currentTransitionsMember_ =
        MemberDecl{QStringLiteral("currentTransitionIndexes_"), QStringLiteral("std::vector<int>")};
    c.inputSizeMember_ = MemberDecl{QStringLiteral("inputSize_"), QStringLiteral("int")};
    c.outputSizeMember_ = MemberDecl{QStringLiteral("outputSize_"), QStringLiteral("int")};
    c.localSizeMember_ = MemberDecl{QStringLiteral("locVarSize_"), QStringLiteral("int")};
    c.errorMember_ = MemberDecl{QStringLiteral("lastError_"), QStringLiteral("const char*")};

    const DataModel &model = *machine_->dataModel();
    const struct {
        VariableTable *table;
        const char *name;
        const char *typeName;
        const AttributeList *list;
    } tables[] = {{&c.inputTable_, "in", "HsmInput", &model.inputs_},
                  {&c.outputTable_, "out", "HsmOutput", &model.outputs_},
                  {&c.localTable_, "lv", "HsmLocVar", &model.localVariables_},
                  {&c.outputEventTable_, "EvtOut", "EventsOut", &model.outputEvents_}};
    for (const auto &entry : tables) {
        entry.table->setName(entry.name);
        entry.table->setTypeName(entry.typeName);
        entry.table->fill(*entry.list);
    }

    c.hsmHelper_.setTopState(machine_);

    // The nodes are found by id in a table, which the node code reads with a
    // constant index; only ids too sparse for a table keep the map.
    c.stateSlots_ = nodeTableSlots();
    // Zero slots still selects the vector; a negative count leaves the std::map type assigned
    // above in place.
    if (c.stateSlots_ >= 0)
        c.statesMember_.type = QStringLiteral("std::vector<%1>").arg(nodePointer);
}

SimulationCodeGenerator::~SimulationCodeGenerator()
{
    // The context belongs to the generator, while the machine is only borrowed and is left alone.
    delete context_;
}

void SimulationCodeGenerator::setName(const QString &name)
{
    SimulationGeneratorContext &c = *context_;
    c.className_ = name;
    // These functions are members of the generated class, so their owner has to follow its name.
    // executeFn_ is not in the list, and renaming the class leaves its owner as it was.
    for (FunctionDecl *function : {&c.initFn_, &c.dispatchFn_, &c.stateFn_, &c.stateInitFn_, &c.stateEntryFn_,
                                   &c.stateExitFn_, &c.stateWhileFn_, &c.buildStatesFn_, &c.fillCurrentStateFn_,
                                   &c.fillCurrentTransitionsFn_})
        function->setOwner(name);
}

void SimulationCodeGenerator::setDocumentPath(const QString &path)
{
    context_->documentPath_ = path;
}

// The reference points into the context, and the next generate() clears the list behind it; copy
// the list to keep it longer.
const QStringList &SimulationCodeGenerator::generatedFiles() const
{
    return context_->generatedFiles_;
}

const OrvError &SimulationCodeGenerator::lastError() const
{
    return context_->lastError_.error();
}

QString SimulationCodeGenerator::errorText() const
{
    return context_->lastError_.text();
}

// On failure, files saved before the error stay in the folder and in generatedFiles(), since
// nothing here removes them.
bool SimulationCodeGenerator::generate(const QString &folder)
{
    SimulationGeneratorContext &c = *context_;
    c.generatedFiles_.clear();
    c.lastError_.clear();
    c.folder_ = QDir::fromNativeSeparators(folder);
    // writeFile joins folder and file name without a separator, so the slash must be there:
    // "out/sim" becomes "out/sim/", and the base header goes to "out/sim/CHsmBase.h".
    if (!c.folder_.endsWith(QLatin1Char('/')))
        c.folder_ += QLatin1Char('/');
    // The names of the copies are checked only once the machine has passed. Both checks store
    // their own last error, so there is nothing to add here.
    if (!checkMachine() || !checkExternalCopies())
        return false;

    // The order here is also the order of generatedFiles().
    try {
        writeBaseFiles();
        writeClassHeader();
        writeClassSource();
        writeInOutMacrosHeader();
        writeExternalFiles();
    } catch (const ErrorException &error) {
        // Only ErrorException is handled; an exception of another type passes through to the
        // caller.
        c.lastError_ = error;
        return false;
    }
    return true;
}

// The model check, then the checks that keep generated code compilable and
// faithful. Findings of the second stay in the machine's error list, like
// those of the first, and the first of them becomes the last error.
bool SimulationCodeGenerator::checkMachine()
{
    if (!ModelCheck::checkMachine(*machine_)) {
        context_->lastError_.set(OrvError("Errors occurred in state machine, please check it in the editor."));
        return false;
    }
    OrvErrorList found;
    if (GenerationCheck(machine_).run(found))
        return true;
    // run() must leave at least one finding when it fails. The first is taken out of the list,
    // which is why it is added to the machine's errors separately before the rest; the original
    // order is kept that way.
    context_->lastError_.set(found.takeFirst());
    machine_->errors()->add(context_->lastError_.error());
    machine_->errors()->append(found);
    return false;
}

void SimulationCodeGenerator::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = context_->folder_ + name;
    QString reason;
    // The path is recorded only after a successful save, so a file that failed to be written is
    // not listed.
    if (!WholeFile::save(path, bytes, &reason))
        throw ErrorException::general(QStringLiteral("Cannot open file %1 (%2)").arg(path, reason));
    // One external file listed twice is copied twice, but built once.
    if (!context_->generatedFiles_.contains(path))
        context_->generatedFiles_.append(path);
}

QByteArray SimulationCodeGenerator::readFile(const QString &path)
{
    // QFile also opens ":/" paths, which is how writeBaseFiles reads the runtime texts out of the
    // compiled-in resources.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ErrorException::general(QStringLiteral("Cannot open file %1 (%2)").arg(path, file.errorString()));
    return file.readAll();
}

void SimulationCodeGenerator::writeBaseFiles()
{
    SimulationGeneratorContext &c = *context_;
    for (const char *suffix : {".h", ".cpp"}) {
        QByteArray text = readFile(QStringLiteral(":/Common/CodeGenerator/HsmBase") + QLatin1String(suffix));
        // The runtime texts are written against a placeholder input type, which becomes HsmInput
        // here.
        text.replace(c.placeholderType_.toLatin1(), c.inputMember_.type.toLatin1());
        // This also renames the base class inside include lines, matching the file names written
        // below. The texts must use the bare HsmBase: an occurrence of CHsmBase would come out as
        // CCHsmBase.
        text.replace(QByteArrayLiteral("HsmBase"), c.baseClass_.toLatin1());
        writeFile(c.baseClass_ + QLatin1String(suffix), text);
    }
}

void SimulationCodeGenerator::writeClassSource()
{
    SimulationGeneratorContext &c = *context_;
    // The whole source is collected in memory first, so an error thrown while a piece is
    // translated leaves no half-written .cpp file.
    QString text;
    QTextStream out(&text);

    out << "#include \"" << c.className_ << ".h\"\n\n";
    const ExternalFiles &files = *machine_->externalFiles();
    if (!files.headerFiles.empty()) {
        out << "/* External files */\n";
        for (int i = 0; i < static_cast<int>(files.headerFiles.size()); ++i) {
            // writeExternalFiles skips the same headers, so including an unflagged one would name
            // a file that was not copied.
            if (files.headerFiles[i].onSimulation)
                out << "#include \"" << files.headerFileName(i) << "\"\n";
        }
        out << "\n";
    }
    out << "#include <cstdio>\n";
    // One more than the number of analysed states: 5 states give "#define MAX_TREE_SIZE 6".
    out << QStringLiteral("#define %1 %2").arg(c.maxTreeSizeMacro_).arg(c.hsmHelper_.analysis()->states.size() + 1)
        << "\n\n";
    writeEventMacros(out);
    out << "namespace { \n\n";
    writeStateNodes(out);
    out << "\n} //namespace\n\n";
    // The instance stands outside the unnamed namespace because InOutMacros.h declares it extern.
    // Inside, it would have internal linkage and the external sources could not link to it.
    out << "\t" << c.className_ << " " << c.instanceName_ << ";\n\n";

    // The array order is the order of the definitions in the generated file; a new member writer
    // of this signature needs an entry here to be run.
    void (SimulationCodeGenerator::*members[])(QTextStream &) = {
        &SimulationCodeGenerator::writeConstructor,   &SimulationCodeGenerator::writeDestructor,
        &SimulationCodeGenerator::writeInit,          &SimulationCodeGenerator::writeDispatch,
        &SimulationCodeGenerator::writeStateAccessor, &SimulationCodeGenerator::writeStateInit,
        &SimulationCodeGenerator::writeStateEntry,    &SimulationCodeGenerator::writeStateExit,
        &SimulationCodeGenerator::writeStateWhile,    &SimulationCodeGenerator::writeBuildStates,
        &SimulationCodeGenerator::writeFillCurrentState, &SimulationCodeGenerator::writeFillCurrentTransitions};
    for (auto member : members) {
        (this->*member)(out);
        out << "\n\n";
    }

    // Unnamed namespaces in one source file are the same namespace, so this block can refer to and
    // complete what the first one declared, now with the instance in view.
    out << "namespace { \n\n";
    writeExecuteDefinitions(out);
    out << "\n} //namespace\n\n";
    writeInterfaceDefinitions(out);

    out.flush();
    writeFile(c.className_ + QStringLiteral(".cpp"), text.toLatin1());
}

/*
 * Runs a batch generation from the command line: it reads two description files, generates code
 * for each machine they list and ends with a common header that includes the machines' headers.
 * run() drives the steps in order, and the first one to fail ends the run. The maps keyed by
 * machine index carry the state between them: readDescriptions() fills in documents and instance
 * counts, generateMachine() adds the header names, and the common header is built from those.
 * Subclasses hook in through addBlock(), machineGenerated(), outputFiles() and runFiles(). Names
 * and paths are checked before the first machine is generated.
 */
#include "Common/CodeGenerator/BatchGenerator/SmTargetGenerator.h"

#include "Common/ApplicationExit.h"
#include "Common/CodeGenerator/BatchGenerator/DescriptionFile.h"
#include "Common/CodeGenerator/ExternalFilesWriter.h"
#include "Common/CodeGenerator/FlatGenerator/FlatTargetGenerator.h"
#include "Common/CodeGenerator/GeneratedFileBanner.h"
#include "Common/CodeGenerator/HsmTargetGenerator.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/DataStructures/ExternalFiles.h"
#include "Common/DataStructures/HsmHelper.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/Logger.h"
#include "Common/OrvTypes.h"
#include "Common/TypesFile.h"
#include "Common/Xml/XmlDataManager.h"
#include "files/GeneratedFiles.h"
#include "files/LandingLocks.h"
#include "files/StopRequest.h"
#include "files/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegExp>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// For the interfaces that take a path as std::string: the bytes are in the encoding Qt uses for
// file names.
std::string localPath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

// Where and why an index is refused: word, as the line writes it, and what
// is wrong with it. line counts from 0.
QString invalidIndex(int line, const QString &word, const QString &why)
{
    return QStringLiteral(" contains an invalid state machine description index at line %1: %2 %3.")
        .arg(line + 1)
        .arg(word, why);
}

// An index numbers the machine's files and C names ("orvane_init_1"), where a
// minus sign cannot stand.
QString negativeIndex(int line, const QString &word)
{
    return invalidIndex(line, word, QStringLiteral("is negative"));
}

} // namespace

SmTargetGenerator::SmTargetGenerator(QObject *parent)
    : QObject(parent),
      arguments_(QCoreApplication::arguments()),
      outputName_(QStringLiteral("orv")),
      externalCopies_(ExternalFilesWriter::folderName())
{
}

SmTargetGenerator::~SmTargetGenerator() = default;

// The steps depend on each other from left to right, and a failed one keeps the later ones from
// starting. A failure asks for the program's end whatever quitWhenDone says; the flag matters
// after success alone.
bool SmTargetGenerator::run(bool quitWhenDone)
{
    // parseArguments() leaves a field as it is when its option is absent, so the types file of an
    // earlier run would otherwise stay in force. The type names are shared through OrvTypes and
    // need the same reset.
    typesFile_.clear();
    OrvTypes::resetTargetTypeNames();
    errorString_.clear();
    externalCopies_.clear();

    if (!parseArguments() || !readDescriptions() || !generate()) {
        quit();
        return false;
    }
    log("done");
    // A signal that came during the last renames ends the run right after
    // them, with its status.
    if (StopRequest::isRequested())
        StopRequest::noteWorkCut();
    if (quitWhenDone)
        quit();
    return true;
}

bool SmTargetGenerator::optionValue(const QString &option, QString *value) const
{
    // The option must be present: for a missing one indexOf() gives -1, and the value read would
    // be argument 0. parseArguments() tests for it first.
    const int at = arguments_.indexOf(option);
    if (at + 1 >= arguments_.size())
        return false;
    *value = QDir::fromNativeSeparators(arguments_.at(at + 1));
    return true;
}

bool SmTargetGenerator::parseArguments()
{
    debug_ = arguments_.contains(QStringLiteral("-debug"));
    optimized_ = arguments_.contains(QStringLiteral("-O"));

    const QString options[] = {QStringLiteral("-compiler"), QStringLiteral("-types"), QStringLiteral("-path"),
                               QStringLiteral("-output")};
    // Matches options by position: entry i receives the value of options[i], so the two arrays
    // must keep the same order and length.
    QString *fields[] = {&compilerPath_, &typesFile_, &outputPath_, &outputName_};
    for (int i = 0; i < 4; ++i) {
        if (!arguments_.contains(options[i]))
            continue;
        if (!optionValue(options[i], fields[i]))
            return fail(QStringLiteral("Missing argument for \"%1\"").arg(options[i]));
    }
    // The name becomes a file name and the header's include guard.
    if (!QRegExp(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*")).exactMatch(outputName_))
        return fail(QStringLiteral("Invalid argument for \"-output\": \"%1\" is not a C identifier").arg(outputName_));

    const int descr = arguments_.indexOf(QStringLiteral("-descr"));
    if (descr < 0)
        return fail(QStringLiteral("Missing mandatory option \"-descr\""));
    // Both file names must follow the option: with "-descr" at position 5 they stand at 6 and 7,
    // so at least 8 arguments are needed.
    if (descr + 2 >= arguments_.size())
        return fail(QStringLiteral("Missing arguments for \"-descr\""));
    machinesDescription_ = QDir::fromNativeSeparators(arguments_.at(descr + 1));
    blocksDescription_ = QDir::fromNativeSeparators(arguments_.at(descr + 2));
    return true;
}

// The machines file is read first, because each line of the blocks file must name a machine
// already known from it. Either file is refused at its first bad line.
bool SmTargetGenerator::readDescriptions()
{
    headerFiles_.clear();
    documentFiles_.clear();
    instanceCounts_.clear();

    QList<QStringList> lines;
    const QString machinesFile = QStringLiteral("State machines description file \"%1\"").arg(machinesDescription_);
    QString failure;
    if (!DescriptionFile::read(machinesDescription_, &lines, &failure))
        return fail(machinesFile + failure);
    for (int line = 0; line < lines.size(); ++line) {
        const QStringList &words = lines.at(line);
        int index = 0;
        // Exactly two words are asked for, so an empty line, which the reader keeps as a line
        // without words, counts as malformed.
        if (words.size() != 2 || !DescriptionFile::toNumber(words.at(0), &index))
            return fail(machinesFile + QStringLiteral(" malformed."));
        if (index < 0)
            return fail(machinesFile + negativeIndex(line, words.at(0)));
        // The three maps get the same keys here. An empty header name marks a machine not
        // generated yet, which commonHeaderText() tests for, and the zero count makes the index
        // known to the check of the blocks file.
        documentFiles_[index] = words.at(1);
        headerFiles_[index] = QString();
        instanceCounts_[index] = 0;
    }

    if (!DescriptionFile::read(blocksDescription_, &lines, &failure))
        return blocksFileError(failure);
    for (int line = 0; line < lines.size(); ++line) {
        const QStringList &words = lines.at(line);
        int blockId = 0;
        int machine = 0;
        if (words.size() != 2 || !DescriptionFile::toNumber(words.at(0), &blockId) ||
            !DescriptionFile::toNumber(words.at(1), &machine))
            return blocksFileError(QStringLiteral(" malformed."));
        // Tested before the lookup, so that a negative index is reported as such and not as a
        // missing machine. The block id itself may be negative.
        if (machine < 0)
            return blocksFileError(negativeIndex(line, words.at(1)));
        if (!instanceCounts_.contains(machine))
            return blocksFileError(
                invalidIndex(line, words.at(1), QStringLiteral("is not in the state machines description file")));
        QString refusal;
        if (!addBlock(blockId, machine, line, &refusal))
            return blocksFileError(refusal);
    }
    return true;
}

bool SmTargetGenerator::blocksFileError(const QString &what)
{
    return fail(QStringLiteral("Blocks description file \"%1\"").arg(blocksDescription_) + what);
}

// Counting is all the plain target run needs, so the block id and the line go unused and a
// repeated id is accepted. An override must call this, or the machine is generated with too few
// instances.
bool SmTargetGenerator::addBlock(int, int machine, int, QString *)
{
    ++instanceCounts_[machine];
    return true;
}

void SmTargetGenerator::machineGenerated(int, const DataModel *)
{
}

bool SmTargetGenerator::generate()
{
    return generateMachines(false) && writeCommonHeader();
}

// The order guards the output folder: folder, names and paths are checked while nothing has been
// generated. The output names are reserved before the loop, since generateMachine() checks the
// external files of its machine against them.
bool SmTargetGenerator::generateMachines(bool microDaq)
{
    if (!checkOutputFolder() || !checkOutputName() || !checkRunFiles(microDaq))
        return false;
    reserveOutputNames();
    bool customTypes = false;
    if (!typesFile_.isEmpty()) {
        TypesFile types;
        // When loading fails, the default names set by run() stay in force and customTypes stays
        // false, so the generators are told the same.
        if (types.load(typesFile_)) {
            OrvTypes::setTargetTypeNames(types);
            customTypes = true;
        } else {
            // Not fatal, but the generated types differ from the asked ones.
            const QString message =
                QStringLiteral("Error while loading types file ") + types.errorString() + "...using default types";
            log(message);
            std::fprintf(stderr, "Orvane: %s\n", qPrintable(message));
        }
    }

    // A separate list of the keys, in ascending order, because generateMachine() assigns to
    // headerFiles_ during the loop.
    const QList<int> indexes = headerFiles_.keys();
    for (int index : indexes) {
        // Each machine's files are written whole: an end asked for during
        // the run stops it between two machines.
        if (ApplicationExit::stopRequested()) {
            StopRequest::noteWorkCut();
            fail(QStringLiteral("Generation stopped before \"%1\": the program was asked to end")
                     .arg(documentFiles_.value(index)));
            quit();
            return false;
        }
        if (!generateMachine(index, customTypes, microDaq)) {
            quit();
            return false;
        }
    }
    return true;
}

// Loads one document, checks its external files, generates the code and records the header name
// for the common header. The external files come before the generator, so that a refused name
// stops the machine before its code is generated.
bool SmTargetGenerator::generateMachine(int index, bool customTypes, bool microDaq)
{
    const QString document = documentFiles_.value(index);
    log(QStringLiteral("loading file %1 ...").arg(document));
    std::string loadError;
    const std::unique_ptr<TopStateData> machine(XmlDataManager::load(&loadError, localPath(document), nullptr));
    // The log gets the bare message, as its line "loading file" already names the document; the
    // error report stands alone and needs the name in front.
    auto generatorFailed = [this, &document](const QString &message) {
        log("failed");
        log(message);
        return report(document + QStringLiteral(": ") + message);
    };
    if (!machine)
        return generatorFailed(fromModelText(loadError));
    log("done");
    if (!checkExternalFiles(index, machine.get(), microDaq))
        return false;

    const int instances = instanceCounts_.value(index, 0);
    const QString generating = QStringLiteral("Generating code in %1 ...").arg(outputPath_);
    // The two generators differ in when the header name is taken: HsmTargetGenerator is asked
    // after it has generated, while the name of FlatTargetGenerator is read before.
    if (!HsmHelper(machine.get()).isFlat()) {
        HsmTargetGenerator generator(machine.get(), index, instances, document);
        log(generating);
        if (!generator.generate(outputPath_, debug_, customTypes, optimized_, microDaq))
            return generatorFailed(generator.errorText());
        warn(document, generator.warnings());
        headerFiles_[index] = generator.headerFileName();
    } else {
        FlatTargetGenerator generator(std::to_string(index));
        headerFiles_[index] = QString::fromStdString(generator.name()) + QStringLiteral(".h");
        log(generating);
        if (!generator.generate(machine->stateMachine(), machine->dataModel(), machine->externalFiles(), instances,
                                localPath(outputPath_), debug_, customTypes, microDaq, localPath(document)))
            return generatorFailed(generator.errorText());
        warn(document, generator.warnings());
    }
    // Called after a successful generation, while the loaded machine still exists. It is destroyed
    // on return, so an override should take what it needs from the data model now and not keep the
    // pointer.
    machineGenerated(index, machine->dataModel());
    log("Done");
    return true;
}

bool SmTargetGenerator::checkOutputFolder()
{
    // An empty path stands for the current folder, as outputFilePath() then gives the bare file
    // name.
    if (outputPath_.isEmpty())
        return true;
    const QFileInfo folder(outputPath_);
    if (!folder.exists())
        return fail(QStringLiteral("The output folder \"%1\" does not exist").arg(outputPath_));
    return folder.isDir() || fail(QStringLiteral("The output folder \"%1\" is not a folder").arg(outputPath_));
}

// Built from documentFiles_ and not from headerFiles_, so the list is complete once the
// descriptions are read, before any machine has a header name. checkOutputName() and
// reserveOutputNames() both rely on that.
std::vector<SmTargetGenerator::OutputFile> SmTargetGenerator::outputFiles() const
{
    std::vector<OutputFile> files{{ExternalFilesWriter::folderName(), 0}};
    for (const int index : documentFiles_.keys()) {
        for (const QString &name : machineFileNames(index))
            files.push_back({name, index});
    }
    return files;
}

// Index 3 gives "orvane_3.c", "orvane_3.h", "orvane_3_inout.h" and "orvane_3_utils.h".
QStringList SmTargetGenerator::machineFileNames(int index)
{
    const QString machine = QStringLiteral("orvane_%1").arg(index);
    QStringList names;
    for (const char *suffix : {".c", ".h", "_inout.h", "_utils.h"})
        names << machine + QLatin1String(suffix);
    return names;
}

bool SmTargetGenerator::checkOutputName()
{
    const QString header = outputName_ + QStringLiteral(".h");
    for (const OutputFile &file : outputFiles()) {
        // Letter case is ignored on every platform: "-output Orvane_1" would give "Orvane_1.h",
        // which is the same file as "orvane_1.h" on a file system that ignores case.
        if (file.name.compare(header, Qt::CaseInsensitive) != 0)
            continue;
        return fail(QStringLiteral("The common header of \"-output %1\" and a file of machine %2 (\"%3\") would "
                                   "take one name, \"%4\", letter case aside: they cannot both be written")
                        .arg(outputName_)
                        .arg(file.machine)
                        .arg(documentFiles_.value(file.machine), file.name));
    }
    return true;
}

void SmTargetGenerator::reserveOutputNames()
{
    externalCopies_.reserve(outputName_ + QStringLiteral(".h"), commonHeaderPath());
    for (const OutputFile &file : outputFiles())
        externalCopies_.reserve(file.name, outputFilePath(file.name));
}

// Adds the machine's external files to externalCopies_, which run() clears once and the machines
// then share, so the names of one document meet those of the documents before it.
bool SmTargetGenerator::checkExternalFiles(int index, const TopStateData *machine, bool microDaq)
{
    const ExternalFiles *files = machine->externalFiles();
    if (!files)
        return true;
    const QString document = documentFiles_.value(index);
    auto check = [&](const ExternalFile &entry, const QString &name, ExternalFiles::Kind kind) {
        // Entries not marked for generation take no name and are passed over.
        if (!entry.onGeneration)
            return true;
        const QString buildError = ExternalCopyNames::targetBuildError(name, kind, microDaq);
        if (!buildError.isEmpty())
            return fail(document + QStringLiteral(": ") + buildError);
        QString sameName;
        // add() returns false on a clash and leaves the text for the user in sameName; fail()
        // returns false as well, so the check ends with that result.
        return externalCopies_.add(name, entry, document, &sameName) || fail(sameName);
    };
    for (int i = 0; i < static_cast<int>(files->headerFiles.size()); ++i) {
        if (!check(files->headerFiles[i], files->headerFileName(i), ExternalFiles::Header))
            return false;
    }
    for (int i = 0; i < static_cast<int>(files->sourceFiles.size()); ++i) {
        if (!check(files->sourceFiles[i], files->sourceFileName(i), ExternalFiles::Source))
            return false;
    }
    return true;
}

QString SmTargetGenerator::outputFilePath(const QString &fileName) const
{
    // Testing for "/" is enough, since parseArguments() has converted the native separators: "gen"
    // and "gen/" both lead to "gen/orv.h".
    if (outputPath_.isEmpty() || outputPath_.endsWith(QLatin1Char('/')))
        return outputPath_ + fileName;
    return outputPath_ + QLatin1Char('/') + fileName;
}

QString SmTargetGenerator::commonHeaderPath() const
{
    return outputFilePath(outputName_ + QStringLiteral(".h"));
}

// The order is part of the contract: writeRunFiles() pairs its texts with these entries by
// position. An override appends its files, so the common header stays first.
std::vector<SmTargetGenerator::RunFile> SmTargetGenerator::runFiles() const
{
    return {{QStringLiteral("common header"), commonHeaderPath()}};
}

// Tries the paths of the whole run in advance, so that one that cannot be written is found now and
// not after some machines have been generated.
bool SmTargetGenerator::checkRunFiles(bool microDaq)
{
    std::vector<RunFile> files = runFiles();
    // Checked here but kept out of runFiles(), because writeRunFiles() has no text for it.
    files.push_back(
        {QStringLiteral("list of external files"), outputFilePath(ExternalFilesWriter::fragmentName(microDaq))});
    QString reason;
    QStringList landingFolders;
    for (const RunFile &file : files) {
        if (!WholeFile::checkPath(file.path, &reason))
            return runFileFailed(QStringLiteral("open"), file, reason);
        // The folder is taken from the path that is really replaced, which can differ from the one
        // given, since the lock belongs to the folder where the file lands.
        landingFolders << QFileInfo(WholeFile::replacedPath(file.path)).path();
    }
    for (auto machine = documentFiles_.cbegin(); machine != documentFiles_.cend(); ++machine) {
        for (const QString &name : machineFileNames(machine.key())) {
            const QString path = outputFilePath(name);
            if (!WholeFile::checkPath(path, &reason))
                return report(QStringLiteral("%1: Cannot open file %2 (%3)").arg(machine.value(), path, reason));
            landingFolders << QFileInfo(WholeFile::replacedPath(path)).path();
        }
    }
    // The landing lock of each folder, which the writer would check only
    // when the machine that writes there comes.
    landingFolders.removeDuplicates();
    for (const QString &folder : qAsConst(landingFolders)) {
        if (!LandingLocks::checkPath(folder, &reason))
            return report(LandingLocks::failureMessage(folder, reason));
    }
    return true;
}

bool SmTargetGenerator::runFileFailed(const QString &step, const RunFile &file, const QString &reason)
{
    return report(QStringLiteral("Cannot %1 the %2 %3 (%4)").arg(step, file.what, file.path, reason));
}

// With "-output orv" the guard is "ORV_H_". The includes follow the map's order, so they are
// sorted by machine index whatever the order of the description file.
bool SmTargetGenerator::commonHeaderText(QByteArray *text)
{
    // Every machine header is known before anything is written.
    if (std::any_of(headerFiles_.cbegin(), headerFiles_.cend(), [](const QString &header) { return header.isEmpty(); }))
        return fail(QStringLiteral("BUG: the target generator is empty"));

    // A name that would take a machine header's guard is refused before
    // (see checkOutputName()).
    const QByteArray guard = outputName_.toUpper().toLatin1() + "_H_";
    *text = generatedFileBanner(QFileInfo(commonHeaderPath()).fileName(), QString(), QString()).toLatin1() + "\n";
    *text += "#ifndef " + guard + "\n#define " + guard + "\n";
    for (const QString &header : qAsConst(headerFiles_))
        *text += "#include \"" + QFile::encodeName(header) + "\"\n";
    *text += "\n\n#endif /*" + guard + "*/\n";
    return true;
}

bool SmTargetGenerator::writeCommonHeader()
{
    QByteArray text;
    return commonHeaderText(&text) && writeRunFiles({text});
}

// There must not be more texts than runFiles() has entries, and text i belongs to entry i. They go
// through a single GeneratedFiles, which writes them as one set.
bool SmTargetGenerator::writeRunFiles(const QList<QByteArray> &texts)
{
    const std::vector<RunFile> files = runFiles();
    GeneratedFiles generated;
    for (int i = 0; i < texts.size(); ++i)
        generated.add(files.at(i).path, texts.at(i));
    if (generated.write())
        return true;
    // A lock failure or a stop is not the fault of a single file, so the writer's own message is
    // passed on without looking for one.
    if (generated.failure() == GeneratedFiles::LockFailure || generated.failure() == GeneratedFiles::Stopped)
        return report(generated.landingMessage());
    const QString step =
        generated.failure() == GeneratedFiles::OpenFailure ? QStringLiteral("open") : QStringLiteral("write");
    // The writer names the file that failed by the path it was given.
    for (const RunFile &file : files) {
        if (file.path == generated.failedPath())
            return runFileFailed(step, file, generated.errorString());
    }
    // Reached when the failed path matches none of the run files; the path itself then has to name
    // the file.
    return report(generated.failedPath() + QStringLiteral(": ") + generated.errorString());
}

void SmTargetGenerator::quit()
{
    ApplicationExit::quitLater(0);
}

void SmTargetGenerator::log(const QString &message)
{
    Logger::instance()->info(toModelText(message));
}

void SmTargetGenerator::warn(const QString &document, const std::vector<std::string> &warnings)
{
    // Once, where the run shows its errors: the logger's console would print
    // them a second time, on stdout.
    for (const std::string &warning : warnings)
        std::fprintf(stderr, "Orvane: %s: %s\n", qPrintable(document), warning.c_str());
}

// Keeps the message for the caller and prints it to stderr. It always returns false, so that a
// failing step can end with "return report(...)". A later report replaces the stored text.
bool SmTargetGenerator::report(const QString &message)
{
    errorString_ = message;
    std::fprintf(stderr, "Orvane: %s\n", qPrintable(message));
    return false;
}

// Like report(), but the message goes to the log as well.
bool SmTargetGenerator::fail(const QString &message)
{
    log(message);
    return report(message);
}

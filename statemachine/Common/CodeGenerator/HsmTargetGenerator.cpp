/*
 * Generates one machine as hierarchical C code, from the first check to the files on disk.
 * generate() stores the options in the context that all steps share, lets GenerationCheck refuse
 * the machine, then calls the writers in a fixed order. Writers set fields of the context,
 * expandTemplate() puts these in place of the markers in a template, and writeFiles() finally
 * writes the files gathered in the context. A step fails by throwing ErrorException, which
 * generate() turns into lastError_ and false.
 */
#include "Common/CodeGenerator/HsmTargetGenerator.h"

#include "Common/CodeGenerator/ErrorException.h"
#include "Common/CodeGenerator/GenerationCheck.h"
#include "Common/CodeGenerator/HsmTargetFileSupport.h"
#include "Common/CodeGenerator/HsmTargetGeneratorContext.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/CodeGenerator/TargetCodeWarnings.h"
#include "Common/DataStructures/ModelCheck.h"
#include "Common/DataStructures/OrvErrorList.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/OrvTypes.h"

#include <QDir>
#include <QFileInfo>

// The templates live in this static library: make sure the linker keeps them.
static void initTargetTemplates()
{
    // The macro must be used outside any namespace, which is why this function is static and not
    // in an unnamed one.
    Q_INIT_RESOURCE(TargetTemplates);
}

HsmTargetGenerator::HsmTargetGenerator(TopStateData *topState, int machineIndex, int instanceCount,
                                       const QString &documentPath)
    : context_(new HsmTargetGeneratorContext(topState, machineIndex, instanceCount, documentPath))
{
    initTargetTemplates();
}

HsmTargetGenerator::~HsmTargetGenerator() = default;

bool HsmTargetGenerator::generate(const QString &outputFolder, bool debug, bool customTypes, bool optimized,
                                  bool microDaq)
{
    HsmTargetGeneratorContext &c = *context_;
    c.debug = debug;
    c.customTypes = customTypes;
    c.optimized = optimized;
    c.microDaq = microDaq;

    lastError_.clear();
    c.outputFolder = QDir::fromNativeSeparators(outputFolder);
    // An empty folder means the current one. The slash added below lets file names be appended
    // directly: "out" becomes "out/".
    if (c.outputFolder.isEmpty())
        c.outputFolder = QDir::fromNativeSeparators(QDir::currentPath());
    if (!c.outputFolder.endsWith(QLatin1Char('/')))
        c.outputFolder += QLatin1Char('/');

    // Constructs that the generated code cannot express are refused before
    // anything is written.
    OrvErrorList problems;
    if (!GenerationCheck(c.topState).run(problems)) {
        // Only the first finding is kept for the user; the others go with the local list.
        lastError_.set(problems.takeFirst());
        return false;
    }
    warnings_ = targetCodeWarnings(c.topState);

    // Files gathered by an earlier run would otherwise be written again with this one.
    c.files.clear();
    // The switch and debug steps set fields that the templates take in, so they come before the
    // headers and the source. writeFiles() stays last: if any step before it throws, the gathered
    // files are not written.
    try {
        fillTemplateFields();
        writeStateIds();
        writeStateFunctionDeclarations();
        writeStateFunctionDefinitions();
        writeEmptyStateFunction();
        writeStateStructures();
        writeInitSwitch();
        writeEntrySwitch();
        writeExitSwitch();
        writeWhileSwitch();
        writeDebugSupport();
        writeUtilsHeader();
        writeInOutHeader();
        writeHeaderFile();
        writeSourceFile();
        writeExternalFiles();
        writeFiles();
    } catch (const ErrorException &error) {
        lastError_ = error;
        return false;
    }
    return true;
}

void HsmTargetGenerator::writeFiles()
{
    GeneratedFiles &files = context_->files;
    if (files.write())
        return;
    switch (files.failure()) {
    case GeneratedFiles::FolderFailure:
        // Names only the last part of the path: "out/gen" is reported as "gen".
        throw ErrorException(
            QStringLiteral("Cannot create directory \"%1\"").arg(QFileInfo(files.failedPath()).fileName()));
    case GeneratedFiles::OpenFailure:
        // No break is needed, since throwOpenError() is declared [[noreturn]].
        HsmTargetFiles::throwOpenError(files.failedPath(), files.errorString());
    case GeneratedFiles::LockFailure:
    case GeneratedFiles::Stopped:
        throw ErrorException(files.landingMessage());
    default:
        throw ErrorException(QStringLiteral("Cannot write file %1 (%2)").arg(files.failedPath(), files.errorString()));
    }
}

QString HsmTargetGenerator::headerFileName() const
{
    return context_->headerPath.isEmpty() ? QString() : QFileInfo(context_->headerPath).fileName();
}

void HsmTargetGenerator::expandTemplate(QByteArray &text) const
{
    // One pass over the template: replacing one field after the other would
    // move the growing text once per field, which large machines feel.
    std::map<QByteArray, const QString *> values;
    // The sizes add up to enough room when each field occurs at most once; a repeated field only
    // makes the array grow. The map points into context_->fields, which must not change during the
    // pass.
    int valueSizes = 0;
    for (const auto &entry : context_->fields) {
        valueSizes += entry.second.value.size();
        values[entry.second.marker.toLatin1()] = &entry.second.value;
    }
    QByteArray expanded;
    expanded.reserve(text.size() + valueSizes);
    int copied = 0;
    // In "a/+X-/b" with the value "12" for that marker, open is 1 and close is 4; "a" and "12" are
    // appended, copied becomes 6, and the "b" after the loop completes "a12b".
    for (int open = text.indexOf("/+"); open >= 0; open = text.indexOf("/+", open + 2)) {
        const int close = text.indexOf("-/", open + 2);
        if (close < 0)
            break;
        const auto found = values.find(text.mid(open, close + 2 - open));
        // An unknown marker stays in the text. The search goes on just behind its opening, so a
        // known marker that starts before the closing is still found.
        if (found == values.end())
            continue;
        expanded.append(text.constData() + copied, open - copied);
        expanded.append(found->second->toLatin1());
        copied = close + 2;
        // Goes on behind the marker in the template, so markers inside an inserted value are not
        // expanded.
        open = close;
    }
    expanded.append(text.constData() + copied, text.size() - copied);
    text = expanded;
}

QString HsmTargetGenerator::indentCode(const std::string &code, int depth) const
{
    const QString prefix(qMax(depth, 0), QLatin1Char('\t'));
    QString result;
    // Flattens the user's own indentation and drops blank lines: at depth 2, "a;\n\n  b;" gives
    // "\t\ta;\n\t\tb;\n". Each line written ends with a line feed, as switchCase() needs, and
    // empty code gives an empty text.
    for (const QString &part : fromModelText(code).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QString line = part.trimmed();
        // A line is cut at its first NUL character, and dropped when nothing is left before it.
        const int nul = line.indexOf(QChar(0));
        if (nul >= 0)
            line.truncate(nul);
        if (!line.isEmpty())
            result += prefix + line + QLatin1Char('\n');
    }
    return result;
}

bool HsmTargetGenerator::indexed() const
{
    return context_->multiInstance();
}

QString HsmTargetGenerator::blockIdArgument() const
{
    // Empty for a single instance; translate() passes the result on with every action.
    return indexed() ? context_->blockIdName : QString();
}

QString HsmTargetGenerator::stateFunctionType() const
{
    return context_->optimized ? fromModelText(OrvTypes::typeName(3, OrvTypes::Target)) : QStringLiteral("int");
}

std::vector<const StateData *> HsmTargetGenerator::numberedStates() const
{
    std::vector<const StateData *> states;
    // Keeps the order of the analysis. The switches and the optimized debug array both build on
    // this list, so a change of the filter affects them together.
    for (const StateData *state : context_->hsmHelper.analysis()->states) {
        if (ModelCheck::isNamedInCode(*state, false))
            states.push_back(state);
    }
    return states;
}

bool HsmTargetGenerator::translate(std::string &text, bool statements, std::string &message) const
{
    DataModelHelper &helper = context_->dataModelHelper;
    // Rewrites text in place, so callers pass a copy of the model's action. message is set only on
    // failure, for the caller to put into its own error.
    if (helper.translateAction(text, context_->localAccess, blockIdArgument(), statements))
        return true;
    message = helper.error().message;
    return false;
}

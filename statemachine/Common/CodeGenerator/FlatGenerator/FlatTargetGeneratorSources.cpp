// The utils header and the C source of FlatTargetGenerator.

#include "Common/CodeGenerator/CustomizationSection.h"
#include "Common/CodeGenerator/DataModelHelper.h"
#include "Common/CodeGenerator/FlatGenerator/FlatTargetGenerator.h"
#include "Common/CodeGenerator/FlatGenerator/OutputFile.h"
#include "Common/CodeGenerator/GeneratedFileBanner.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/DataStructures/ExternalFiles.h"

#include <QFile>

namespace {

QString decodedPath(const std::string &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// Wraps the bytes as they are, with no conversion, so the text must already be in the encoding of
// the generated file.
QByteArray latin1(const std::string &text)
{
    return QByteArray::fromStdString(text);
}

} // namespace

// Cuts after the last separator, so with "/" the path "out/orvane_3_utils.h" becomes
// "orvane_3_utils.h"; a path without a separator is returned whole. The include lines use it,
// which keeps the output folder out of the generated code.
std::string FlatTargetGenerator::lastPathComponent(const std::string &path) const
{
    const std::size_t slash = path.rfind(separator_);
    return slash == std::string::npos ? path : path.substr(slash + separator_.size());
}

// The section of the header being replaced, byte for byte, or the default
// one; false when the old section cannot be told for certain.
bool FlatTargetGenerator::customizationText(const std::string &utilsPath, const QByteArray &marker, QByteArray &text)
{
    // Of the outcomes, Refused stops the generation, Kept hands back the old bytes, and anything
    // else falls through to the default section.
    const CustomizationSection old = CustomizationSection::read(decodedPath(utilsPath), marker);
    if (old.outcome == CustomizationSection::Refused)
        return fail(QFile::encodeName(old.message).toStdString());
    if (old.outcome == CustomizationSection::Kept) {
        text = old.text;
        return true;
    }
    // At this point a message does not stop anything: it becomes a warning and the default section
    // is used.
    if (!old.message.isEmpty())
        warnings_.push_back(QFile::encodeName(old.message).toStdString());
    // Same call as the one for the standard macros in writeUtilsHeader, except for the first of
    // the two flags, which is false here.
    const QString placeholders = accessor_->accessMacros(
        dataModel_, QStringLiteral("orvane_%1_in").arg(fromModelText(index_)),
        QStringLiteral("orvane_%1_out").arg(fromModelText(index_)),
        instances_ > 1 ? fromModelText(blockIdName_) : QString(), QString(), false, true);
    text = CustomizationSection::defaultText(placeholders.toLatin1());
    return true;
}

// The header has two alternatives chosen by STD_LUMETRA_MACROS: the extern structures with the
// standard macros, or the customization section between two marker lines.
bool FlatTargetGenerator::writeUtilsHeader(const std::string &utilsPath, const std::string &inoutPath)
{
    const QString index = fromModelText(index_);
    const QString inputName = QStringLiteral("orvane_%1_in").arg(index);
    const QString outputName = QStringLiteral("orvane_%1_out").arg(index);
    const QByteArray guard = QStringLiteral("orvane_%1_utils_H_").arg(index).toUpper().toLatin1();
    // One marker serves both to find the section in the existing header and to frame it in the new
    // one. It depends on the path, so a header generated to another path carries another marker.
    const QByteArray marker = checksumBanner(utilsPath).toLatin1();
    const QString blockId = instances_ > 1 ? fromModelText(blockIdName_) : QString();
    const QByteArray macros =
        accessor_->accessMacros(dataModel_, inputName, outputName, blockId, QString(), true, true).toLatin1();
    QByteArray customization;
    // Reads the header still on disk. That works because addFile only queues the new text, and the
    // old file is replaced at the final write.
    if (!customizationText(utilsPath, marker, customization))
        return false;
    // Four instances give "[4]", a single one gives nothing, so the externs declare either arrays
    // or plain structures.
    const QByteArray subscript = instances_ > 1 ? "[" + QByteArray::number(instances_) + "]" : QByteArray();

    QByteArray text;
    text += "#ifndef " + guard + "\n";
    text += "#define " + guard + "\n";
    text += "\n";
    text += "#include \"" + latin1(lastPathComponent(inoutPath)) + "\"\n";
    text += "#define STD_LUMETRA_MACROS (1)\n";
    text += "\n";
    text += "#if STD_LUMETRA_MACROS == 1\n";
    text += "\n";
    text += "extern struct orvane_" + latin1(index_) + "_input " + inputName.toLatin1() + subscript + ";\n";
    text += "extern struct orvane_" + latin1(index_) + "_output " + outputName.toLatin1() + subscript + ";\n";
    text += "\n";
    text += macros + "\n";
    text += "#else\n";
    text += marker + "\n";
    // No line break is added after the section, so the text must end with its own for the closing
    // marker to start a line.
    text += customization;
    text += marker + "\n";
    text += "#endif\n";
    text += "\n";
    text += "#endif\n";

    addFile(utilsPath, text);
    return true;
}

// The order of the parts matters to the C compiler: includes, then types, then the instance data,
// then the functions using it. On failure the function returns before addFile, so a half-built
// source is dropped with the local OutputFile.
bool FlatTargetGenerator::writeSource(const std::string &sourcePath, const std::string &utilsPath)
{
    OutputFile file;
    file << generatedFileBanner(decodedPath(sourcePath), decodedPath(documentPath_), QString()) << NL1;
    file << "#include \"" << name_ << ".h\"" << NL1;
    if (debug_)
        file << "#include <assert.h>" << NL1;
    if (externalFiles_ && !externalFiles_->headerFiles.empty()) {
        file << NL1 << "/* External files */" << NL1;
        for (std::size_t i = 0; i < externalFiles_->headerFiles.size(); ++i) {
            // Only headers marked for generation are included. They precede the utils header, so
            // their declarations are already visible to its macros and its customization section.
            if (externalFiles_->headerFiles[i].onGeneration) {
                file << "#include \"" << externalFiles_->headerFileName(static_cast<int>(i)) << "\"" << NL1;
            }
        }
        file << NL1;
    }
    file << "#include \"" << lastPathComponent(utilsPath) << "\"" << NL3;

    writeLocalVarsStruct(file);
    writeStatesEnum(file);
    writeMachineStruct(file);
    // The instance data bears the same name as the files, and stateChange and the step switch
    // address it by that name. With two instances of index 3 the declaration ends in
    // "orvane_3[2];".
    file << "static " << blockTypeName_ << " " << name_;
    if (instances_ > 1)
        file << "[" << instances_ << "]";
    file << ";" << NL2;

    file << initFunctionHead() << NL1 << "{" << NL1;
    if (!writeInitialTransition(file))
        return false;
    file << "}" << NL2;

    file << stepFunctionHead() << NL1 << "{" << NL1;
    if (!writeStateSwitch(file))
        return false;
    file << "}" << NL2;
    addFile(sourcePath, file.bytes());
    return true;
}

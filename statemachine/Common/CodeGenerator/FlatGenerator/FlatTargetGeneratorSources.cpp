// The utils header and the C source of FlatTargetGenerator.

#include "Common/CodeGenerator/DataModelHelper.h"
#include "Common/CodeGenerator/FlatGenerator/FlatTargetGenerator.h"
#include "Common/CodeGenerator/FlatGenerator/OutputFile.h"
#include "Common/CodeGenerator/GeneratedFileBanner.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/DataStructures/ExternalFiles.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

QString decodedPath(const std::string &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

QByteArray latin1(const std::string &text)
{
    return QByteArray::fromStdString(text);
}

// The section of lines between the first line for which isMarker holds and
// the next one; the error comment when that second line is missing; nothing
// when no line is a marker.
std::optional<QByteArray> markedSection(const QList<QByteArray> &lines,
                                        const std::function<bool(const QByteArray &)> &isMarker)
{
    const auto open = std::find_if(lines.begin(), lines.end(), isMarker);
    if (open == lines.end())
        return std::nullopt;
    QByteArray section;
    for (auto line = open + 1; line != lines.end(); ++line) {
        if (isMarker(*line))
            return section;
        section += *line;
    }
    return QByteArray("/* ERROR WHILE PARSING FILE */");
}

// A marker line of any path, as checksumBanner writes them.
bool hasMarkerShape(const QByteArray &line)
{
    static const QRegularExpression shape(QStringLiteral("/\\* ########## [0-9A-F]{32} ########## \\*/"));
    return shape.match(QString::fromLatin1(line)).hasMatch();
}

} // namespace

std::string FlatTargetGenerator::lastPathComponent(const std::string &path) const
{
    const std::size_t slash = path.rfind(separator_);
    return slash == std::string::npos ? path : path.substr(slash + separator_.size());
}

// The section between the two marker lines of the header being replaced,
// byte for byte. The marker follows the path as it was spelt, so a header
// reached by another spelling or in a renamed folder has another one: then
// the first two lines of a marker's shape hold the section. A first
// generation gets the placeholder macros; so does a header without any pair
// of marker lines, with a warning, since whatever the user wrote is lost.
QByteArray FlatTargetGenerator::customizationText(const std::string &utilsPath, const QByteArray &marker)
{
    QFile old(decodedPath(utilsPath));
    if (old.exists()) {
        if (!old.open(QIODevice::ReadOnly))
            return QByteArray();
        QList<QByteArray> lines;
        while (!old.atEnd())
            lines.append(old.readLine());
        const auto exact = [&marker](const QByteArray &line) { return line.contains(marker); };
        if (const std::optional<QByteArray> section = markedSection(lines, exact))
            return *section;
        const auto count = std::count_if(lines.begin(), lines.end(), hasMarkerShape);
        if (count >= 2)
            return *markedSection(lines, hasMarkerShape);
        warnings_.push_back("No customization section in " + utilsPath + ": the default section is written");
    }
    const QString placeholders = accessor_->accessMacros(
        dataModel_, QStringLiteral("orvane_%1_in").arg(fromModelText(index_)),
        QStringLiteral("orvane_%1_out").arg(fromModelText(index_)),
        instances_ > 1 ? fromModelText(blockIdName_) : QString(), QString(), false, true);
    return "/***** START CODE CUSTOMIZATION HERE  *****/\n\n" + placeholders.toLatin1() +
           "/***** STOP CODE CUSTOMIZATION HERE  *****/\n";
}

bool FlatTargetGenerator::writeUtilsHeader(const std::string &utilsPath, const std::string &inoutPath)
{
    const QString index = fromModelText(index_);
    const QString inputName = QStringLiteral("orvane_%1_in").arg(index);
    const QString outputName = QStringLiteral("orvane_%1_out").arg(index);
    const QByteArray guard = QStringLiteral("orvane_%1_utils_H_").arg(index).toUpper().toLatin1();
    const QByteArray marker = checksumBanner(utilsPath).toLatin1();
    const QString blockId = instances_ > 1 ? fromModelText(blockIdName_) : QString();
    const QByteArray macros =
        accessor_->accessMacros(dataModel_, inputName, outputName, blockId, QString(), true, true).toLatin1();
    const QByteArray customization = customizationText(utilsPath, marker);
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
    text += customization;
    text += marker + "\n";
    text += "#endif\n";
    text += "\n";
    text += "#endif\n";

    addFile(utilsPath, text);
    return true;
}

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

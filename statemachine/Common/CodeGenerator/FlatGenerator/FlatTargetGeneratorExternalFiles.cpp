// The copies of a machine's external files and their build fragment, written
// by FlatTargetGenerator.

#include "Common/CodeGenerator/FlatGenerator/FlatTargetGenerator.h"
#include "Common/CodeGenerator/ExternalFilesWriter.h"

#include <QFile>
#include <QFileInfo>

std::string FlatTargetGenerator::folderPrefix(const std::string &folder) const
{
    if (folder.empty())
        return std::string();
    const std::size_t last = folder.find_last_not_of(separator_);
    // A folder made only of separators is left as it is.
    return (last == std::string::npos ? folder : folder.substr(0, last + 1)) + separator_;
}

bool FlatTargetGenerator::writeExternalFiles(const std::string &outputFolder)
{
    ExternalFilesWriter::Machine machine;
    machine.files = externalFiles_;
    machine.outputFolder = QFile::decodeName(QByteArray::fromStdString(folderPrefix(outputFolder)));
    machine.section = QString::fromLatin1(name_.c_str());
    machine.documentName = QFileInfo(QFile::decodeName(QByteArray::fromStdString(documentPath_))).fileName();
    machine.includes = QStringList{machine.section + QStringLiteral("_utils.h"), machine.section + QStringLiteral("_inout.h")};
    machine.microDaq = microDaq_;
    ExternalFilesWriter writer(machine, files_);
    if (writer.add())
        return true;
    error_.setText(writer.error());
    return false;
}

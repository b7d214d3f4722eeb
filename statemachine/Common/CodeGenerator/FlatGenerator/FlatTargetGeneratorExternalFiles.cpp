// The copies of a machine's external files and their build fragment, written
// by FlatTargetGenerator.

#include "Common/CodeGenerator/FlatGenerator/FlatTargetGenerator.h"
#include "Common/CodeGenerator/GeneratedFileBanner.h"
#include "Common/DataStructures/ExternalFiles.h"

#include <QFile>
#include <QFileInfo>

namespace {

const char *const subFolderName = "orvane-ext-files";

std::string encoded(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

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
    if (!externalFiles_ || (externalFiles_->headerFiles.empty() && externalFiles_->sourceFiles.empty()))
        return true;

    const QString subFolder = QFile::decodeName(QByteArray::fromStdString(folderPrefix(outputFolder))) +
                              QLatin1String(subFolderName);
    const QString fragmentPath =
        subFolder + QStringLiteral("/orvane-ext-files.") + (microDaq_ ? QStringLiteral("mk") : QStringLiteral("pri"));
    // Earlier machines of the run add to the same fragment.
    QByteArray fragment;
    const bool fragmentExisted = QFile::exists(fragmentPath);
    if (fragmentExisted) {
        QFile old(fragmentPath);
        if (!old.open(QIODevice::ReadOnly))
            return fail("Cannot open file " + encoded(fragmentPath) + " (" + encoded(old.errorString()) + ")");
        fragment = old.readAll();
    }
    auto row = [&fragment](const QByteArray &text) { fragment += text + "\n"; };
    auto isCopied = [this](const QString &copyPath) { return QFile::exists(copyPath) || files_.contains(copyPath); };

    const QString documentName = QFileInfo(QFile::decodeName(QByteArray::fromStdString(documentPath_))).fileName();
    if (!fragmentExisted) {
        fragment += generatedFileBanner(fragmentPath, documentName, QString()).toLatin1();
        row(QByteArray());
        row(microDaq_ ? "INCLUDES += -Iorvane-ext-files" : "INCLUDEPATH += orvane-ext-files");
    }
    row(QByteArray());
    row("# " + QByteArray::fromStdString(name_));

    if (!microDaq_)
        row("HEADERS += \\");
    for (std::size_t i = 0; i < externalFiles_->headerFiles.size(); ++i) {
        const ExternalFile &header = externalFiles_->headerFiles[i];
        if (!header.onGeneration)
            continue;
        const QString fileName = externalFiles_->headerFileName(static_cast<int>(i));
        const QString copyPath = subFolder + QLatin1Char('/') + fileName;
        // A file already copied is listed by the generation that copied it.
        if (!isCopied(copyPath) && !microDaq_)
            row("\torvane-ext-files/" + fileName.toLatin1() + " \\");
        QFile original(header.absolutePath);
        if (!original.open(QIODevice::ReadOnly))
            return fail("Cannot create file " + encoded(copyPath));
        addFile(copyPath, original.readAll());
    }

    if (!microDaq_) {
        row(QByteArray());
        row("SOURCES += \\");
    }
    for (std::size_t i = 0; i < externalFiles_->sourceFiles.size(); ++i) {
        const ExternalFile &source = externalFiles_->sourceFiles[i];
        if (!source.onGeneration)
            continue;
        const QString fileName = externalFiles_->sourceFileName(static_cast<int>(i));
        const QString copyPath = subFolder + QLatin1Char('/') + fileName;
        if (!isCopied(copyPath)) {
            if (microDaq_)
                row("MODULES += orvane-ext-files\\" + fileName.toLatin1());
            else
                row("\torvane-ext-files/" + fileName.toLatin1() + " \\");
        }
        if (!addSourceCopy(copyPath, source.absolutePath, documentName))
            return false;
    }
    addFile(fragmentPath, fragment);
    return true;
}

// The source behind a banner and the includes that give it the machine's
// macros and structures; its own bytes are copied unchanged.
bool FlatTargetGenerator::addSourceCopy(const QString &copyPath, const QString &sourcePath,
                                        const QString &documentName)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return fail("Cannot open files: " + encoded(copyPath) + " " + encoded(sourcePath));

    QByteArray text = generatedFileBanner(copyPath, documentName, QStringLiteral("Created from: ") + sourcePath)
                          .toLatin1();
    text += "\n";
    text += "#include \"../" + QByteArray::fromStdString(name_) + "_utils.h\"\n";
    text += "#include \"../" + QByteArray::fromStdString(name_) + "_inout.h\"\n";
    text += "\n";
    text += "/* Original source file starts here */\n";
    text += source.readAll();
    text += "\n";
    if (source.error() != QFileDevice::NoError)
        return fail("Cannot open files: " + encoded(copyPath) + " " + encoded(sourcePath));
    addFile(copyPath, text);
    return true;
}

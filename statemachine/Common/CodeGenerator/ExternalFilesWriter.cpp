#include "Common/CodeGenerator/ExternalFilesWriter.h"

#include "Common/CodeGenerator/GeneratedFileBanner.h"
#include "files/GeneratedFiles.h"
#include "Common/DataStructures/ExternalFiles.h"

#include "files/BoundedRead.h"

#include <QFile>

namespace {

const char *const SubFolderName = "orvane-ext-files";

// One line of a qmake file list. qmake ends a file at a blank unless the
// name is quoted; names without one stay as users know them.
QByteArray qmakeListLine(const QString &name)
{
    QByteArray path = QByteArray(SubFolderName) + '/' + QFile::encodeName(name);
    if (name.contains(QLatin1Char(' ')))
        path = '"' + path + '"';
    return '\t' + path + " \\\n";
}

} // namespace

ExternalFilesWriter::ExternalFilesWriter(const Machine &machine, GeneratedFiles &files)
    : machine_(machine), files_(files), subFolder_(machine.outputFolder + QLatin1String(SubFolderName))
{
}

QString ExternalFilesWriter::folderName()
{
    return QLatin1String(SubFolderName);
}

QString ExternalFilesWriter::fragmentName(bool microDaq)
{
    return folderName() + QLatin1Char('/') + folderName() + (microDaq ? QLatin1String(".mk") : QLatin1String(".pri"));
}

bool ExternalFilesWriter::add()
{
    const ExternalFiles *files = machine_.files;
    if (!files || (files->headerFiles.empty() && files->sourceFiles.empty()))
        return true;

    files_.addFolder(subFolder_);
    const QString fragmentPath = machine_.outputFolder + fragmentName(machine_.microDaq);
    QByteArray fragment;
    if (!readFragment(fragmentPath, fragment))
        return false;
    fragment += "\n# " + machine_.section.toLatin1() + '\n';
    if (!machine_.microDaq)
        fragment += "HEADERS += \\\n";
    if (!addHeaders(fragment) || !addSources(fragment))
        return false;
    files_.add(fragmentPath, fragment);
    return true;
}

// The fragment of earlier machines of the run; a new one starts with the
// banner and the include path.
bool ExternalFilesWriter::readFragment(const QString &path, QByteArray &text)
{
    if (!QFile::exists(path)) {
        text = generatedFileBanner(path, machine_.documentName, QString()).toLatin1() + '\n';
        text += machine_.microDaq ? "INCLUDES += -Iorvane-ext-files\n" : "INCLUDEPATH += orvane-ext-files\n";
        return true;
    }
    QString reason;
    // Opening a named pipe would wait for a writer: only a regular file is
    // opened.
    if (!BoundedRead::checkFile(path, &reason) || !BoundedRead::readAll(path, &text, &reason))
        return fail(QStringLiteral("Cannot read file %1 (%2)").arg(path, reason));
    return true;
}

bool ExternalFilesWriter::addHeaders(QByteArray &fragment)
{
    const ExternalFiles &files = *machine_.files;
    for (int i = 0; i < static_cast<int>(files.headerFiles.size()); ++i) {
        const ExternalFile &entry = files.headerFiles[i];
        if (!entry.onGeneration)
            continue;
        const QString name = files.headerFileName(i);
        const QString copyPath = subFolder_ + QLatin1Char('/') + name;
        // MicroDAQ builds find headers through the include path alone.
        if (!isCopied(copyPath) && !machine_.microDaq)
            fragment += qmakeListLine(name);
        QByteArray bytes;
        if (!ExternalFiles::read(entry, ExternalFiles::Header, bytes, error_))
            return false;
        files_.add(copyPath, bytes);
    }
    return true;
}

bool ExternalFilesWriter::addSources(QByteArray &fragment)
{
    if (!machine_.microDaq)
        fragment += "\nSOURCES += \\\n";
    const ExternalFiles &files = *machine_.files;
    for (int i = 0; i < static_cast<int>(files.sourceFiles.size()); ++i) {
        const ExternalFile &entry = files.sourceFiles[i];
        if (!entry.onGeneration)
            continue;
        const QString name = files.sourceFileName(i);
        const QString copyPath = subFolder_ + QLatin1Char('/') + name;
        // The MicroDAQ build tool reads a backslash between folder and file.
        if (!isCopied(copyPath)) {
            fragment += machine_.microDaq ? "MODULES += orvane-ext-files\\" + QFile::encodeName(name) + '\n'
                                          : qmakeListLine(name);
        }
        if (!addSourceCopy(copyPath, entry))
            return false;
    }
    return true;
}

// The source behind a banner and the includes that give it the machine's
// macros and structures; its own bytes are copied unchanged.
bool ExternalFilesWriter::addSourceCopy(const QString &copyPath, const ExternalFile &source)
{
    QByteArray bytes;
    if (!ExternalFiles::read(source, ExternalFiles::Source, bytes, error_))
        return false;
    QByteArray text = generatedFileBanner(copyPath, machine_.documentName,
                                          QStringLiteral("Created from: ") + source.absolutePath)
                          .toLatin1();
    text += '\n';
    for (const QString &header : machine_.includes)
        text += "#include \"../" + header.toLatin1() + "\"\n";
    text += "\n/* Original source file starts here */\n";
    text += bytes;
    text += '\n';
    files_.add(copyPath, text);
    return true;
}

bool ExternalFilesWriter::isCopied(const QString &path) const
{
    return QFile::exists(path) || files_.contains(path);
}

bool ExternalFilesWriter::fail(const QString &message)
{
    error_ = message;
    return false;
}

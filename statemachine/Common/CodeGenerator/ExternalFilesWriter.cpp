#include "Common/CodeGenerator/ExternalFilesWriter.h"

#include "Common/CodeGenerator/GeneratedFileBanner.h"
#include "Common/DataStructures/ExternalFiles.h"

#include <QDir>
#include <QFile>

namespace {

const char *const SubFolderName = "orvane-ext-files";

} // namespace

ExternalFilesWriter::ExternalFilesWriter(const Machine &machine)
    : machine_(machine), subFolder_(machine.outputFolder + QLatin1String(SubFolderName))
{
}

bool ExternalFilesWriter::write()
{
    const ExternalFiles *files = machine_.files;
    if (!files || (files->headerFiles.empty() && files->sourceFiles.empty()))
        return true;
    if (!QDir().mkpath(subFolder_))
        return fail(QStringLiteral("Cannot create directory \"%1\"").arg(QLatin1String(SubFolderName)));

    QFile fragment(subFolder_ + QStringLiteral("/orvane-ext-files.") +
                   (machine_.microDaq ? QStringLiteral("mk") : QStringLiteral("pri")));
    return openFragment(fragment) && copyHeaders(fragment) && copySources(fragment);
}

// Opens the fragment for appending; a new one gets the banner and the include
// path first. Then the machine's heading.
bool ExternalFilesWriter::openFragment(QFileDevice &fragment)
{
    const bool isNew = !QFile::exists(fragment.fileName());
    if (!fragment.open(QIODevice::WriteOnly | QIODevice::Append))
        return fail(QStringLiteral("Cannot open file %1 (%2)").arg(fragment.fileName(), fragment.errorString()));
    QByteArray text;
    if (isNew) {
        text += generatedFileBanner(fragment.fileName(), machine_.documentName, QString()).toLatin1() + '\n';
        text += machine_.microDaq ? "INCLUDES += -Iorvane-ext-files\n" : "INCLUDEPATH += orvane-ext-files\n";
    }
    text += "\n# " + machine_.section.toLatin1() + '\n';
    if (!machine_.microDaq)
        text += "HEADERS += \\\n";
    return append(fragment, text);
}

bool ExternalFilesWriter::append(QFileDevice &file, const QByteArray &bytes)
{
    if (file.write(bytes) != bytes.size())
        return fail(QStringLiteral("Cannot write file %1 (%2)").arg(file.fileName(), file.errorString()));
    return true;
}

bool ExternalFilesWriter::copyHeaders(QFileDevice &fragment)
{
    const ExternalFiles &files = *machine_.files;
    for (int i = 0; i < static_cast<int>(files.headerFiles.size()); ++i) {
        const ExternalFile &entry = files.headerFiles[i];
        if (!entry.onGeneration)
            continue;
        const QString name = files.headerFileName(i);
        const QString copyPath = subFolder_ + QLatin1Char('/') + name;
        // MicroDAQ builds find headers through the include path alone.
        if (!replaceCopy(copyPath) && !machine_.microDaq &&
            !append(fragment, "\torvane-ext-files/" + name.toLatin1() + " \\\n"))
            return false;
        if (!QFile::copy(entry.absolutePath, copyPath))
            return fail(QStringLiteral("Cannot create file %1").arg(copyPath));
    }
    return true;
}

bool ExternalFilesWriter::copySources(QFileDevice &fragment)
{
    if (!machine_.microDaq && !append(fragment, "\nSOURCES += \\\n"))
        return false;
    const ExternalFiles &files = *machine_.files;
    for (int i = 0; i < static_cast<int>(files.sourceFiles.size()); ++i) {
        const ExternalFile &entry = files.sourceFiles[i];
        if (!entry.onGeneration)
            continue;
        const QString name = files.sourceFileName(i);
        const QString copyPath = subFolder_ + QLatin1Char('/') + name;
        // The MicroDAQ build tool reads a backslash between folder and file.
        const QByteArray row = machine_.microDaq ? "MODULES += orvane-ext-files\\" + name.toLatin1() + '\n'
                                                 : "\torvane-ext-files/" + name.toLatin1() + " \\\n";
        if (!replaceCopy(copyPath) && !append(fragment, row))
            return false;
        if (!writeSourceCopy(copyPath, entry.absolutePath))
            return false;
    }
    return true;
}

// The source behind a banner and the includes that give it the machine's
// macros and structures; its own bytes are copied unchanged.
bool ExternalFilesWriter::writeSourceCopy(const QString &copyPath, const QString &sourcePath)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Cannot open file %1").arg(sourcePath));
    QFile copy(copyPath);
    if (!copy.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("Cannot open file %1").arg(copyPath));

    QByteArray text =
        generatedFileBanner(copyPath, machine_.documentName, QStringLiteral("Created from: ") + sourcePath).toLatin1();
    text += '\n';
    for (const QString &header : machine_.includes)
        text += "#include \"../" + header.toLatin1() + "\"\n";
    text += "\n/* Original source file starts here */\n";
    text += source.readAll();
    text += '\n';
    if (source.error() != QFileDevice::NoError)
        return fail(QStringLiteral("Cannot read file %1 (%2)").arg(sourcePath, source.errorString()));
    return append(copy, text);
}

bool ExternalFilesWriter::replaceCopy(const QString &path)
{
    if (!QFile::exists(path))
        return false;
    QFile::remove(path);
    return true;
}

bool ExternalFilesWriter::fail(const QString &message)
{
    error_ = message;
    return false;
}

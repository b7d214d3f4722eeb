#include "Common/DataStructures/ExternalFiles.h"

#include "Common/DataStructures/OrvErrorList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

void rebase(std::vector<ExternalFile> &files, const QDir &folder)
{
    for (ExternalFile &file : files)
        file.relativePath = ExternalFiles::relativePath(folder, file.absolutePath);
}

void reportMissing(const std::vector<ExternalFile> &files, const std::string &what, OrvErrorList &errors)
{
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!QFile::exists(files[i].absolutePath))
            errors.add(OrvError("External " + what + " file " + std::to_string(i) + " does not exist"));
    }
}

} // namespace

ExternalFiles::ExternalFiles()
    : errors(new OrvErrorList)
{
}

ExternalFiles::~ExternalFiles()
{
    delete errors;
}

QString ExternalFiles::headerFileName(int i) const
{
    return QFileInfo(headerFiles.at(i).absolutePath).fileName();
}

QString ExternalFiles::sourceFileName(int i) const
{
    return QFileInfo(sourceFiles.at(i).absolutePath).fileName();
}

QString ExternalFiles::cppSourceFileName(int i) const
{
    const QString name = sourceFileName(i);
    return name.endsWith(QLatin1String(".c")) ? name + QLatin1String("pp") : name;
}

QString ExternalFiles::relativePath(const QDir &folder, const QString &path)
{
    return path.startsWith(folder.path()) ? folder.relativeFilePath(path) : path;
}

void ExternalFiles::makeRelativeTo(const QString &documentPath)
{
    if (documentPath.isEmpty())
        return;
    const QDir folder(QFileInfo(documentPath).absolutePath());
    rebase(headerFiles, folder);
    rebase(sourceFiles, folder);
}

bool ExternalFiles::check()
{
    // Cleared first so that the result reflects the disk now, not an earlier run.
    errors->clear();
    reportMissing(headerFiles, "header", *errors);
    reportMissing(sourceFiles, "source", *errors);
    return !errors->hasErrors();
}

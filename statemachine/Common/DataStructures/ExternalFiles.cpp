/*
 * Keeps the lists of attached header and source files in step with the document's folder and the
 * disk. Disk access goes through absolutePath, while relativePath is derived from it and preferred
 * in messages. check gathers problems in the errors list, whereas read reports a single failure
 * through its error argument.
 */
#include "Common/DataStructures/ExternalFiles.h"

#include "Common/DataStructures/OrvErrorList.h"

#include "files/BoundedRead.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

void rebase(std::vector<ExternalFile> &files, const QDir &folder)
{
    // Recomputed from the absolute path each time, so the call can be repeated whenever the
    // document moves.
    for (ExternalFile &file : files)
        file.relativePath = ExternalFiles::relativePath(folder, file.absolutePath);
}

void reportMissing(const std::vector<ExternalFile> &files, const std::string &what, OrvErrorList &errors)
{
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!QFile::exists(files[i].absolutePath))
            errors.add(OrvError("External " + what + " file " + std::to_string(i) + " (" +
                                QFile::encodeName(ExternalFiles::shownPath(files[i])).toStdString() +
                                ") does not exist"));
    }
}

} // namespace

ExternalFiles::ExternalFiles()
    : errors(new OrvErrorList)
{
}

ExternalFiles::~ExternalFiles()
{
    // The list allocated in the constructor belongs to this object, so pointers to it end here.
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
    // "pump.c" becomes "pump.cpp". The comparison is case-sensitive, and names with another ending
    // are returned unchanged.
    return name.endsWith(QLatin1String(".c")) ? name + QLatin1String("pp") : name;
}

bool ExternalFiles::hasSimulationSources() const
{
    return std::any_of(sourceFiles.begin(), sourceFiles.end(),
                       [](const ExternalFile &file) { return file.onSimulation; });
}

QString ExternalFiles::relativePath(const QDir &folder, const QString &path)
{
    return path.startsWith(folder.path()) ? folder.relativeFilePath(path) : path;
}

void ExternalFiles::makeRelativeTo(const QString &documentPath)
{
    // Without a document path there is no folder to relate to, so the stored paths stay as they
    // are.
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
    // Both lists are gone through even when the first has gaps, so one run names every missing
    // file.
    reportMissing(headerFiles, "header", *errors);
    reportMissing(sourceFiles, "source", *errors);
    return !errors->hasErrors();
}

QString ExternalFiles::shownPath(const ExternalFile &file)
{
    return file.relativePath.isEmpty() ? file.absolutePath : file.relativePath;
}

QString ExternalFiles::kindName(Kind kind)
{
    return kind == Header ? QStringLiteral("header") : QStringLiteral("source");
}

bool ExternalFiles::read(const ExternalFile &file, Kind kind, QByteArray &bytes, QString &error)
{
    const QString what = QStringLiteral("External %1 file \"%2\"").arg(kindName(kind), shownPath(file));
    // Tested apart from reading only to give a clearer message; the file can still fail to open or
    // vanish afterwards, which the read below reports.
    if (!QFile::exists(file.absolutePath)) {
        // Both texts go into one arg call, which replaces the markers in a single pass. With
        // chained calls, a "%2" inside a file name would be taken for a marker.
        error = QStringLiteral("%1 does not exist (looked for at %2)").arg(what, file.absolutePath);
        return false;
    }
    QString reason;
    // On success error is left untouched, so callers must go by the return value.
    if (BoundedRead::readAll(file.absolutePath, &bytes, &reason))
        return true;
    error = QStringLiteral("%1 cannot be read at %2 (%3)").arg(what, file.absolutePath, reason);
    return false;
}

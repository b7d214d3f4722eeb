#include "files/StagingFolder.h"

#include "files/RunLock.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char Prefix[] = ".orv-staging-";
const char LockSuffix[] = ".lock";

QString lockPath(const QString &path)
{
    return path + QLatin1String(LockSuffix);
}

bool exists(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

bool isFolder(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

StagingFolder::StagingFolder(const QString &folder) : folder_(folder) {}

StagingFolder::~StagingFolder()
{
    if (path_.isEmpty())
        return;
    // By name first: a run that fails for want of a free descriptor could not
    // list them.
    for (const QString &file : qAsConst(files_))
        ::unlink(QFile::encodeName(file).constData());
    remove(path_, std::move(lock_));
}

bool StagingFolder::make(QString *reason)
{
    const QDir folder(folder_);
    // The lock comes first, so that the folder is never without it; a name
    // that another run took is drawn again.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const quint64 id = QRandomGenerator::system()->generate64();
        const QString path = folder.filePath(QLatin1String(Prefix) + QStringLiteral("%1").arg(id, 16, 16, QLatin1Char('0')));
        std::unique_ptr<QLockFile> lock = RunLock::make(lockPath(path));
        if (!lock->tryLock(0)) {
            const int error = errno;
            if (lock->error() == QLockFile::LockFailedError)
                continue;
            *reason = qt_error_string(error);
            return false;
        }
        if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0) {
            const int error = errno;
            if (error == EEXIST)
                continue;
            *reason = qt_error_string(error);
            return false;
        }
        path_ = path;
        lock_ = std::move(lock);
        return true;
    }
    *reason = QStringLiteral("no free name for a staging folder");
    return false;
}

QString StagingFolder::newFilePath(int index)
{
    files_.append(path_ + QLatin1Char('/') + QString::number(index));
    return files_.last();
}

void StagingFolder::clearLeftovers(const QString &folder)
{
    static const QRegularExpression lockName(
        QRegularExpression::anchoredPattern(QStringLiteral("\\.orv-staging-[0-9a-f]{16}\\.lock")));
    const QDir dir(folder);
    const QStringList locks = dir.entryList({QLatin1String(Prefix) + QStringLiteral("*") + QLatin1String(LockSuffix)},
                                            QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &name : locks) {
        if (!lockName.match(name).hasMatch())
            continue;
        const QString path = dir.filePath(name.chopped(int(qstrlen(LockSuffix))));
        // The lock is held while its folder goes.
        if (std::unique_ptr<QLockFile> lock = RunLock::takeFromGoneProcess(lockPath(path))) {
            remove(path, std::move(lock));
            continue;
        }
        // A folder beside an empty lock is not of a run killed before it
        // made one: it stays, as a user's.
        if (RunLock::isEmptyAndOld(lockPath(path)) && !exists(path))
            QFile::remove(lockPath(path));
    }
}

// What a run writes into its folder: files (and the temporary files of
// QSaveFile, which stay when it is killed). A folder that stays keeps its
// lock: without it, no later run would take the folder for a killed run's.
void StagingFolder::remove(const QString &path, std::unique_ptr<QLockFile> lock)
{
    if (!isFolder(path))
        return;
    const QDir dir(path);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(dir.filePath(name));
    if (!QDir().rmdir(path) && isFolder(path))
        RunLock::keepUntilExit(std::move(lock));
}

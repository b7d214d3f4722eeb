#include "SettingsFaults.h"

#include "NonRegularFiles.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

namespace OrvTest {

namespace {

// Above the bounded read's limit of 64 MiB.
constexpr qint64 TooLargeBytes = 64 * 1024 * 1024 + 1;

} // namespace

bool makeSettingsFault(SettingsFault fault, const QString &path, const QByteArray &earlier)
{
    switch (fault) {
    case SettingsFault::FileSizeLimit:
        return writeFile(path, earlier);
    case SettingsFault::ReadOnlyFile:
        return writeFile(path, earlier) && QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup
                                                                           | QFile::ReadOther);
    case SettingsFault::Fifo:
        return NonRegular::make(QStringLiteral("named pipe"), path);
    case SettingsFault::Device:
        return NonRegular::make(QStringLiteral("character device"), path);
    case SettingsFault::Folder:
        return NonRegular::make(QStringLiteral("folder"), path);
    case SettingsFault::TooLarge: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(TooLargeBytes);
    }
    }
    return false;
}

void addProgramSettingsFaultRows()
{
    QTest::addColumn<SettingsFault>("fault");
    QTest::addColumn<QString>("message"); // %1: the settings file

    QTest::newRow("file size limit") << SettingsFault::FileSizeLimit
                                     << "Cannot save the settings file %1 (File too large)";
    const QString unread = QStringLiteral("Cannot read the settings file %1 (not a regular file): the defaults are "
                                          "used, and the file is left as it is");
    QTest::newRow("FIFO") << SettingsFault::Fifo << unread;
    QTest::newRow("folder") << SettingsFault::Folder << unread;
}

QByteArray pathState(const QString &path)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return "none";
    if (S_ISFIFO(status.st_mode))
        return "fifo";
    if (S_ISDIR(status.st_mode))
        return "folder";
    if (!S_ISREG(status.st_mode))
        return "other";
    if (status.st_size >= TooLargeBytes)
        return "file of " + QByteArray::number(qint64(status.st_size)) + " bytes";
    return "file " + readFile(path);
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &earlier_);
    const rlimit lowered = {bytes, earlier_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &lowered);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &earlier_);
}

} // namespace OrvTest

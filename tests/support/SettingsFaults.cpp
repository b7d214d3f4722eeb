#include "SettingsFaults.h"

#include "FullFolder.h"
#include "NonRegularFiles.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace OrvTest {

namespace {

// Above the bounded read's limit of 64 MiB.
constexpr qint64 TooLargeBytes = 64 * 1024 * 1024 + 1;

} // namespace

SettingsFolders::SettingsFolders(const QString &folder, const QString &application)
    : config(folder + QStringLiteral("/config")), system(folder + QStringLiteral("/system")),
      application(application)
{
}

bool SettingsFolders::make() const
{
    return QDir().mkpath(config + QStringLiteral("/Vantreso")) && QDir().mkpath(system + QStringLiteral("/Vantreso"));
}

QString SettingsFolders::userFile() const
{
    return QStringLiteral("%1/Vantreso/%2.conf").arg(config, application);
}

QString SettingsFolders::earlierFile(SettingsFault fault) const
{
    if (fault == SettingsFault::SystemFile)
        return QStringLiteral("%1/Vantreso/%2.conf").arg(system, application);
    if (fault == SettingsFault::OrganisationFile)
        return config + QStringLiteral("/Vantreso.conf");
    return userFile();
}

void SettingsFolders::setEnvironment(QProcessEnvironment *environment) const
{
    environment->insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment->insert(QStringLiteral("XDG_CONFIG_DIRS"), system);
}

bool makeSettingsFault(SettingsFault fault, const QString &path, const QByteArray &earlier)
{
    switch (fault) {
    case SettingsFault::Bom:
        return writeFile(path, "\xEF\xBB\xBF" + earlier);
    case SettingsFault::SystemFile:
    case SettingsFault::OrganisationFile:
    case SettingsFault::FileSizeLimit:
    case SettingsFault::FullDisk:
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

    QTest::newRow("BOM") << SettingsFault::Bom << QString();
    QTest::newRow("system file") << SettingsFault::SystemFile << QString();
    QTest::newRow("organisation file") << SettingsFault::OrganisationFile << QString();
    const QString unsaved = QStringLiteral("Cannot save the settings file %1 (%2)");
    QTest::newRow("file size limit") << SettingsFault::FileSizeLimit << unsaved.arg("%1", "File too large");
    QTest::newRow("full disk") << SettingsFault::FullDisk << unsaved.arg("%1", "No space left on device");
    QTest::newRow("read-only file") << SettingsFault::ReadOnlyFile
                                    << unsaved.arg("%1", "Existing file %1 is not writable");
    const QString unread = QStringLiteral("Cannot read the settings file %1 (%2): the defaults are used, and the "
                                          "file is left as it is");
    QTest::newRow("FIFO") << SettingsFault::Fifo << unread.arg("%1", "not a regular file");
    QTest::newRow("device") << SettingsFault::Device << unread.arg("%1", "not a regular file");
    QTest::newRow("folder") << SettingsFault::Folder << unread.arg("%1", "not a regular file");
    QTest::newRow("too large") << SettingsFault::TooLarge
                               << unread.arg("%1", "the file holds 67108865 bytes, more than the 67108864 bytes "
                                                   "allowed");
}

QString settingsFaultSkip(SettingsFault fault)
{
    if (fault == SettingsFault::Device && ::geteuid() != 0)
        return QStringLiteral("only root makes a device node");
    if (fault == SettingsFault::ReadOnlyFile && ::geteuid() == 0)
        return QStringLiteral("root writes a read-only file");
    return QString();
}

SettingsRun runOverSettings(const QString &program, const QStringList &arguments, const SettingsFolders &folders,
                            SettingsFault fault, const QByteArray &earlier)
{
    SettingsRun run;
    const QString path = folders.earlierFile(fault);
    if (!folders.make())
        return run;
    if (fault == SettingsFault::FullDisk) {
        run.made = true;
        run.before = "file " + earlier;
        QProcessEnvironment environment;
        folders.setEnvironment(&environment);
        const ChildResult result = runInFullFolder(
            QFileInfo(path).absolutePath(), path, earlier,
            [&] {
                for (const QString &name : environment.keys())
                    qputenv(name.toLocal8Bit().constData(), QFile::encodeName(environment.value(name)));
                return runAndWait(program, arguments);
            },
            &run.after, &run.unsupported);
        run.exited = result.exited;
        run.exitCode = result.exitCode;
        run.standardError = QString::fromLocal8Bit(result.standardError);
        return run;
    }
    run.made = makeSettingsFault(fault, path, earlier);
    run.before = pathState(path);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    folders.setEnvironment(&environment);
    process.setProcessEnvironment(environment);
    {
        const FileSizeLimit limit(fault == SettingsFault::FileSizeLimit ? 1024 : RLIM_INFINITY);
        process.start(program, arguments);
        process.waitForStarted();
    }
    run.exited = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.standardError = QString::fromLocal8Bit(process.readAllStandardError());
    run.after = pathState(path);
    return run;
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

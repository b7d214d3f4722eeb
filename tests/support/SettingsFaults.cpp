/*
 * Stages settings files that a program can read, or cannot read or replace, in a test's own
 * folders, and holds the message expected for each case. SettingsFolders decides the paths and
 * points a child's environment at them; its make() has to run before makeSettingsFault, which
 * creates no parent folders. The rows tie a fault to its message, and pathState records what
 * stands at a path. The other helpers let QSettings itself show what given bytes mean and what a
 * write over them produces.
 */
#include "SettingsFaults.h"

#include "NonRegularFiles.h"
#include "TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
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

// mkpath also makes the missing parents, and succeeds when the folder already exists, so a second
// call does no harm.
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
    if (fault == SettingsFault::SystemOrganisationFile)
        return system + QStringLiteral("/Vantreso.conf");
    // The other faults concern the user's own file. For folder "/t" and application "App" the
    // organisation's file is directly in /t/config, and this one is App.conf a folder deeper.
    return userFile();
}

void SettingsFolders::setEnvironment(QProcessEnvironment *environment) const
{
    // Both variables are replaced, not extended: a program that follows them sees neither the
    // settings of the user who runs the tests nor those of the machine.
    environment->insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment->insert(QStringLiteral("XDG_CONFIG_DIRS"), system);
}

bool makeSettingsFault(SettingsFault fault, const QString &path, const QByteArray &earlier)
{
    switch (fault) {
    case SettingsFault::Bom:
        return writeFile(path, "\xEF\xBB\xBF" + earlier);
    // These write an ordinary file. What sets them apart comes from outside: the path that
    // earlierFile chose, or the size limit or full disk under which the caller runs the writer.
    case SettingsFault::SystemFile:
    case SettingsFault::OrganisationFile:
    case SettingsFault::SystemOrganisationFile:
    case SettingsFault::FileSizeLimit:
    case SettingsFault::FullDisk:
        return writeFile(path, earlier);
    case SettingsFault::ReadOnlyFile:
        // The bytes go in first, since the file cannot be opened for writing by an ordinary user
        // once its permissions are lowered.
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
        // resize sets the length without writing data, so the file takes hardly any disk space
        // where sparse files are supported.
        return file.open(QIODevice::WriteOnly) && file.resize(TooLargeBytes);
    }
    case SettingsFault::LockFifo:
        return writeFile(path, earlier) && NonRegular::make(QStringLiteral("named pipe"), lockPath(path));
    case SettingsFault::LockFolder:
        return writeFile(path, earlier) && NonRegular::make(QStringLiteral("folder"), lockPath(path));
    case SettingsFault::LockDevice:
        return writeFile(path, earlier) && NonRegular::make(QStringLiteral("character device"), lockPath(path));
    }
    // The switch has no default, so that a compiler can warn when a new fault lacks its case. Only
    // a value outside the enumeration gets here.
    return false;
}

QString lockPath(const QString &path)
{
    return path + QStringLiteral(".lock");
}

QVector<SettingsFaultRow> programSettingsFaultRows()
{
    // %1 is the file and %2 the reason. The two-argument arg() replaces both in one pass, so the
    // "%1" it puts back survives, as does a %1 inside a reason: "Existing file %1 is not writable"
    // keeps its place for the path, which whoever uses the row fills in.
    const QString unsaved = QStringLiteral("Cannot save the settings file %1 (%2)");
    const QString unread = QStringLiteral("Cannot read the settings file %1 (%2): the defaults are used, and the "
                                          "file is left as it is");
    // QSettings would wait for ever on each thing at its lock: the changes
    // stay the run's.
    const QString locked = unsaved.arg("%1", "its lock file %1.lock is not a regular file");
    return {
        {"BOM", SettingsFault::Bom, QString()},
        {"system file", SettingsFault::SystemFile, QString()},
        {"organisation file", SettingsFault::OrganisationFile, QString()},
        {"organisation file of the system", SettingsFault::SystemOrganisationFile, QString()},
        {"file size limit", SettingsFault::FileSizeLimit, unsaved.arg("%1", "File too large")},
        {"full disk", SettingsFault::FullDisk, unsaved.arg("%1", "No space left on device")},
        {"read-only file", SettingsFault::ReadOnlyFile, unsaved.arg("%1", "Existing file %1 is not writable")},
        {"FIFO", SettingsFault::Fifo, unread.arg("%1", "not a regular file")},
        {"device", SettingsFault::Device, unread.arg("%1", "not a regular file")},
        {"folder", SettingsFault::Folder, unread.arg("%1", "not a regular file")},
        {"too large", SettingsFault::TooLarge,
         unread.arg("%1", "the file holds 67108865 bytes, more than the 67108864 bytes allowed")},
        {"FIFO at the lock", SettingsFault::LockFifo, locked},
        {"folder at the lock", SettingsFault::LockFolder, locked},
        {"device at the lock", SettingsFault::LockDevice, locked},
    };
}

void addProgramSettingsFaultRows()
{
    QTest::addColumn<SettingsFault>("fault");
    QTest::addColumn<QString>("message"); // %1: the settings file
    for (const SettingsFaultRow &row : programSettingsFaultRows())
        QTest::newRow(qPrintable(row.tag)) << row.fault << row.message;
}

// No user can run the whole table: root skips the read-only row, because permission bits do not
// stop root, and others skip the two device rows. A null string means that the row can run.
QString settingsFaultSkip(SettingsFault fault)
{
    if ((fault == SettingsFault::Device || fault == SettingsFault::LockDevice) && ::geteuid() != 0)
        return QStringLiteral("only root makes a device node");
    if (fault == SettingsFault::ReadOnlyFile && ::geteuid() == 0)
        return QStringLiteral("root writes a read-only file");
    return QString();
}

QByteArray pathState(const QString &path)
{
    struct stat status;
    // lstat does not follow links: a link at path is "other", even when it leads to a regular
    // file, so a file replaced by a link shows up.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return "none";
    if (S_ISFIFO(status.st_mode))
        return "fifo";
    if (S_ISDIR(status.st_mode))
        return "folder";
    if (!S_ISREG(status.st_mode))
        return "other";
    // The size is tested before reading, so that the file made for TooLarge is never loaded: it
    // gives "file of 67108865 bytes". Smaller files are compared by their content.
    if (status.st_size >= TooLargeBytes)
        return "file of " + QByteArray::number(qint64(status.st_size)) + " bytes";
    return "file " + readFile(path);
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &earlier_);
    // The hard limit stays as it was, since an ordinary process could not raise it again and the
    // destructor could not restore the soft one. The limit holds for the whole process, so the
    // test's own writes fall under it as well while the object lives.
    const rlimit lowered = {bytes, earlier_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &lowered);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &earlier_);
}

QVariantMap settingsValues(const QByteArray &bytes)
{
    // A name of its own: QSettings keeps what it read of a path.
    static int read = 0;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("read-%1.conf").arg(++read));
    QVariantMap values;
    // An empty map is also the result when the file could not be written, the same as for a file
    // without keys.
    if (!writeFile(path, bytes))
        return values;
    const QSettings settings(path, QSettings::IniFormat);
    // QSettings warns when asked for the value of an empty key, so such a key is kept with an
    // invalid value instead of being looked up.
    for (const QString &key : settings.allKeys())
        values.insert(key, key.isEmpty() ? QVariant() : settings.value(key));
    return values;
}

QString leftoverPutBackLine(const QString &path)
{
    return QStringLiteral("%1: Put back the settings file %2 as it was before a run that was killed while it changed "
                          "it (the file was missing, cut short or lacked a key of it): values written to it since "
                          "are undone\n")
        .arg(QCoreApplication::applicationName(), path);
}

// Whatever toUInt refuses gives 99: an unset or empty variable, text, a negative number or one
// above 4294967295.
quint32 settingsSeed()
{
    bool ok = false;
    const quint32 value = qEnvironmentVariable("ORV_SETTINGS_SEED").toUInt(&ok);
    return ok ? value : 99;
}

QByteArray writtenByQSettings(const QByteArray &bytes, const QVariantMap &changes)
{
    // Numbered for the same reason as in settingsValues: a path used before could bring back keys
    // that QSettings remembers from it.
    static int written = 0;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("written-%1.conf").arg(++written));
    if (!writeFile(path, bytes))
        return QByteArray();
    {
        // The block ends the life of settings before the file is read: its destructor writes the
        // changes out, and without that readFile could still find the old bytes. Keys in bytes
        // that changes does not name are kept.
        QSettings settings(path, QSettings::IniFormat);
        // A file of its own, written in place: no sync to the disk.
        settings.setAtomicSyncRequired(false);
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            settings.setValue(it.key(), it.value());
    }
    return readFile(path);
}

QByteArray historyKeys(int count)
{
    QByteArray keys = "[History]\n";
    for (int key = 1; key <= count; ++key) {
        // Two digits are a minimum: 7 becomes "07", while 100 stays "100". A count of 0 leaves the
        // section line alone.
        const QByteArray number = QByteArray::number(key).rightJustified(2, '0');
        keys += "entry" + number + "=/home/user/machines/machine-" + number + ".xml\n";
    }
    return keys;
}

} // namespace OrvTest

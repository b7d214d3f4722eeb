#ifndef ORV_TESTS_SETTINGSFAULTS_H
#define ORV_TESTS_SETTINGSFAULTS_H

#include <QByteArray>
#include <QMetaType>
#include <QProcessEnvironment>
#include <QVariantMap>
#include <QVector>
#include <QString>

#include <sys/resource.h>

namespace OrvTest {

// Where a program's settings file stands, and what keeps the program from
// reading or replacing it, made in the test's own folder; or, in the first
// rows, a file that QSettings reads as it is.
enum class SettingsFault {
    Bom,              // the earlier file after a UTF-8 byte order mark
    SystemFile,       // the earlier file is the system's ($XDG_CONFIG_DIRS/<organisation>/<application>.conf)
    OrganisationFile, // the earlier file is the organisation's (<organisation>.conf beside the user's folder)
    // the earlier file is the system's of the organisation ($XDG_CONFIG_DIRS/<organisation>.conf)
    SystemOrganisationFile,
    FileSizeLimit, // the earlier file, and a limit below its size on the writer (FileSizeLimit)
    FullDisk,      // the earlier file on a full file system (runInFullFolder)
    ReadOnlyFile,  // the earlier file without write permission (a writer that is not root)
    Fifo,          // a FIFO that nobody writes: opening it for reading waits
    Device,        // a node of the null device (made by root only)
    Folder,
    TooLarge,      // a file (sparse) above the bounded read's limit
    // The earlier file, and where QSettings takes its lock (<file>.lock):
    LockFifo,   // a FIFO
    LockFolder, // a folder
    LockDevice, // a node of the null device (made by root only)
};

// The settings folders of a program's run in folder: config/ is its
// XDG_CONFIG_HOME, system/ its XDG_CONFIG_DIRS.
struct SettingsFolders
{
    SettingsFolders(const QString &folder, const QString &application);
    // Makes both folders and the organisation's folder in each.
    bool make() const;
    // The user's settings file, where the program writes.
    QString userFile() const;
    // Where fault puts the earlier file.
    QString earlierFile(SettingsFault fault) const;
    void setEnvironment(QProcessEnvironment *environment) const;

    QString config;
    QString system;
    QString application;
};

// Puts fault at path, whose folder exists; the earlier file holds earlier.
// False when it cannot be made.
bool makeSettingsFault(SettingsFault fault, const QString &path, const QByteArray &earlier);

// Where QSettings takes the lock of the settings file at path.
QString lockPath(const QString &path);

// A row of a program's run over its settings: message (%1: the file) is
// the one line that the program says of the file, empty when it says none.
struct SettingsFaultRow
{
    QString tag;
    SettingsFault fault;
    QString message;
};

// The rows of a program's run over its settings, BOM first.
QVector<SettingsFaultRow> programSettingsFaultRows();

// Those rows as the columns "fault" and "message" of a table.
void addProgramSettingsFaultRows();

// Whether the row can run here: QSKIP's text when not.
QString settingsFaultSkip(SettingsFault fault);

// What a program says on stderr when it put back the earlier settings file
// at path that a killed run had kept.
QString leftoverPutBackLine(const QString &path);

// The seed of the random settings files and keys of the tests: 99, or the
// number that ORV_SETTINGS_SEED gives.
quint32 settingsSeed();

// The keys and values of a settings file's bytes as QSettings reads them.
QVariantMap settingsValues(const QByteArray &bytes);
// The bytes of the file that QSettings writes for changes over one of
// bytes, as a run that starts now, which reads the file first.
QByteArray writtenByQSettings(const QByteArray &bytes, const QVariantMap &changes);

// Settings of count keys more, as a user's file holds after many runs:
// "[History]", then "entry01=/home/user/machines/machine-01.xml" and so on.
QByteArray historyKeys(int count);

// What stands at path, to compare before and after a run: "file" and the
// bytes, "fifo", "folder", "other"; "none" when nothing does. A large file
// by its size.
QByteArray pathState(const QString &path);

// Lowers this process's file size limit (its soft limit) to bytes while it
// lives: a child started meanwhile keeps the limit.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit earlier_;
};

} // namespace OrvTest

Q_DECLARE_METATYPE(OrvTest::SettingsFault)

#endif

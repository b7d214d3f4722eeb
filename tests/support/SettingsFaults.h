#ifndef ORV_TESTS_SETTINGSFAULTS_H
#define ORV_TESTS_SETTINGSFAULTS_H

#include <QByteArray>
#include <QMetaType>
#include <QProcessEnvironment>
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
    FileSizeLimit, // the earlier file, and a limit below its size on the writer (FileSizeLimit)
    FullDisk,      // the earlier file on a full file system (runInFullFolder)
    ReadOnlyFile,  // the earlier file without write permission (a writer that is not root)
    Fifo,          // a FIFO that nobody writes: opening it for reading waits
    Device,        // a node of the null device (made by root only)
    Folder,
    TooLarge,      // a file (sparse) above the bounded read's limit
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

// The rows of a program's run over its settings: the columns "fault" and
// "message" (%1: the file), the one line that the program says of the
// file, empty when it says none.
void addProgramSettingsFaultRows();

// Whether the row can run here: QSKIP's text when not.
QString settingsFaultSkip(SettingsFault fault);

// What a program's run over its settings did.
struct SettingsRun
{
    bool unsupported = false; // the fault cannot be made here
    bool made = false;        // the fault and the earlier file were made
    bool exited = false;
    int exitCode = -1;
    QString standardError;
    QByteArray before; // pathState of the earlier file before the run
    QByteArray after;  // and after it
};

// Makes fault with the earlier file in folders and runs program with
// arguments there: in a full folder, under a file size limit of 1024
// bytes, or as it is; the program has a minute.
SettingsRun runOverSettings(const QString &program, const QStringList &arguments, const SettingsFolders &folders,
                            SettingsFault fault, const QByteArray &earlier);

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

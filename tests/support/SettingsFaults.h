#ifndef ORV_TESTS_SETTINGSFAULTS_H
#define ORV_TESTS_SETTINGSFAULTS_H

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <sys/resource.h>

namespace OrvTest {

// What keeps a program from reading or replacing its settings file, made
// at the file's path in the test's own folder.
enum class SettingsFault {
    FileSizeLimit, // the earlier file, and a limit below its size on the writer (FileSizeLimit)
    ReadOnlyFile,  // the earlier file without write permission (a writer that is not root)
    Fifo,          // a FIFO that nobody writes: opening it for reading waits
    Device,        // a node of the null device (made by root only)
    Folder,
    TooLarge,      // a file (sparse) above the bounded read's limit
};

// Puts fault at path, whose folder exists; the earlier file holds earlier.
// False when it cannot be made.
bool makeSettingsFault(SettingsFault fault, const QString &path, const QByteArray &earlier);

// The rows of a program's run over a faulty settings file: the columns
// "fault" and "message" (%1: the settings file), what the program says.
void addProgramSettingsFaultRows();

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

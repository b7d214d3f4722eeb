#ifndef ORV_TESTS_SETTINGSRUNS_H
#define ORV_TESTS_SETTINGSRUNS_H

#include "SettingsFaults.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>

namespace OrvTest {

// What a program's run over its settings did.
struct SettingsRun
{
    bool unsupported = false; // the fault cannot be made here
    bool made = false;        // the fault and the earlier file were made
    bool exited = false;
    int exitCode = -1;
    QString standardError;
    QByteArray before;     // pathState of the earlier file before the run
    QByteArray after;      // and after it
    QByteArray lockBefore; // pathState of its lock path before the run (none in a full folder)
    QByteArray lockAfter;  // and after it
};

// A program's run over its settings: makes fault with the earlier file in
// folders and starts program with arguments there, under a file size limit
// of 1024 bytes or as it is; for a full disk, runs it in finish() in a full
// folder with freeBlocks blocks free. The program has a minute. Runs made
// one after the other go on at once.
class SettingsRunner
{
public:
    SettingsRunner(const QString &program, const QStringList &arguments, const SettingsFolders &folders,
                   SettingsFault fault, const QByteArray &earlier, int freeBlocks = 0);
    ~SettingsRunner();
    SettingsRunner(const SettingsRunner &) = delete;
    SettingsRunner &operator=(const SettingsRunner &) = delete;

    // Waits for the run's end; call once.
    SettingsRun finish();

private:
    SettingsRun runInFullFolder();

    QString program_;
    QStringList arguments_;
    SettingsFolders folders_;
    SettingsFault fault_;
    QByteArray earlier_;
    int freeBlocks_;
    QString path_;
    std::unique_ptr<QProcess> process_;
    SettingsRun run_;
};

// One run, to its end.
SettingsRun runOverSettings(const QString &program, const QStringList &arguments, const SettingsFolders &folders,
                            SettingsFault fault, const QByteArray &earlier, int freeBlocks = 0);

// The runs of program with arguments over each row of
// programSettingsFaultRows that can run here, all under way at once, each
// in a folder of its own with the earlier file that earlier gives for its
// row: a table's programs start together rather than one after the other.
class SettingsFaultRuns
{
public:
    SettingsFaultRuns(const QString &program, const QStringList &arguments, const QString &application,
                      const std::function<QByteArray(const SettingsFaultRow &)> &earlier);

    // The row's run and the folders it ran in.
    const SettingsRun &run(const QString &tag) const;
    const SettingsFolders &folders(const QString &tag) const;

private:
    QTemporaryDir folder_;
    std::map<QString, SettingsFolders> folders_;
    std::map<QString, SettingsRun> runs_;
};

// The rows of a run that changes a settings file of fileBytes on a file
// system with few blocks free: the columns "freeBlocks" (from none to what
// the change takes and three more), "hardLinks" (false: the run makes none,
// FileCalls::withoutHardLinks, and keeps a copy of the earlier file, which
// takes the file's blocks once more), "takenAt" (another program takes the
// rest once the trial has passed, FileCalls::FillAtSync at that sync: the
// first, that of the check's write of the change beside the file, or
// fillSyncAfterTheTrial), "spaceTaken" (it is taken at the latter) and
// "outcome", what the run must do when one thing only is sound: "stored"
// where there is room for all, "kept" where the space was taken.
void addFreeBlockRows(qint64 fileBytes);

// A change's syncs and renames come in this order: the check's write of the
// change beside the file (QSettings syncs its lock file, then its new file,
// and renames that into place), the sync of the earlier file's copy where
// the file system makes no hard links, then QSettings' write of the file
// (its lock file, the file, the rename). The sync of that lock file:
int fillSyncAfterTheTrial(bool hardLinks);
// The sync of the earlier file's copy, without hard links.
int earlierCopySync();
// QSettings' rename of its new file over the file.
int settingsFileRename();

// The reason that a run of the free block rows gives when it keeps the
// earlier file.
QString freeBlockReason(bool hardLinks, bool spaceTaken);

// Whether the settings file after run is the earlier one byte for byte
// (*stored false), or holds every key of earlier with its value and the
// changes (*stored true); false with what differs.
bool keptOrWhole(const SettingsRun &run, const QByteArray &earlier, const QVariantMap &changes, bool *stored,
                 QString *difference);

// The writes of the settings file at path that QSettings began in the
// programs that a FileCalls with log watched: it syncs its lock file once
// for each, before the file.
int settingsWrites(const QString &log, const QString &path);

} // namespace OrvTest

#endif

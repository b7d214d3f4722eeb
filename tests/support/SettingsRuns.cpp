/*
 * Runs a program over a settings file that was prepared with a fault, and records the states of
 * the file and of its lock path, the exit code and stderr. A runner's constructor makes the fault
 * and starts the process, and finish() waits for it and reads the states after; a full disk run
 * happens wholly in finish(). SettingsFaultRuns starts one runner for each row that is not skipped
 * before it finishes the first. The other functions build the table of free block rows, count
 * syncs and renames, and judge from a recorded run whether the settings were kept or stored whole.
 */
#include "SettingsRuns.h"

#include "FullFolder.h"
#include "TestFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace OrvTest {

SettingsRunner::SettingsRunner(const QString &program, const QStringList &arguments, const SettingsFolders &folders,
                               SettingsFault fault, const QByteArray &earlier, int freeBlocks)
    : program_(program), arguments_(arguments), folders_(folders), fault_(fault), earlier_(earlier),
      freeBlocks_(freeBlocks), path_(folders.earlierFile(fault))
{
    // Both cases leave process_ null, by which finish() knows that nothing was started; when the
    // folders could not be made, it returns run_ with its defaults, exited false and exitCode -1.
    if (!folders_.make() || fault_ == SettingsFault::FullDisk)
        return;
    // The states before are read once the fault is in place and before the program starts, so that
    // the fault itself does not count as a change.
    run_.made = makeSettingsFault(fault_, path_, earlier_);
    run_.before = pathState(path_);
    run_.lockBefore = pathState(lockPath(path_));
    process_ = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    folders_.setEnvironment(&environment);
    process_->setProcessEnvironment(environment);
    // Lives until the constructor returns, and so past waitForStarted(): a child takes over its
    // parent's resource limits when it is started.
    const FileSizeLimit limit(fault_ == SettingsFault::FileSizeLimit ? 1024 : RLIM_INFINITY);
    process_->start(program_, arguments_);
    process_->waitForStarted();
}

SettingsRunner::~SettingsRunner() = default;

// A second call would find the process ended already, for which waitForFinished() returns false,
// and would report exited as false.
SettingsRun SettingsRunner::finish()
{
    if (fault_ == SettingsFault::FullDisk)
        return runInFullFolder();
    if (!process_)
        return run_;
    // After a crash or a timeout the rest is still recorded, with exited false; a program still
    // running then is killed when process_ is destroyed.
    run_.exited = process_->waitForFinished(60000) && process_->exitStatus() == QProcess::NormalExit;
    run_.exitCode = process_->exitCode();
    run_.standardError = QString::fromLocal8Bit(process_->readAllStandardError());
    run_.after = pathState(path_);
    run_.lockAfter = pathState(lockPath(path_));
    return run_;
}

SettingsRun SettingsRunner::runInFullFolder()
{
    if (!folders_.make())
        return run_;
    run_.made = true;
    // No path is looked at here: the state is put together in the form that keptOrWhole() compares
    // and takes apart, "file " and then the bytes.
    run_.before = "file " + earlier_;
    run_.lockBefore = run_.lockAfter = "none";
    // Starts empty, unlike the one in the constructor, so that it holds just the variables that
    // folders_ puts in.
    QProcessEnvironment environment;
    folders_.setEnvironment(&environment);
    // The qualified name is needed, as the member function of the same name hides the free one
    // here.
    const ChildResult result = OrvTest::runInFullFolder(
        QFileInfo(path_).absolutePath(), path_, earlier_,
        [&] {
            for (const QString &name : environment.keys())
                qputenv(name.toLocal8Bit().constData(), QFile::encodeName(environment.value(name)));
            return runAndWait(program_, arguments_);
        },
        &run_.after, &run_.unsupported, freeBlocks_);
    run_.exited = result.exited;
    run_.exitCode = result.exitCode;
    run_.standardError = QString::fromLocal8Bit(result.standardError);
    return run_;
}

SettingsRun runOverSettings(const QString &program, const QStringList &arguments, const SettingsFolders &folders,
                            SettingsFault fault, const QByteArray &earlier, int freeBlocks)
{
    return SettingsRunner(program, arguments, folders, fault, earlier, freeBlocks).finish();
}

SettingsFaultRuns::SettingsFaultRuns(const QString &program, const QStringList &arguments,
                                     const QString &application,
                                     const std::function<QByteArray(const SettingsFaultRow &)> &earlier)
{
    std::map<QString, std::unique_ptr<SettingsRunner>> runners;
    for (const SettingsFaultRow &row : programSettingsFaultRows()) {
        if (!settingsFaultSkip(row.fault).isEmpty())
            continue;
        // The folders are named 0, 1, 2 and so on by the rows placed so far, and a skipped row
        // uses up no number. Tags must differ: emplace() keeps an entry that is there already, and
        // a second run would share its folders.
        const QString folder = folder_.filePath(QString::number(folders_.size()));
        const SettingsFolders &folders = folders_.emplace(row.tag, SettingsFolders(folder, application)).first->second;
        runners[row.tag] = std::make_unique<SettingsRunner>(program, arguments, folders, row.fault, earlier(row));
    }
    // Waiting begins only after the last start, so the whole takes about as long as the slowest
    // run, not the sum of them.
    for (const auto &runner : runners)
        runs_[runner.first] = runner.second->finish();
}

const SettingsRun &SettingsFaultRuns::run(const QString &tag) const
{
    // Returned by reference for a tag without a run, such as a skipped row's, so it must outlive
    // the call.
    static const SettingsRun none;
    const auto run = runs_.find(tag);
    return run == runs_.end() ? none : run->second;
}

const SettingsFolders &SettingsFaultRuns::folders(const QString &tag) const
{
    // Throws std::out_of_range for a tag without a run, where run() gives an empty one.
    return folders_.at(tag);
}

void addFreeBlockRows(qint64 fileBytes)
{
    QTest::addColumn<int>("freeBlocks");
    QTest::addColumn<bool>("hardLinks");
    QTest::addColumn<int>("takenAt"); // the sync of FileCalls::FillAtSync, 0: none
    QTest::addColumn<bool>("spaceTaken");
    QTest::addColumn<QString>("outcome"); // "stored", "kept", or empty: either
    // Rounds up to whole blocks of 4096 bytes: 4096 bytes take one, 4097 take two.
    const int fileBlocks = int((fileBytes + 4095) / 4096);
    for (const bool hardLinks : {true, false}) {
        // The earlier file's copy takes as many as the file.
        const int blocks = (hardLinks ? 1 : 2) * fileBlocks + 3;
        const char *links = hardLinks ? "" : ", without hard links";
        // A file of 5000 bytes takes two blocks, so free goes from 0 to 5 with hard links and from
        // 0 to 7 without. Just the last count must end in "stored"; below it either outcome will
        // do.
        for (int free = 0; free <= blocks; ++free)
            QTest::addRow("%d free blocks%s", free, links)
                << free << hardLinks << 0 << false << (free == blocks ? "stored" : "");
        // There is room for everything at the start, but it is taken at sync 3 with hard links and
        // at sync 4 without.
        QTest::addRow("%d free blocks%s, taken after the trial", blocks, links)
            << blocks << hardLinks << fillSyncAfterTheTrial(hardLinks) << true << "kept";
        // At the first sync, that of the check's write of the change beside
        // the file: the file is never written.
        QTest::addRow("%d free blocks%s, taken before the check", blocks, links)
            << blocks << hardLinks << 1 << false << "kept";
    }
}

QString freeBlockReason(bool hardLinks, bool spaceTaken)
{
    // Without a second name, the earlier file's blocks come free when
    // QSettings' cut file replaces it, and the trial that looks for the
    // reason then finds room.
    return !hardLinks && spaceTaken ? QStringLiteral("QSettings wrote it cut short")
                                    : QStringLiteral("No space left on device");
}

int fillSyncAfterTheTrial(bool hardLinks)
{
    // The check's write takes syncs 1 and 2, for its lock file and its new file. The next is the
    // lock file's at 3, or the copy's at 3 and the lock file's at 4.
    return hardLinks ? 3 : earlierCopySync() + 1;
}

int earlierCopySync()
{
    return 3;
}

int settingsFileRename()
{
    // The first rename is that of the check's write beside the file.
    return 2;
}

bool keptOrWhole(const SettingsRun &run, const QByteArray &earlier, const QVariantMap &changes, bool *stored,
                 QString *difference)
{
    *stored = run.after != run.before;
    // An unchanged file leaves *difference as it was.
    if (!*stored)
        return true;
    if (!run.after.startsWith("file ")) {
        *difference = QString::fromLocal8Bit("the file became " + run.after);
        return false;
    }
    // Drops the five characters of "file " to leave the file's own bytes.
    const QVariantMap after = settingsValues(run.after.mid(5));
    QVariantMap expected = settingsValues(earlier);
    // A change to a key that earlier has replaces its value; other changes add their keys.
    for (auto change = changes.cbegin(); change != changes.cend(); ++change)
        expected.insert(change.key(), change.value());
    for (auto value = expected.cbegin(); value != expected.cend(); ++value) {
        // A key that the file lost gives an invalid QVariant here and so differs from its expected
        // value. Keys that only the new file has are not looked at.
        if (after.value(value.key()) != value.value()) {
            *difference = QStringLiteral("%1 became \"%2\" in %3")
                              .arg(value.key(), after.value(value.key()).toString(),
                                   QString::fromLocal8Bit(run.after));
            return false;
        }
    }
    return true;
}

int settingsWrites(const QString &log, const QString &path)
{
    const QStringList calls = QString::fromLocal8Bit(readFile(log)).split('\n');
    // The text may stand anywhere in a log line, and each line that holds it counts once.
    return calls.filter(QStringLiteral("sync-file %1.lock").arg(path)).size();
}

} // namespace OrvTest

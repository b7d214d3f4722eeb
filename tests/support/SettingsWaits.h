#ifndef ORV_TESTS_SETTINGSWAITS_H
#define ORV_TESTS_SETTINGSWAITS_H

#include "SettingsFaults.h"
#include "StandardErrorCapture.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <sys/types.h>

class QWidget;

namespace OrvTest {

// What makes a run wait for the lock of its settings folder, and what it
// says then.

// A run of program that changes its settings in folders, stopped in the
// middle of its change with the folder's lock held: just before QSettings'
// rename of its new file over the old one (FileCalls::holdAtRename) it
// is sent SIGSTOP. The file calls log and the hold file are made in
// folder. A run that is still there at the end is killed.
class StoppedSettingsWriter
{
public:
    StoppedSettingsWriter(const QString &program, const QStringList &arguments, const SettingsFolders &folders,
                          const QString &folder);
    ~StoppedSettingsWriter();
    StoppedSettingsWriter(const StoppedSettingsWriter &) = delete;
    StoppedSettingsWriter &operator=(const StoppedSettingsWriter &) = delete;

    // Whether it stopped there (within a minute); its stderr when not.
    bool isStopped() const { return stopped_; }
    QString failure();
    qint64 processId() const { return process_.processId(); }
    // Lets it go on (SIGCONT) to its end: its exit status, -1 when it did
    // not exit within a minute.
    int goOn();

private:
    QProcess process_;
    QString hold_;
    bool stopped_ = false;
};

// Holds the lock of a folder while it lives, as a run that changes the
// settings there does.
class HeldFolderLock
{
public:
    explicit HeldFolderLock(const QString &folder);
    ~HeldFolderLock();
    HeldFolderLock(const HeldFolderLock &) = delete;
    HeldFolderLock &operator=(const HeldFolderLock &) = delete;

    // Takes the lock; false when another holds it or the folder cannot be
    // opened.
    bool take();

private:
    int fd_;
};

// While it lives, holds the lock of the folder of the settings file at path
// for a write of this process, as another run does, and notes which of the
// windows are shown while the write waits: once the write says that it
// waits (its stderr is captured meanwhile), a thread of its own looks at the
// windows, as the GUI thread last showed or hid them, and lets the lock go,
// so that the write goes on at once.
class WindowsDuringAWait
{
public:
    WindowsDuringAWait(const QString &path, const QList<QWidget *> &windows);
    ~WindowsDuringAWait();
    WindowsDuringAWait(const WindowsDuringAWait &) = delete;
    WindowsDuringAWait &operator=(const WindowsDuringAWait &) = delete;

    // Whether it took the lock.
    bool isHeld() const { return watcher_.joinable(); }
    // Once the write went on: whether it said that it waits, within a
    // minute.
    bool end();
    // The class names of the windows that were shown while it waited.
    const QStringList &shownWhileWaiting() const { return shown_; }

private:
    class Visibility;

    void watch();

    StandardErrorCapture capture_;
    QByteArray notice_;
    std::optional<HeldFolderLock> lock_;
    std::vector<std::unique_ptr<Visibility>> windows_;
    std::atomic<bool> ended_{false};
    bool waited_ = false;
    QStringList shown_;
    std::thread watcher_;
};

// The lines that a run of application says on stderr when the lock of the
// settings file at path's folder is held by process holder: that it waits,
// then that it gives up (end: "it was still taken after 30 seconds", "the
// program was asked to end").
QStringList settingsWaitLines(const QString &application, const QString &path, qint64 holder, const QString &end);

// The id of a process that is gone.
pid_t goneProcessId();

} // namespace OrvTest

#endif

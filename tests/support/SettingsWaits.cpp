/*
 * Brings about waits for the lock of a settings folder, and gives the lines that a waiting run
 * prints. StoppedSettingsWriter holds a program at its rename through a hold file, then stops it
 * by signal until goOn(). WindowsDuringAWait takes the folder's lock in this process, and its
 * thread watches the captured stderr for the waiting line, notes the shown windows and lets the
 * lock go. What that thread finds may be read only after end() has joined it.
 */
#include "SettingsWaits.h"

#include "FileCalls.h"
#include "SettingsRuns.h"
#include "TestFiles.h"
#include "WaitFor.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QWidget>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace OrvTest {

namespace {

const int BoundMs = 60000;

// Whether the process is stopped, as /proc tells ("... T ...").
bool isStoppedProcess(qint64 process)
{
    const QByteArray status = readFile(QStringLiteral("/proc/%1/stat").arg(process));
    // The state follows the name, which is in brackets and may hold spaces.
    return status.mid(status.lastIndexOf(')') + 2, 1) == "T";
}

} // namespace

StoppedSettingsWriter::StoppedSettingsWriter(const QString &program, const QStringList &arguments,
                                             const SettingsFolders &folders, const QString &folder)
    : hold_(folder + QStringLiteral("/hold"))
{
    {
        FileCalls calls(folder + QStringLiteral("/calls.log"));
        calls.holdAtRename(settingsFileRename(), hold_);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        folders.setEnvironment(&environment);
        process_.setProcessEnvironment(environment);
        process_.start(program, arguments);
    }
    // The wait also ends when the program ends without reaching the rename; the hold file is then
    // missing and stopped_ stays false.
    if (!waitFor([this] { return QFile::exists(hold_) || process_.state() == QProcess::NotRunning; }, BoundMs) ||
        !QFile::exists(hold_) || ::kill(pid_t(process_.processId()), SIGSTOP) != 0)
        return;
    // kill() only sends the signal. The hold file must stay until the process is seen stopped, or
    // the program could still get its rename done.
    stopped_ = waitFor([this] { return isStoppedProcess(process_.processId()); }, BoundMs);
    // Once it goes on, it goes on to its rename.
    QFile::remove(hold_);
}

StoppedSettingsWriter::~StoppedSettingsWriter()
{
    if (process_.state() != QProcess::NotRunning) {
        // SIGKILL ends a stopped process too, so no SIGCONT is needed first.
        process_.kill();
        process_.waitForFinished(BoundMs);
    }
    QFile::remove(hold_);
}

QString StoppedSettingsWriter::failure()
{
    return QString::fromLocal8Bit(process_.readAllStandardError());
}

int StoppedSettingsWriter::goOn()
{
    ::kill(pid_t(process_.processId()), SIGCONT);
    if (!process_.waitForFinished(BoundMs) || process_.exitStatus() != QProcess::NormalExit)
        return -1;
    return process_.exitCode();
}

// O_CLOEXEC keeps the descriptor out of programs started meanwhile: a flock lasts until every copy
// of its descriptor is closed.
HeldFolderLock::HeldFolderLock(const QString &folder)
    : fd_(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
}

HeldFolderLock::~HeldFolderLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool HeldFolderLock::take()
{
    // A flock belongs to the open, not to the process, so it also shuts out a write of this same
    // process that opens the folder anew. LOCK_NB makes a taken lock fail at once.
    return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
}

// Whether a window is shown, as the GUI thread last showed or hid it, for
// another thread to read.
class WindowsDuringAWait::Visibility : public QObject
{
public:
    explicit Visibility(QWidget *window) : name(window->metaObject()->className()), shown(window->isVisible())
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            shown = event->type() == QEvent::Show;
        // False lets the event go on to the window.
        return false;
    }

    const QString name;
    // Written by the GUI thread and read by the watcher.
    std::atomic<bool> shown;
};

// Built in place because the lock can be neither copied nor moved; the optional lets watch()
// release it early.
WindowsDuringAWait::WindowsDuringAWait(const QString &path, const QList<QWidget *> &windows)
    : lock_(std::in_place, QFileInfo(path).path())
{
    const QString application = QCoreApplication::applicationName();
    // This process is itself the holder that the write will name. The end is left empty, as the
    // first line does not use it.
    notice_ = settingsWaitLines(application, path, QCoreApplication::applicationPid(), QString()).first().toLocal8Bit();
    for (QWidget *window : windows)
        windows_.push_back(std::make_unique<Visibility>(window));
    // The thread starts last, since it reads notice_ and windows_. Without the capture or the lock
    // there is no thread, and isHeld() is false.
    if (capture_.isValid() && lock_->take())
        watcher_ = std::thread([this] { watch(); });
}

WindowsDuringAWait::~WindowsDuringAWait()
{
    // Destroying a thread that is still joinable would end the program.
    end();
}

void WindowsDuringAWait::watch()
{
    const QDeadlineTimer deadline(BoundMs);
    while (!ended_ && !deadline.hasExpired() && !waited_) {
        waited_ = capture_.text().contains(notice_);
        if (!waited_)
            QThread::msleep(10);
    }
    // Looked at before the lock is released, while the write still waits. If the line was never
    // seen, no window is noted, but the lock goes all the same.
    for (const auto &window : windows_) {
        if (waited_ && window->shown)
            shown_ << window->name;
    }
    lock_.reset();
}

bool WindowsDuringAWait::end()
{
    ended_ = true;
    // The join makes waited_ and shown_, which are not atomic, readable here; the check lets the
    // destructor call this again.
    if (watcher_.joinable())
        watcher_.join();
    return waited_;
}

QStringList settingsWaitLines(const QString &application, const QString &path, qint64 holder, const QString &end)
{
    const QString lock = QStringLiteral("process %1 holds its folder's lock").arg(holder);
    // One arg() call fills each line, so a "%1" within the path stays as it is.
    return {
        QStringLiteral("%1: Waiting for another run to save the settings file %2 (%3)").arg(application, path, lock),
        QStringLiteral("%1: Cannot save the settings file %2 (%3: %4)").arg(application, path, lock, end)};
}

pid_t goneProcessId()
{
    const pid_t child = ::fork();
    // _exit() skips the exit handlers and buffers copied from the parent; waitpid() then reaps the
    // child, so that no zombie keeps the id.
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

} // namespace OrvTest

/*
 * Steers the preloaded library through environment variables of this process, which the programs
 * it starts inherit. Each setter goes through set(), which notes the old value, and the destructor
 * puts the environment back.
 */
#include "FileCalls.h"

#include <QFile>

namespace OrvTest {

// Only the variable that kill selects gets n; the other three get "0". Options already in
// ASAN_OPTIONS are kept: "a=1" becomes "a=1:verify_asan_link_order=0".
FileCalls::FileCalls(const QString &log, Kill kill, int n)
{
    set("LD_PRELOAD", ORV_FILE_CALLS_LIBRARY);
    // The sanitizers' runtime no longer comes first.
    const QByteArray asan = qgetenv("ASAN_OPTIONS");
    set("ASAN_OPTIONS", (asan.isEmpty() ? asan : asan + ':') + "verify_asan_link_order=0");
    set("ORV_FILE_CALLS_LOG", QFile::encodeName(log));
    set("ORV_KILL_AT_SYNC", kill == AtSync ? QByteArray::number(n) : QByteArray("0"));
    set("ORV_KILL_AT_RENAME", kill == AtRename ? QByteArray::number(n) : QByteArray("0"));
    set("ORV_FILL_AT_SYNC", kill == FillAtSync ? QByteArray::number(n) : QByteArray("0"));
    set("ORV_CUT_AT_SYNC", kill == CutAtSync ? QByteArray::number(n) : QByteArray("0"));
}

void FileCalls::holdAtRename(int n, const QString &holdFile)
{
    set("ORV_HOLD_AT_RENAME", QByteArray::number(n));
    set("ORV_HOLD_FILE", QFile::encodeName(holdFile));
}

void FileCalls::holdAfterLoading(const QString &part, const QString &holdFile)
{
    set("ORV_HOLD_AFTER_LOAD", QFile::encodeName(part));
    set("ORV_HOLD_FILE", QFile::encodeName(holdFile));
}

void FileCalls::slowSyncs(int ms)
{
    set("ORV_SLOW_SYNC_MS", QByteArray::number(ms));
}

void FileCalls::signalAtSync(int n, int signal)
{
    set("ORV_SIGNAL_AT_SYNC", QByteArray::number(n));
    set("ORV_SYNC_SIGNAL", QByteArray::number(signal));
}

void FileCalls::withoutHardLinks()
{
    set("ORV_NO_HARD_LINKS", "1");
}

void FileCalls::withoutFlock()
{
    set("ORV_NO_FLOCK", "1");
}

FileCalls::~FileCalls()
{
    // Newest first: both hold methods set ORV_HOLD_FILE, and the value from before the first of
    // them has to win.
    while (savedCount_ > 0) {
        const Saved &saved = saved_[--savedCount_];
        if (saved.had)
            qputenv(saved.name, saved.value);
        else
            qunsetenv(saved.name);
    }
}

void FileCalls::set(const char *name, const QByteArray &value)
{
    // The constructor takes 7 of the 16 places and one call of each other method the remaining 9,
    // so a new variable needs a larger array. An unset variable is told from an empty one.
    saved_[savedCount_++] = Saved{name, qEnvironmentVariableIsSet(name), qgetenv(name)};
    qputenv(name, value);
}

} // namespace OrvTest

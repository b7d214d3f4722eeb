#ifndef ORV_TESTS_FILECALLS_H
#define ORV_TESTS_FILECALLS_H

#include <QByteArray>
#include <QString>

namespace OrvTest {

// While it lives, every program that this process starts preloads the file
// calls library (filecalls/): it logs each sync and rename that the program
// makes to log, one line each ("sync-file <path>", "sync-folder <path>",
// "rename <old> <new>"), and ends the program with SIGKILL just before its
// n-th sync of a regular file or its n-th rename (none when n is 0); or,
// with FillAtSync, fills the file system of the file of its n-th sync just
// before it, as another program taking the space would; or, with CutAtSync,
// drops the last line of that file just before its sync, as a write cut at
// a line's end.
class FileCalls
{
public:
    enum Kill { AtSync, AtRename, FillAtSync, CutAtSync };

    explicit FileCalls(const QString &log, Kill kill = AtSync, int n = 0);
    ~FileCalls();
    FileCalls(const FileCalls &) = delete;
    FileCalls &operator=(const FileCalls &) = delete;

    // Holds the programs started from now on just before their n-th rename:
    // each makes the file holdFile and waits while it is there (at most a
    // minute), so that the test can let another program act meanwhile.
    // Called once at most.
    void holdAtRename(int n, const QString &holdFile);
    // Holds the programs started from now on right after they first load a
    // library whose path holds part (dlopen), as holdAtRename holds them:
    // "/platforms/" holds a Qt program while it makes its application
    // object, past the first line of main. Called once at most.
    void holdAfterLoading(const QString &part, const QString &holdFile);
    // Each sync of a regular file takes ms milliseconds more, as on a slow
    // disk: what a program writes in several steps stays unfinished longer.
    // Called once at most.
    void slowSyncs(int ms);
    // Sends the programs started from now on signal just before their n-th
    // sync of a regular file, raised in the thread that syncs: it comes
    // then, never sooner or later. Called once at most.
    void signalAtSync(int n, int signal);
    // Each link() fails, and each open() of an unnamed file, as on a file
    // system without hard links (vfat): QSaveFile names its temporary.
    void withoutHardLinks();
    // Each flock() fails, as on a file system that keeps no such locks.
    void withoutFlock();

private:
    void set(const char *name, const QByteArray &value);

    struct Saved
    {
        const char *name;
        bool had;
        QByteArray value;
    };
    Saved saved_[16];
    int savedCount_ = 0;
};

} // namespace OrvTest

#endif

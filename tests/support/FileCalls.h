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
// before it, as another program taking the space would.
class FileCalls
{
public:
    enum Kill { AtSync, AtRename, FillAtSync };

    explicit FileCalls(const QString &log, Kill kill = AtSync, int n = 0);
    // Each sync of a regular file takes ms milliseconds more, as on a slow
    // disk: what a program writes in several steps stays unfinished longer.
    void slowSyncs(int ms);
    ~FileCalls();
    FileCalls(const FileCalls &) = delete;
    FileCalls &operator=(const FileCalls &) = delete;

private:
    void set(const char *name, const QByteArray &value);

    struct Saved
    {
        const char *name;
        bool had;
        QByteArray value;
    };
    Saved saved_[7];
    int savedCount_ = 0;
};

} // namespace OrvTest

#endif

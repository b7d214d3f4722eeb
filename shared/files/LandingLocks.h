#ifndef ORV_FILES_LANDINGLOCKS_H
#define ORV_FILES_LANDINGLOCKS_H

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QLockFile;

// The locks that a run holds while it puts one set of files in place, one in
// each folder where they land (.orv-landing.lock): two runs that write into
// one folder put their sets in place one after the other, each whole. The
// locks of a set are taken in one order, that of the folders' canonical
// paths, so that runs whose folders overlap never wait for each other in a
// circle. A lock that a killed run left is taken over (see RunLock); they are
// released, and their files removed, when this object goes.
//
// Folders are named in messages as the run names them (the folder of a path
// that it writes), their locks too.
class LandingLocks
{
public:
    enum Outcome { Taken, Refused, Stopped };

    LandingLocks();
    ~LandingLocks();
    LandingLocks(const LandingLocks &) = delete;
    LandingLocks &operator=(const LandingLocks &) = delete;

    // The lock's path in folder.
    static QString lockPath(const QString &folder);
    // Whether folder's lock can be taken: nothing at its path, or a regular
    // file (links followed) within the readers' limit, for QLockFile reads a
    // lock that it finds; false with the reason, which names the lock. Nothing
    // is opened: a named pipe there would hold the read.
    static bool checkPath(const QString &folder, QString *reason);
    // What the programs say when the lock of folder is refused for reason:
    // "Cannot put the files in place in "<folder>": <reason>".
    static QString failureMessage(const QString &folder, const QString &reason);
    // Removes folder's lock when a killed run left it.
    static void clearLeftover(const QString &folder);

    // Takes the lock of every folder. While another run holds one it waits,
    // says once on stderr what it waits for (the folder, its lock and what
    // holds it) when that takes more than a second, and gives up after two
    // minutes: Refused, with the folder and the reason. Stopped when the
    // program is asked to end meanwhile. Without waitWhileTaken, a lock that
    // another run holds is Refused at once, with what holds it.
    Outcome take(const QStringList &folders, bool waitWhileTaken, QString *failedFolder, QString *reason);

    // Two minutes unless set: tests wait less for the end of a wait.
    static void setWaitBound(qint64 ms);

private:
    Outcome takeOne(const QString &folder, const QString &canonical, bool waitWhileTaken, QString *reason);

    std::vector<std::unique_ptr<QLockFile>> locks_;
};

#endif

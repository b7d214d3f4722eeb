#ifndef ORV_TESTS_HELDLANDINGLOCK_H
#define ORV_TESTS_HELDLANDINGLOCK_H

#include <QLockFile>
#include <QString>

namespace OrvTest {

// A folder's landing lock (path) taken while it lives: held by this process
// as another run holds it (live), or a user's file of the lock's name that
// names no process. holder() is how the programs name what holds it.
class HeldLandingLock
{
public:
    HeldLandingLock(const QString &path, bool live);

    // Whether the lock or the file could be made.
    bool isTaken() const { return taken_; }
    const QString &holder() const { return holder_; }

private:
    QLockFile lock_;
    QString holder_;
    bool taken_ = false;
};

} // namespace OrvTest

#endif

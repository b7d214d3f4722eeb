#ifndef LXGUI_SUPPORT_VNMUTEX_H
#define LXGUI_SUPPORT_VNMUTEX_H

#include <mutex>

// A plain, not recursive, mutual-exclusion lock.
class vnMutex
{
public:
    vnMutex() = default;
    vnMutex(const vnMutex &) = delete;
    vnMutex &operator=(const vnMutex &) = delete;

    // Blocks until the calling thread holds the mutex; always true.
    bool lock()
    {
        mutex_.lock();
        return true;
    }
    // Only the holding thread calls it.
    void unlock() { mutex_.unlock(); }

private:
    std::mutex mutex_;
};

// Holds a vnMutex for its own lifetime.
class vnLocker
{
public:
    explicit vnLocker(vnMutex *mutex) : mutex(mutex) { mutex->lock(); }
    ~vnLocker() { mutex->unlock(); }
    vnLocker(const vnLocker &) = delete;
    vnLocker &operator=(const vnLocker &) = delete;

    vnMutex *mutex;
};

#endif

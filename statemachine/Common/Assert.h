#ifndef ORV_COMMON_ASSERT_H
#define ORV_COMMON_ASSERT_H

// Internal invariants. Unlike Q_ASSERT these stay active in release builds:
// a broken invariant prints its text with the source file and line and aborts.

[[noreturn]] void orvAssertFailed(const char *expression, const char *file, int line);

#define ORV_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : orvAssertFailed(#condition, __FILE__, __LINE__))

#endif

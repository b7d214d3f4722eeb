/*
 * Prints a broken invariant to stderr and flushes it before abort, which need not flush streams.
 */
#include "Common/Assert.h"

#include <cstdio>
#include <cstdlib>

void orvAssertFailed(const char *expression, const char *file, int line)
{
    std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", expression, file, line);
    std::fflush(stderr);
    std::abort();
}

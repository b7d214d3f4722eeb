#ifndef ORV_BENCH_BENCHTIMING_H
#define ORV_BENCH_BENCHTIMING_H

#include <QElapsedTimer>

#include <cstdio>
#include <functional>

// Milliseconds that work takes.
inline double timed(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// One line: the figure, its baseline and their ratio against the goal.
inline void report(const char *what, double measured, const char *baselineName, double baseline, double goal)
{
    const double ratio = measured / baseline;
    std::printf("%-6s %9.1f ms   %-30s %9.1f ms   ratio %.2f  (goal %.2f: %s)\n", what, measured, baselineName,
                baseline, ratio, goal, ratio <= goal ? "met" : "MISSED");
}

#endif

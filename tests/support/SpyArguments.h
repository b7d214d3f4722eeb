#ifndef ORV_TESTS_SPYARGUMENTS_H
#define ORV_TESTS_SPYARGUMENTS_H

#include <QList>
#include <QSignalSpy>
#include <QVariant>

namespace OrvTest {

// The first argument of each signal the spy recorded, in order.
template <typename T>
QList<T> firstArguments(const QSignalSpy &spy)
{
    QList<T> result;
    for (const QList<QVariant> &arguments : spy)
        result << arguments.at(0).value<T>();
    return result;
}

} // namespace OrvTest

#endif

#ifndef ORV_TESTS_FLATSAMPLEMACHINES_H
#define ORV_TESTS_FLATSAMPLEMACHINES_H

// Machines whose generated code the tests step, with their inputs and the
// expected outputs; the target code and the simulation library of the same
// machine must give the same trace.

#include "FlatMachine.h"

#include <QByteArray>
#include <QStringList>
#include <QVector>

namespace OrvTest {
namespace FlatSamples {

// Counts while go is 1 up to limit, then waits in Done for go to drop.
// Guards on inputs and local variables, actions on array outputs and array
// local variables, exit and entry actions, priorities. Statements end in
// ";", which both the target and the simulation notation read.
inline void buildCounter(FlatMachine &m)
{
    m.state(1)->setName("Init");
    m.state(2)->setName("Idle");
    m.state(3)->setName("Counting");
    m.state(4)->setName("Done");
    m.model()->inputs_.add(1, 3, "go");
    m.model()->inputs_.add(1, 2, "limit");
    m.model()->outputs_.add(1, 2, "count");
    m.model()->outputs_.add(3, 1, "hist");
    m.model()->localVariables_.add(1, 2, "n");
    m.model()->localVariables_.add(2, 2, "buf");
    m.transition(1, 1, 2, 1, "", "Var(n) = 0;\nOut(count) = 0;");
    m.transition(2, 2, 3, 1, "In(go) == 1", "Var(n) = 0");
    m.transition(3, 3, 4, 1, "Var(n) >= In(limit)", "Out(hist)(2) = Var(n) * 10");
    m.transition(4, 3, 2, 2, "In(go) == 0");
    m.transition(5, 4, 2, 1, "In(go) == 0");
    m.actions(3, "", "", "Var(n)++;\nOut(count) = Var(n);\nOut(hist)(1) = Var(n) * 2;");
    m.actions(4, "Var(buf)(1) = Var(n) + 100;\nOut(count) = Var(buf)(1);", "Out(hist)(0) = Out(hist)(0) + 1", "");
}

// A junction after a guarded transition, with two guarded ways out.
inline void buildSelector(FlatMachine &m)
{
    m.state(2)->setName("A");
    m.state(4)->setName("B");
    m.state(5)->setName("C");
    m.state(6)->setName("D");
    m.model()->inputs_.add(1, 2, "x");
    m.model()->outputs_.add(1, 2, "y");
    m.transition(1, 1, 2, 1);
    m.transition(2, 2, 3, 1, "In(x) > 0", "Out(y) = 1");
    m.transition(3, 3, 4, 1, "In(x) > 10", "Out(y) = Out(y) + 10");
    m.transition(4, 3, 5, 2, "", "Out(y) = Out(y) + 20");
    m.transition(5, 2, 6, 2, "In(x) < 0", "Out(y) = -1");
    m.transition(6, 4, 2, 1, "In(x) == 0", "Out(y) = 0");
    m.transition(7, 5, 2, 1, "In(x) == 0", "Out(y) = 0");
    m.transition(8, 6, 2, 1, "In(x) == 0", "Out(y) = 0");
}

// REAL values: a local accumulator fed by an input, copied to an output.
inline void buildAccumulator(FlatMachine &m)
{
    m.model()->inputs_.add(1, 6, "u");
    m.model()->outputs_.add(1, 6, "y");
    m.model()->localVariables_.add(1, 6, "acc");
    m.transition(1, 1, 2, 1, "", "Var(acc) = 0.5");
    m.actions(2, "", "", "Var(acc) = Var(acc) * 1.5 + In(u);\nOut(y) = Var(acc);");
}

// Input u per step of the accumulator, and its trace in double arithmetic:
// y after every step, printed with "%.17g".
const QVector<double> accumulatorU{0.1, 0.2, 0.3};
inline QByteArray accumulatorTrace()
{
    QByteArray trace;
    double acc = 0.5;
    for (double u : accumulatorU) {
        acc = acc * 1.5 + u;
        trace += QString::asprintf("%.17g\n", acc).toLatin1();
    }
    return trace;
}

// Inputs go and limit per step of the counter, and its trace: after init and
// after every step, the current state, count and hist[0..2].
const QVector<int> counterGo{1, 1, 1, 1, 1, 1, 0, 1, 0};
const QVector<int> counterLimit{3, 3, 3, 3, 3, 3, 3, 1, 1};
const QByteArray counterTrace = "2 0 0 0 0\n"
                                "3 0 0 0 0\n"
                                "3 1 0 2 0\n"
                                "3 2 0 4 0\n"
                                "3 3 0 6 0\n"
                                "4 103 0 6 30\n"
                                "4 103 0 6 30\n"
                                "2 103 1 6 30\n"
                                "3 103 1 6 30\n"
                                "2 103 1 6 30\n";

// Input x per step of the selector, run by one instance, and its trace:
// the current state and y after every step.
const QVector<int> selectorX{5, 0, 20, 0, 20, 7, 0, -3, -1, 0, 0, 11};
const QByteArray selectorTrace = "5 21\n2 0\n4 11\n2 0\n4 11\n4 11\n2 0\n6 -1\n6 -1\n2 0\n2 0\n4 11\n";

// Values as the body of a C array initialiser.
inline QString cText(const QVector<int> &values)
{
    QStringList list;
    for (int value : values)
        list << QString::number(value);
    return list.join(QStringLiteral(", "));
}

} // namespace FlatSamples
} // namespace OrvTest

#endif

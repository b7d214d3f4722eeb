#ifndef ORV_TESTS_FAKESIMULATIONLIBRARY_H
#define ORV_TESTS_FAKESIMULATIONLIBRARY_H

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace OrvTest {

// A hand-written simulation library, built by g++ into a shared object. It
// exports the ten functions of a generated library over byte records:
//  - init resets the step count; dispatch refuses to run before init and
//    refuses an input of another size with "Input size mismatch";
//  - each step n (from 1) sets output byte i to input byte (i mod input
//    size) + n (n alone without inputs), the output event word to twice the
//    input event word, the state ids to {n, n + 100} and the transition ids
//    to {n + 1000};
//  - local variables are two 32-bit ints: the step count and the number of
//    init calls so far.
// Defines change it: OMIT_<exported name> leaves a function out,
// FAIL_AT_STEP=n makes step n fail with "Step failed", OUTPUT_SIZE_DELTA=d
// reports d bytes more output than the record holds, NULL_OUTPUT returns no
// output record, UNDEFINED_CALL=f makes each step call f, a C function that
// nothing defines (the library builds, as a shared object may leave symbols
// to others).
class FakeSimulationLibrary
{
public:
    static QString source();

    // Builds folder/lib<name>.so; false with the compiler's messages in error.
    static bool build(const QString &folder, const QString &name, int inputSize, int outputSize,
                      const QStringList &defines, QString *path, QString *error);

    static QByteArray expectedOutput(const QByteArray &inputs, int step, int outputSize);
};

} // namespace OrvTest

#endif

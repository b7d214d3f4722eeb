/*
 * Holds the C++ text of a small state machine library, compiles it with g++ and predicts its
 * output bytes. build() writes the text of source() to a file and passes the record sizes and the
 * variations as macros, so one text gives many libraries. expectedOutput() repeats the formula of
 * the dispatch function in that text, and the two must change together.
 */
#include "FakeSimulationLibrary.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace OrvTest {

QString FakeSimulationLibrary::source()
{
    // The arrays have one spare byte so that a size of 0 still compiles. Init clears the step
    // count but keeps the count of inits. A step that fails through FAIL_AT_STEP returns before
    // the count goes up, so with FAIL_AT_STEP=3 two steps pass and each later dispatch fails until
    // the next init. UNDEFINED_CALL is multiplied by 0: the symbol is needed, but the count would
    // stay the same.
    return QStringLiteral(R"(#include <cstring>
#ifndef OUTPUT_SIZE_DELTA
#define OUTPUT_SIZE_DELTA 0
#endif
static unsigned char in_[IN_SIZE + 1];
static unsigned char out_[OUT_SIZE + 1];
static int steps_ = 0;
static int locals_[2]; // the step count and the number of inits
static bool initialised_ = false;
static int eventsIn_ = 0;
static unsigned int eventsOut_ = 0;
static int states_[2];
static int transitions_[1];
static const char *error_ = 0;

#define EXPORT extern "C" __attribute__((visibility("default")))
#ifdef UNDEFINED_CALL
extern "C" int UNDEFINED_CALL(void);
#endif

#ifndef OMIT_state_machine_init
EXPORT void state_machine_init()
{
    steps_ = 0;
    locals_[0] = 0;
    ++locals_[1];
    initialised_ = true;
    std::memset(out_, 0, sizeof out_);
}
#endif
#ifndef OMIT_state_machine_dispatch
EXPORT bool state_machine_dispatch(const void *input, int size, int eventsIn)
{
    if (!initialised_) { error_ = "Not initialised"; return false; }
    if (size != IN_SIZE || (size > 0 && !input)) { error_ = "Input size mismatch"; return false; }
#ifdef FAIL_AT_STEP
    if (steps_ + 1 == FAIL_AT_STEP) { error_ = "Step failed"; return false; }
#endif
    error_ = 0;
#ifdef UNDEFINED_CALL
    steps_ += UNDEFINED_CALL() * 0;
#endif
    if (size > 0)
        std::memcpy(in_, input, size);
    ++steps_;
    locals_[0] = steps_;
    for (int i = 0; i < OUT_SIZE; ++i)
        out_[i] = (unsigned char)((IN_SIZE > 0 ? in_[i % (IN_SIZE > 0 ? IN_SIZE : 1)] : 0) + steps_);
    eventsIn_ = eventsIn;
    eventsOut_ = 2u * (unsigned int)eventsIn;
    states_[0] = steps_;
    states_[1] = steps_ + 100;
    transitions_[0] = steps_ + 1000;
    return true;
}
#endif
#ifndef OMIT_state_machine_input
EXPORT const void *state_machine_input(int *size) { *size = IN_SIZE; return in_; }
#endif
#ifndef OMIT_state_machine_output
EXPORT const void *state_machine_output(int *size)
{
    *size = OUT_SIZE + OUTPUT_SIZE_DELTA;
#ifdef NULL_OUTPUT
    return 0;
#else
    return out_;
#endif
}
#endif
#ifndef OMIT_state_machine_local_variables
EXPORT const void *state_machine_local_variables(int *size) { *size = sizeof locals_; return locals_; }
#endif
#ifndef OMIT_state_machine_state
EXPORT const int *state_machine_state(int *count) { *count = 2; return states_; }
#endif
#ifndef OMIT_state_machine_transition
EXPORT const int *state_machine_transition(int *count) { *count = 1; return transitions_; }
#endif
#ifndef OMIT_state_machine_events_in_ports
EXPORT int state_machine_events_in_ports() { return eventsIn_; }
#endif
#ifndef OMIT_state_machine_events_out_ports
EXPORT unsigned int state_machine_events_out_ports() { return eventsOut_; }
#endif
#ifndef OMIT_state_machine_last_error
EXPORT const char *state_machine_last_error() { return error_; }
#endif
)");
}

bool FakeSimulationLibrary::build(const QString &folder, const QString &name, int inputSize, int outputSize,
                                  const QStringList &defines, QString *path, QString *error)
{
    const QDir dir(folder);
    // The source lies beside the library and is overwritten by the next build of the same name in
    // this folder.
    const QString sourceFile = dir.absoluteFilePath(name + QStringLiteral(".cpp"));
    QFile file(sourceFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(source().toUtf8()) < 0) {
        *error = file.errorString();
        return false;
    }
    // Closing flushes the buffered text to disk; g++ could otherwise read an incomplete file.
    file.close();
    *path = dir.absoluteFilePath(QStringLiteral("lib%1.so").arg(name));
    QStringList args{QStringLiteral("-shared"), QStringLiteral("-fPIC"), QStringLiteral("-O1"),
                     QStringLiteral("-DIN_SIZE=%1").arg(inputSize), QStringLiteral("-DOUT_SIZE=%1").arg(outputSize)};
    // Each entry is a macro without its switch: "FAIL_AT_STEP=3" becomes "-DFAIL_AT_STEP=3".
    for (const QString &define : defines)
        args << QStringLiteral("-D") + define;
    args << QStringLiteral("-o") << *path << sourceFile;
    QProcess compiler;
    compiler.setWorkingDirectory(dir.absolutePath());
    compiler.start(QStringLiteral("g++"), args);
    // waitForFinished() is also false when g++ could not be started, which errorString() then
    // tells; for a failed compilation the reason is in the standard error. By now path is set, so
    // the return value alone tells whether a library was built.
    if (!compiler.waitForFinished(120000) || compiler.exitStatus() != QProcess::NormalExit ||
        compiler.exitCode() != 0) {
        *error = compiler.errorString() + QString::fromLocal8Bit(compiler.readAllStandardError());
        return false;
    }
    return true;
}

QByteArray FakeSimulationLibrary::expectedOutput(const QByteArray &inputs, int step, int outputSize)
{
    QByteArray output(outputSize, '\0');
    for (int i = 0; i < outputSize; ++i) {
        // With inputs {10, 250}, step 7 and outputSize 3 the bytes are 17, 1 and 17: 250 + 7 = 257
        // wraps to 1, and the third byte takes the first input again. The cast to unsigned char
        // keeps inputs above 127 from counting as negative.
        const int in = inputs.isEmpty() ? 0 : static_cast<unsigned char>(inputs.at(i % inputs.size()));
        output[i] = static_cast<char>(static_cast<unsigned char>(in + step));
    }
    return output;
}

} // namespace OrvTest
